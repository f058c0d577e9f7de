// While the pointer rests over a panel's button or colour, the message field names it: the
// button's menu text (without its mnemonic and accelerator) or the colour as "R,G,B". The text
// the field had before comes back when the pointer leaves.
#include <cstdio>
#include <cstring>

#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kHintSize = 128;

HWND HintOwner;               // the window whose leave ends the hint; 0 while none shows
char EarlierText[kHintSize];  // the message field's text before the first hint
char HintText[kHintSize];

void ShowHint(HWND over, const char* text)
{
    HWND field = CtrlTbl[kMsgPanel].hwnd;
    if (!field || !over)
        return;
    if (!HintOwner)
        GetWindowText(field, EarlierText, sizeof EarlierText);
    if (over != HintOwner) {
        TRACKMOUSEEVENT track {sizeof track, TME_LEAVE, over, 0};
        TrackMouseEvent(&track);
        HintOwner = over;
    }
    // The pointer moves over the same button many times: the field is written once.
    if (std::strcmp(text, HintText) != 0) {
        std::snprintf(HintText, sizeof HintText, "%s", text);
        SetMsgBar(HintText);
    }
}

// "&Open File..." and "Zoom &In\tCtrl+I" name "Open File..." and "Zoom In"; "&&" is an ampersand.
void MenuTextOf(UINT command, char* out, int size)
{
    char item[kHintSize] = "";
    HMENU menu = hMain ? GetMenu(hMain) : nullptr;
    if (menu)
        GetMenuString(menu, command, item, sizeof item, MF_BYCOMMAND);
    int n = 0;
    for (const char* c = item; *c && *c != '\t' && n < size - 1; ++c) {
        if (*c == '&' && c[1] != '&')
            continue;
        if (*c == '&')
            ++c;
        out[n++] = *c;
    }
    out[n] = '\0';
}

}  // namespace

void ShowCommandHint(HWND over, UINT command)
{
    char text[kHintSize];
    MenuTextOf(command, text, sizeof text);
    if (text[0])
        ShowHint(over, text);
    else
        EndPanelHint(over);
}

void HintChildButton(HWND panel, WPARAM over, UINT (*commandOf)(int id))
{
    HWND button = reinterpret_cast<HWND>(over);
    if (button == panel || GetParent(button) != panel)
        return;  // the panel itself: its buttons' leaves end their hints
    if (const UINT command = commandOf(GetDlgCtrlID(button)))
        ShowCommandHint(button, command);
}

void ShowColorHint(HWND over, COLORREF color)
{
    char text[kHintSize];
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
    ShowHint(over, text);
}

void EndPanelHint(HWND over)
{
    if (!HintOwner || over != HintOwner)
        return;
    HintOwner = nullptr;
    HintText[0] = '\0';
    SetMsgBar(EarlierText);
}

void ForgetPanelHint()
{
    HintOwner = nullptr;
    HintText[0] = '\0';
    EarlierText[0] = '\0';
}
