// The status line's pictures: the save light's warning sign (128), the roll-over indicator's
// accept and reject buttons raised, pressed and greyed (130-135) and the message field's
// signature (173).
#include <iterator>

#include "resources/pixel_maps.h"
#include "resources/resources.h"

namespace {

// A yellow warning diamond with a black exclamation mark.
const char* const SaveLiteRows[] = {
    "----------#----------",
    "---------#Y#---------",
    "--------#YYY#--------",
    "-------#YYYYY#-------",
    "------#YYYYYYY#------",
    "-----#YYY###YYY#-----",
    "----#YYYY###YYYY#----",
    "---#YYYYY###YYYYY#---",
    "--#YYYYYY###YYYYYY#--",
    "-#YYYYYYY###YYYYYYY#-",
    "#YYYYYYYYY#YYYYYYYYY#",
    "-#YYYYYYYY#YYYYYYYY#-",
    "--#YYYYYYYYYYYYYYY#--",
    "---#YYYYYYYYYYYYY#---",
    "----#YYYY###YYYY#----",
    "-----#YYY###YYY#-----",
    "------#YYYYYYY#------",
    "-------#YYYYY#-------",
    "--------#YYY#--------",
    "---------#Y#---------",
    "----------#----------",
};
// Accept: a green check mark on a raised button.
const char* const AcceptRows[] = {
    "WWWWWWWWWWWWWWWWW#",
    "W---------------+#",
    "W---------------+#",
    "W------------G--+#",
    "W-----------GG--+#",
    "W----------GGg--+#",
    "W---------GGg---+#",
    "W---G----GGg----+#",
    "W---GG--GGg-----+#",
    "W---GGGGGg------+#",
    "W----GGGg-------+#",
    "W-----Gg--------+#",
    "W------g--------+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W++++++++++++++++#",
    "##################",
};
// Accept pressed: the mark a pixel lower and further right.
const char* const AcceptPressedRows[] = {
    "#################W",
    "#++++++++++++++++W",
    "#+---------------W",
    "#+---------------W",
    "#+------------G--W",
    "#+-----------GG--W",
    "#+----------GGg--W",
    "#+---------GGg---W",
    "#+---G----GGg----W",
    "#+---GG--GGg-----W",
    "#+---GGGGGg------W",
    "#+----GGGg-------W",
    "#+-----Gg--------W",
    "#+------g--------W",
    "#+---------------W",
    "#+---------------W",
    "#+---------------W",
    "#+---------------W",
    "WWWWWWWWWWWWWWWWWW",
};
// Accept greyed: the check mark etched.
const char* const AcceptGreyedRows[] = {
    "WWWWWWWWWWWWWWWWW#",
    "W---------------+#",
    "W---------------+#",
    "W------------+--+#",
    "W-----------++W-+#",
    "W----------+++W-+#",
    "W---------+++WW-+#",
    "W---+----+++WW--+#",
    "W---++--+++WW---+#",
    "W---++++++WW----+#",
    "W----++++WW-----+#",
    "W-----++WW------+#",
    "W------+W-------+#",
    "W-------W-------+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W++++++++++++++++#",
    "##################",
};
// Reject: a red cross on a raised button.
const char* const RejectRows[] = {
    "WWWWWWWWWWWWWWWWW#",
    "W---------------+#",
    "W---------------+#",
    "W---RR-----RR---+#",
    "W---RRR---RRr---+#",
    "W----RRR-RRr----+#",
    "W-----RRRRr-----+#",
    "W------RRr------+#",
    "W-----RRRRr-----+#",
    "W----RRr-RRr----+#",
    "W---RRr---RRr---+#",
    "W---Rr-----Rr---+#",
    "W----r------r---+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W++++++++++++++++#",
    "##################",
};
// Reject pressed.
const char* const RejectPressedRows[] = {
    "#################W",
    "#++++++++++++++++W",
    "#+---------------W",
    "#+---------------W",
    "#+---RR-----RR---W",
    "#+---RRR---RRr---W",
    "#+----RRR-RRr----W",
    "#+-----RRRRr-----W",
    "#+------RRr------W",
    "#+-----RRRRr-----W",
    "#+----RRr-RRr----W",
    "#+---RRr---RRr---W",
    "#+---Rr-----Rr---W",
    "#+----r------r---W",
    "#+---------------W",
    "#+---------------W",
    "#+---------------W",
    "#+---------------W",
    "WWWWWWWWWWWWWWWWWW",
};
// Reject greyed.
const char* const RejectGreyedRows[] = {
    "WWWWWWWWWWWWWWWWW#",
    "W---------------+#",
    "W---------------+#",
    "W---++-----++---+#",
    "W---+++---+++W--+#",
    "W----+++-+++WW--+#",
    "W-----+++++WW---+#",
    "W------+++WW----+#",
    "W-----+++++-----+#",
    "W----+++W+++----+#",
    "W---+++WW-+++---+#",
    "W---++WW---++W--+#",
    "W----+W-----+W--+#",
    "W-----W------W--+#",
    "W---------------+#",
    "W---------------+#",
    "W---------------+#",
    "W++++++++++++++++#",
    "##################",
};
// The message field's signature: a brush and the program's name, engraved.
const char* const SignatureRows[] = {
    "---------------------------------------------------------",
    "---------------------------------------------------------",
    "---------------------------------------------------------",
    "---------------------------------------------------------",
    "---------##----------------------------------------------",
    "--------#W#----------------------------------------------",
    "-------#W+#---+++--+++---++--+--+-++++-+----+++-+--+-----",
    "------#W+#----+WW+-+WW+-+-W+-+W-+W+WWWW+W----+WW++-+W----",
    "-----#W+#-----+W-+W+W-+W+W-+W+W-+W+W---+W----+W-++W+W----",
    "----####------+W-+W+++-W++++W+W-+W+++--+W----+W-+W++W----",
    "---#yy#-------+W-+W+W+W-+WW+W+W-+W+WWW-+W----+W-+W++W----",
    "--#RRy#-------+W-+W+W-+-+W-+W-++-W+W---+W----+W-+W-+W----",
    "-#RRR#--------+++-W+W-+W+W-+W-++W-++++-++++-+++-+W-+W----",
    "-#RR#----------WWW--W--W-W--W--WW--WWWW-WWWW-WWW-W--W----",
    "-##------------------------------------------------------",
    "---------------------------------------------------------",
    "---------------------------------------------------------",
    "---------------------------------------------------------",
    "---------------------------------------------------------",
};
// Each entry holds the resource id, the width, the height and the rows, so {130, 18, 19,
// AcceptRows} is picture 130, drawn as 19 strings of 18 characters. The entry points to the first
// row only, and that pointer carries no length, so the two sizes have to be kept in step with the
// strings by hand whenever a picture is redrawn. The six button pictures share one size, 18 x 19,
// so one state can take another's place without moving anything. The rows and this table have
// static storage, so pointers to them stay valid for as long as the program runs.
const tagPIXELMAP StatusPictureTbl[] = {
    {128, 21, 21, SaveLiteRows},      {130, 18, 19, AcceptRows},        {131, 18, 19, AcceptPressedRows},
    {132, 18, 19, AcceptGreyedRows},  {133, 18, 19, RejectRows},        {134, 18, 19, RejectPressedRows},
    {135, 18, 19, RejectGreyedRows},  {173, 57, 19, SignatureRows},
};

}  // namespace

// The count is taken from the array itself, eight at present, so an entry added to the table is
// registered without any change here. That works only while StatusPictureTbl is a true array in
// this scope: std::size does not accept a plain pointer. It yields an unsigned std::size_t, and
// the cast makes the narrowing to int explicit. The table is private to this source file through
// the unnamed namespace, which leaves this function as the way in for RegisterProgramResources.
void RegisterStatusLineResources() { RegisterPixelMaps(StatusPictureTbl, static_cast<int>(std::size(StatusPictureTbl))); }
