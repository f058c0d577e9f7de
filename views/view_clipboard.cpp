// Cut, Copy and Paste in a view: the floating outline to the clipboard, and the clipboard's
// bitmap as a floating outline over the middle of what the view shows.
#include <algorithm>

#include "metal/metal.h"
#include "views/edit.h"

namespace {

// Cut drops the outline only once a copy of it is on the clipboard. A lifted outline leaves its
// hole in the right colour: the image under it, hole and all, is accepted without it, and the
// undo history keeps the lifted pixels. A pasted or typed outline just goes.
void CopyOutline(tagVIEWINFO* view, BOOL cut)
{
    if (!hOrgOutlineBM || !PutBMOnClipBoard(hOrgOutlineBM) || !cut)
        return;
    tagBMPINFO* bmp = ImageOfView(view);
    if (!OutlineLifted) {
        RejectEdits(view);
        BmpAltered(bmp);
        return;
    }
    HideOutlineFrames();
    const RECT shown = RestoreWorking(bmp);
    SetRollOverFlag(1);
    AcceptEdits(view);
    RepaintImageRect(view, shown);
}

// The pasted bitmap's top-left corner: centred on the visible part of the image, never left of
// or above it (a bitmap larger than the image starts at its corner and reaches past it).
POINT PastePlace(const tagVIEWINFO* view, SIZE size)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    const int cw = std::min<int>(view->visCols, bmp->width), ch = std::min<int>(view->visRows, bmp->height);
    return {std::max<LONG>(view->scrollX + cw / 2 - size.cx / 2, 0),
            std::max<LONG>(view->scrollY + ch / 2 - size.cy / 2, 0)};
}

void PasteBitmap(HWND hwnd, tagVIEWINFO* view)
{
    BOOL found = FALSE;
    HBITMAP copy = CopyClipboardBM(&found);
    if (!found) {
        MetalMsgBox(hMain, "There is No Bitmap Image on the Clipboard!", nullptr, 0);
        return;
    }
    if (!copy)
        return;  // CloneBitmap has said why
    if (GetModeButton() != static_cast<int>(IDM_OUTLINE))
        SendMessage(hMain, WM_COMMAND, IDM_OUTLINE, 0);  // accepts, and the Outline mode through this view
    else
        AcceptEdits(view);
    if (!(view = ViewOfWindow(hwnd))) {  // a message on the way may have let the view go
        DeleteObject(copy);
        return;
    }
    BITMAP info{};
    GetObject(copy, sizeof info, &info);
    tagBMPINFO* bmp = ImageOfView(view);
    bmp->from = PastePlace(view, {info.bmWidth, info.bmHeight});
    bmp->to = {bmp->from.x + info.bmWidth - 1, bmp->from.y + info.bmHeight - 1};
    if (!SetOutlineBM(copy)) {
        DeleteObject(copy);
        return;
    }
    ForgetOutlineOrigin();  // pasted: nothing of the image lies under it to put back
    SetEditPhase(bmp, kPhasePending);
    SetRollOverFlag(1);
    SetFromToDisplay();
    PaintOutlineBM(bmp);
    RepaintImageRect(view, ClipToImage(bmp, {bmp->from.x, bmp->from.y, bmp->to.x + 1, bmp->to.y + 1}));
    ShowOutlineFrames();
}

}  // namespace

void ClipboardCommand(HWND hwnd, tagVIEWINFO* view, UINT command)
{
    if (command == IDM_PASTE)
        PasteBitmap(hwnd, view);
    else
        CopyOutline(view, command == IDM_CUT);
}
