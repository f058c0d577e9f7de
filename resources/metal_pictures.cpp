// The check box and radio button pictures of the dialog look: an empty and a ticked square, an
// empty and a filled circle, each normal, greyed (disabled) and pressed (the mouse is down on it).
#include <iterator>

#include "resources/pixel_maps.h"
#include "resources/resources.h"

namespace {

// Holds twelve 13 x 13 pictures as rows of key characters and hands them to the bitmap
// registration in one call. MetalPictureTbl ties each array of rows to its resource number and
// size, and RegisterMetalResources passes that table to RegisterPixelMaps, which turns the
// characters into colours. All pictures of one shape have the same outline, so changing state
// swaps colours inside it and never shifts an edge.
const char* const CheckOffRows[] = {
    "++++++++++++W",
    "+##########-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
// The empty box with a tick added in columns 3 to 9 and rows 3 to 9. Each tick column is three
// pixels tall: column 3 covers rows 5 to 7, column 5 reaches lowest at row 9, and column 9 ends at
// row 3.
const char* const CheckOnRows[] = {
    "++++++++++++W",
    "+##########-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWW#W-W",
    "+#WWWWWW##W-W",
    "+#W#WWW###W-W",
    "+#W##W###WW-W",
    "+#W#####WWW-W",
    "+#WW###WWWW-W",
    "+#WWW#WWWWW-W",
    "+#WWWWWWWWW-W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
// Greying swaps two colours of the normal box: '#' becomes '+' and the white face becomes '-'. The
// white edge at the right and bottom stays, so the box still looks sunken.
const char* const CheckOffGreyRows[] = {
    "++++++++++++W",
    "+++++++++++-W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
const char* const CheckOnGreyRows[] = {
    "++++++++++++W",
    "+++++++++++-W",
    "++----------W",
    "++-------+--W",
    "++------++--W",
    "++-+---+++--W",
    "++-++-+++---W",
    "++-+++++----W",
    "++--+++-----W",
    "++---+------W",
    "++----------W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
// Only the face changes from white to light grey; the inner frame stays black, which tells this
// picture from the greyed one.
const char* const CheckOffDownRows[] = {
    "++++++++++++W",
    "+##########-W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
const char* const CheckOnDownRows[] = {
    "++++++++++++W",
    "+##########-W",
    "+#----------W",
    "+#-------#--W",
    "+#------##--W",
    "+#-#---###--W",
    "+#-##-###---W",
    "+#-#####----W",
    "+#--###-----W",
    "+#---#------W",
    "+#----------W",
    "+-----------W",
    "WWWWWWWWWWWWW",
};
// The '-' corners outside the circle are opaque light grey, because these bitmaps have no
// transparent key. They blend in only on a surface of that same grey.
const char* const RadioOffRows[] = {
    "----+++++----",
    "--++#####++--",
    "-+##WWWWW#-W-",
    "-+#WWWWWWW-W-",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "+#WWWWWWWWW-W",
    "-+#WWWWWWW-W-",
    "-+#-WWWWW--W-",
    "--WW-----WW--",
    "----WWWWW----",
};
// The dot is 3, 5, 5, 5 and 3 pixels wide in rows 4 to 8, centred on pixel (6, 6).
const char* const RadioOnRows[] = {
    "----+++++----",
    "--++#####++--",
    "-+##WWWWW#-W-",
    "-+#WWWWWWW-W-",
    "+#WWW###WWW-W",
    "+#WW#####WW-W",
    "+#WW#####WW-W",
    "+#WW#####WW-W",
    "+#WWW###WWW-W",
    "-+#WWWWWWW-W-",
    "-+#-WWWWW--W-",
    "--WW-----WW--",
    "----WWWWW----",
};
const char* const RadioOffGreyRows[] = {
    "----+++++----",
    "--+++++++++--",
    "-+++-----+-W-",
    "-++--------W-",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "++----------W",
    "-++--------W-",
    "-++--------W-",
    "--WW-----WW--",
    "----WWWWW----",
};
const char* const RadioOnGreyRows[] = {
    "----+++++----",
    "--+++++++++--",
    "-+++-----+-W-",
    "-++--------W-",
    "++---+++----W",
    "++--+++++---W",
    "++--+++++---W",
    "++--+++++---W",
    "++---+++----W",
    "-++--------W-",
    "-++--------W-",
    "--WW-----WW--",
    "----WWWWW----",
};
const char* const RadioOffDownRows[] = {
    "----+++++----",
    "--++#####++--",
    "-+##-----#-W-",
    "-+#--------W-",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "+#----------W",
    "-+#--------W-",
    "-+#--------W-",
    "--WW-----WW--",
    "----WWWWW----",
};
const char* const RadioOnDownRows[] = {
    "----+++++----",
    "--++#####++--",
    "-+##-----#-W-",
    "-+#--------W-",
    "+#---###----W",
    "+#--#####---W",
    "+#--#####---W",
    "+#--#####---W",
    "+#---###----W",
    "-+#--------W-",
    "-+#--------W-",
    "--WW-----WW--",
    "----WWWWW----",
};

// The numbers follow a pattern: 1100 is the radio base and 1110 the check base, plus 1 for off, 2
// for grey or 4 for pressed. A greyed, ticked box is 1110 + 2 = 1112. The rows must match the 13 x
// 13 given here, or the picture counts as faulty.
const tagPIXELMAP MetalPictureTbl[] = {
    {1111, 13, 13, CheckOffRows},
    {1110, 13, 13, CheckOnRows},
    {1113, 13, 13, CheckOffGreyRows},
    {1112, 13, 13, CheckOnGreyRows},
    {1115, 13, 13, CheckOffDownRows},
    {1114, 13, 13, CheckOnDownRows},
    {1101, 13, 13, RadioOffRows},
    {1100, 13, 13, RadioOnRows},
    {1103, 13, 13, RadioOffGreyRows},
    {1102, 13, 13, RadioOnGreyRows},
    {1105, 13, 13, RadioOffDownRows},
    {1104, 13, 13, RadioOnDownRows},
};

}  // namespace

void RegisterMetalResources()
{
    // The count comes from the array itself, so a new table entry is registered without a second
    // edit.
    RegisterPixelMaps(MetalPictureTbl, static_cast<int>(std::size(MetalPictureTbl)));
}
