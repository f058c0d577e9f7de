// The demonstration's dialogs menu: a dialog of every control kind, owner-drawn controls, a
// modal dialog inside a modal one, a modeless dialog, the message box and the common dialogs.
#include "windows_demo/demo_dialogs.h"

namespace {

void AskQuestion(HWND frame)
{
    int answer = MessageBox(frame, "Save the changes to the picture?", "Message Box", MB_YESNOCANCEL | MB_ICONQUESTION);
    char text[64];
    wsprintf(text, "Message box: %s", DemoAnswerName(answer));
    SetDemoStatus(text);
}

}  // namespace

HINSTANCE DemoInstance(HWND frame)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(GetWindowWord(frame, GWW_HINSTANCE)));
}

const char* DemoAnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    }
    return "failed";
}

bool DemoDialogsCommand(HWND frame, WORD id)
{
    switch (id) {
    case IDM_CONTROLS: RunControlsDialog(frame); return true;
    case IDM_OWNERDRAW: RunOwnerDrawDialog(frame); return true;
    case IDM_NESTED: RunNestedDialog(frame); return true;
    case IDM_MODELESS: OpenModelessDialog(frame); return true;
    case IDM_MESSAGEBOX: AskQuestion(frame); return true;
    case IDM_OPENFILE: RunOpenSaveDialog(frame, false); return true;
    case IDM_SAVEFILE: RunOpenSaveDialog(frame, true); return true;
    case IDM_FONT: RunFontChooser(frame); return true;
    }
    return false;
}
