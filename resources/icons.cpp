// The program's icons: 300 for the frame and its views (a framed picture with a brush), 302 for
// the text window (a page with the letter A). Drawn in the pictures' key; ' ' is transparent.
#include <windows.h>

#include "resources/frame_resources.h"
#include "resources/pixel_maps.h"

namespace {

// Serves as width and height, since the icons are square. As the array bound it makes a 33rd row a
// compile error, but a missing row would be a null pointer and a row of the wrong length goes
// unnoticed, so both need care when editing.
constexpr int kIconSize = 32;

// The brush is drawn over the picture and its frame, moving one column right with each row in its
// lower part. Its tip is in the last column of row 30, so the drawing has no room left on that
// side.
const char* const PaintingIconRows[kIconSize] = {
    "                                ",
    "                                ",
    " ###########################    ",
    " #yyyyyyyyyyyyyyyyyyyyyyyyy#    ",
    " #yYYYYYYYYYYYYYYYYYYYYYYYy#    ",
    " #yYyyyyyyyyyyyyyyyyyyyyyYy#    ",
    " #yYy###################yYy#    ",
    " #yYy#CCCCCCCCCCCCCCCCC#yYy#    ",
    " #yYy#CCCCCCCCCCCCCCCCC#yYy#    ",
    " #yYy#CCCCCCCCCCCCYYCCC#yYy#    ",
    " #yYy#CCCCCCCCCCCYYYYCC#yYy#    ",
    " #yYy#CCCCC#CCCCCYYYYCC#yYy#    ",
    " #yYy#CCCCC#R#CCCCYYCCC#yYy#    ",
    " #yYy#CCCCCCrRrCCCCCCCC#yYy#    ",
    " #yYy#CCCCCCCrRrCCGGGCC#yYy#    ",
    " #yYy#CCCCGGGCrRrGGGGGG#yYy#    ",
    " #yYy#CCGGGGGGG#+#GGGGG#yYy#    ",
    " #yYy#GGGGGGGGGG#+#GGGG#yYy#    ",
    " #yYy#GgGGGGgGGGG#+#GGg#yYy#    ",
    " #yYy#gGGGGgGGGGgG#r#gG#yYy#    ",
    " #yYy#GGGGgGGGGgGGG#r#G#yYy#    ",
    " #yYy################r##yYy#    ",
    " #yYyyyyyyyyyyyyyyyyy#r#yYy#    ",
    " #yYYYYYYYYYYYYYYYYYYY#r#Yy#    ",
    " #yyyyyyyyyyyyyyyyyyyyy#r#y#    ",
    " ########################r##    ",
    "                         #r#    ",
    "                          #r#   ",
    "                           #r#  ",
    "                            #r# ",
    "                             #r#",
    "                                ",
};

// The letter A is drawn with the key character 'B'. The '-' in the folded corner is a colour,
// unlike the space around the page, which is transparent. The '+' along the right and bottom edges
// is a shadow, set one pixel right and down from the page.
const char* const PageIconRows[kIconSize] = {
    "                                ",
    "      ###############           ",
    "      #WWWWWWWWWWWWW##          ",
    "      #WWWWWWWWWWWWW#-#         ",
    "      #WWWWWWWWWWWWW#--#        ",
    "      #WWWWWWWWWWWWW#---#       ",
    "      #WWWWWWWWWWWWW#----#      ",
    "      #WWWWWWWWWWWWW######+     ",
    "      #WWWWWWWWWWWWWWWWWW#+     ",
    "      #WWWWWWWWBBWWWWWWWW#+     ",
    "      #WWWWWWWBBBBWWWWWWW#+     ",
    "      #WWWWWWWBBBBWWWWWWW#+     ",
    "      #WWWWWWBBBBBBWWWWWW#+     ",
    "      #WWWWWWBBWWBBWWWWWW#+     ",
    "      #WWWWWWBBWWBBWWWWWW#+     ",
    "      #WWWWWBBBWWBBBWWWWW#+     ",
    "      #WWWWWBBWWWWBBWWWWW#+     ",
    "      #WWWWWBBWWWWBBWWWWW#+     ",
    "      #WWWWBBBWWWWBBBWWWW#+     ",
    "      #WWWWBBBBBBBBBBWWWW#+     ",
    "      #WWWWBBBBBBBBBBWWWW#+     ",
    "      #WWWBBBWWWWWWBBBWWW#+     ",
    "      #WWWBBWWWWWWWWBBWWW#+     ",
    "      #WWWBBWWWWWWWWBBWWW#+     ",
    "      #WWBBBWWWWWWWWBBBWW#+     ",
    "      #WBBBBBWWWWWWBBBBBW#+     ",
    "      #WWWWWWWWWWWWWWWWWW#+     ",
    "      #WWWWWWWWWWWWWWWWWW#+     ",
    "      #WWWWWWWWWWWWWWWWWW#+     ",
    "      ####################+     ",
    "       ++++++++++++++++++++     ",
    "                                ",
};

}  // namespace

// The ids must stay 300 and 302, the numbers by which the icons are known to the rest of the
// program.
void RegisterFrameIcons()
{
    RegisterPixelIcon(300, kIconSize, PaintingIconRows);
    RegisterPixelIcon(302, kIconSize, PageIconRows);
}
