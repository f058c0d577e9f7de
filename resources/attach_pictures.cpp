// The pictures of the attachment buttons, 12 x 15 on the light grey face: a browse ellipsis
// (kind 1), a drop arrow (kind 2), an insert plus (kind 3) and a delete cross (kind 4), each
// also greyed, engraved in grey and white, for a disabled button.
#include <iterator>

#include "resources/pixel_maps.h"
#include "resources/resources.h"

namespace {

// One character is one pixel, 12 to a row and 15 rows; the sizes in the table at the end repeat
// these numbers, so a change of shape has to keep to them or change both. The ellipsis is three
// dots of 2 x 2 near the bottom.
const char* const BrowseRows[] = {
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "-##--##--##-",
    "-##--##--##-",
    "------------",
    "------------",
    "------------",
    "------------",
};
// The greyed pictures follow one rule: the shape is drawn in '+', and a copy in 'W' lies one pixel
// right and down, showing only where the shape does not cover it. The first dot fills columns 1
// and 2, so its highlight shows in column 3 and in the row below.
const char* const BrowseGreyRows[] = {
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "------------",
    "-++--++--++-",
    "-++W-++W-++W",
    "--WW--WW--WW",
    "------------",
    "------------",
    "------------",
};
// The arrow stands over a separate bar two rows thick.
const char* const DropRows[] = {
    "------------",
    "------------",
    "----####----",
    "----####----",
    "----####----",
    "----####----",
    "-##########-",
    "--########--",
    "---######---",
    "----####----",
    "-----##-----",
    "------------",
    "-##########-",
    "-##########-",
    "------------",
};
// The bar's highlight reaches the last row and the last column, so the shape cannot move right or
// down without losing part of it.
const char* const DropGreyRows[] = {
    "------------",
    "------------",
    "----++++----",
    "----++++W---",
    "----++++W---",
    "----++++W---",
    "-++++++++++-",
    "--++++++++WW",
    "---++++++WW-",
    "----++++WW--",
    "-----++WW---",
    "------WW----",
    "-++++++++++-",
    "-++++++++++W",
    "--WWWWWWWWWW",
};
// Ten pixels each way with arms two thick, drawn in its own colour 'g', which the greyed form
// drops.
const char* const InsertRows[] = {
    "------------",
    "------------",
    "-----gg-----",
    "-----gg-----",
    "-----gg-----",
    "-----gg-----",
    "-gggggggggg-",
    "-gggggggggg-",
    "-----gg-----",
    "-----gg-----",
    "-----gg-----",
    "-----gg-----",
    "------------",
    "------------",
    "------------",
};
const char* const InsertGreyRows[] = {
    "------------",
    "------------",
    "-----++-----",
    "-----++W----",
    "-----++W----",
    "-----++W----",
    "-++++++++++-",
    "-++++++++++W",
    "--WWW++WWWWW",
    "-----++W----",
    "-----++W----",
    "-----++W----",
    "------WW----",
    "------------",
    "------------",
};
const char* const DeleteRows[] = {
    "------------",
    "------------",
    "-rr------rr-",
    "-rrr----rrr-",
    "--rrr--rrr--",
    "---rrrrrr---",
    "----rrrr----",
    "----rrrr----",
    "---rrrrrr---",
    "--rrr--rrr--",
    "-rrr----rrr-",
    "-rr------rr-",
    "------------",
    "------------",
    "------------",
};
// Between the lower legs the highlight falls inside the cross, to the right of the left leg.
const char* const DeleteGreyRows[] = {
    "------------",
    "------------",
    "-++------++-",
    "-+++----+++W",
    "--+++--+++WW",
    "---++++++WW-",
    "----++++WW--",
    "----++++W---",
    "---++++++---",
    "--+++WW+++--",
    "-+++WW--+++-",
    "-++WW----++W",
    "--WW------WW",
    "------------",
    "------------",
};

// The id is 600 plus the kind, with 10 more for the greyed form: the insert plus is 603 and 613.
const tagPIXELMAP AttachPictureTbl[] = {
    {601, 12, 15, BrowseRows}, {602, 12, 15, DropRows}, {603, 12, 15, InsertRows}, {604, 12, 15, DeleteRows},
    {611, 12, 15, BrowseGreyRows}, {612, 12, 15, DropGreyRows}, {613, 12, 15, InsertGreyRows},
    {614, 12, 15, DeleteGreyRows},
};

}  // namespace

void RegisterAttachmentResources()
{
    RegisterPixelMaps(AttachPictureTbl, static_cast<int>(std::size(AttachPictureTbl)));
}
