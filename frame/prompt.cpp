// The question before a changed image closes: save it, drop the changes, or keep it open.
#include <string>

#include "frame/frame.h"
#include "metal/metal.h"

int PromptUserToSave(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return 1;
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    if (!(bmp.flags & (kAltered | kRollOver)))
        return 1;
    // The path is shown whole, however long: the box wraps nothing and measures its text.
    std::string text = bmp.untitled
        ? "Bitmap" + std::to_string(bmp.untitled) + " Has Been Changed.\n\nDo You Want to Save It?"
        : std::string("Bitmap Has Been Changed:\n\n     ") + bmp.path + "\n\nDo You Want to Save It?";
    switch (MetalMsgBox(hMain, text.c_str(), "Save Bitmap?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return 0;
    case IDNO: bmp.flags &= static_cast<WORD>(~(kAltered | kRollOver)); return 1;
    default: break;
    }
    const std::int8_t current = CurrBmp;
    CurrBmp = static_cast<std::int8_t>(bmpIdx);
    SendMessage(hMain, WM_COMMAND, IDM_SAVE, 0);
    CurrBmp = current;
    // The table may have moved while saving; the answer is the state of the image asked about.
    return bmpIdx < BmpTblSz && !(BmpTbl[bmpIdx].flags & kAltered);
}
