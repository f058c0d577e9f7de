// The program's message box: the platform's MessageBox flags and answers in a dialog of the
// program's own look, a large picture for the icon, the text in bold and a row of buttons.
#include "metal/msgbox.h"

#include "frame/dravelin.h"

namespace {

// The buttons of each box type in row order, and the answer when no button ends the box.
struct tagMSGBOXTYPE {
    int buttonTbl[kMsgMaxButtons];
    int defaultResult;
};

const tagMSGBOXTYPE MsgTypeTbl[] = {
    {{IDOK}, IDOK},                          // MB_OK, and every type above the last
    {{IDOK, IDCANCEL}, IDCANCEL},            // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},  // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}, IDCANCEL},     // MB_YESNOCANCEL
    {{IDYES, IDNO}, IDNO},                   // MB_YESNO
    {{IDRETRY, IDCANCEL}, IDCANCEL},         // MB_RETRYCANCEL
};
constexpr UINT MsgTypeTblSz = sizeof MsgTypeTbl / sizeof MsgTypeTbl[0];
constexpr WORD kFirstIconId = 1500;  // MB_ICONHAND's picture; the next icon values follow it

tagMSGBOXREQ* RequestOf(HWND dialog)
{
    return reinterpret_cast<tagMSGBOXREQ*>(GetWindowLong(dialog, DWL_USER));
}

void EndMsgBox(HWND dialog, tagMSGBOXREQ* req, int result)
{
    req->result = result;
    EndDialog(dialog, result);
}

// A command from a button (or Escape and Close, both 2) ends the box with that button's id; a box
// without buttons keeps its default answer whatever ends it.
void MsgBoxCommand(HWND dialog, tagMSGBOXREQ* req, int id)
{
    if (id < IDOK || id > IDNO)
        return;
    EndMsgBox(dialog, req, MsgButtonCount(req) > 0 ? id : req->result);
}

void DrawMsgIcon(const tagMSGBOXREQ* req, const DRAWITEMSTRUCT* item)
{
    if (!item)
        return;
    HBITMAP picture = req->iconId ? LoadBitmap(nullptr, MAKEINTRESOURCE(req->iconId)) : nullptr;
    if (!picture)
        return;  // icon values without a picture keep their space empty
    DrawMetalPicture(item->hDC, picture, 0, 0, kMsgIconWidth, kMsgIconHeight);
    DeleteObject(picture);
}

}  // namespace

tagMSGBOXREQ MakeMsgBoxRequest(HWND owner, LPCSTR text, LPCSTR caption, UINT flags)
{
    tagMSGBOXREQ req{};
    req.owner = owner;
    req.text = text ? text : "";
    req.caption = caption;
    if (flags & MB_ICONMASK)
        req.iconId = static_cast<WORD>(kFirstIconId - 1 + ((flags >> 4) & 15));
    req.defIndex = static_cast<int>((flags >> 8) & 15);
    UINT type = flags & MB_TYPEMASK;
    const tagMSGBOXTYPE& kind = MsgTypeTbl[type < MsgTypeTblSz ? type : 0];
    if (!(flags & kMsgNoButtons))
        for (int k = 0; k < kMsgMaxButtons; ++k)
            req.buttonTbl[k] = kind.buttonTbl[k];
    req.result = kind.defaultResult;
    return req;
}

int MsgButtonCount(const tagMSGBOXREQ* req)
{
    int count = 0;
    while (count < kMsgMaxButtons && req->buttonTbl[count])
        ++count;
    return count;
}

int MetalMsgBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags)
{
    if (MetalMsgBoxHook)
        return MetalMsgBoxHook(owner, text, caption, flags);
    tagMSGBOXREQ req = MakeMsgBoxRequest(owner, text, caption, flags);
    LPCSTR name = (flags & MB_SYSTEMMODAL) ? "SYSMSGBXDLG" : "WNDMSGBXDLG";
    if (DialogBoxParam(hInst, name, owner, MSGBOXDLGPROC, reinterpret_cast<LPARAM>(&req)) == -1)
        return 0;  // no template or a stale owner: no box, as the platform's MessageBox fails
    return req.result;
}

BOOL CALLBACK MSGBOXDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    tagMSGBOXREQ* req = RequestOf(dialog);
    if (msg == WM_INITDIALOG) {
        SetWindowLong(dialog, DWL_USER, lParam);
        LayOutMsgBox(dialog, reinterpret_cast<tagMSGBOXREQ*>(lParam));
        return FALSE;  // the layout gave the default button the focus
    }
    if (!req)
        return FALSE;
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (!item)
            return FALSE;
        item->itemWidth = kMsgIconWidth;
        item->itemHeight = kMsgIconHeight;
        return TRUE;
    }
    case WM_DRAWITEM:
        DrawMsgIcon(req, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        MsgBoxCommand(dialog, req, LOWORD(wParam));
        return TRUE;
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (MsgButtonCount(req) > 0)
            return FALSE;  // the dialog manager's
        EndMsgBox(dialog, req, req->result);
        return TRUE;
    }
    return FALSE;
}
