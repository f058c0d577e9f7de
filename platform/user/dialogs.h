// The dialog manager's shared state: what each dialog window keeps besides its extra bytes.
#pragma once

#include "user/window.h"

namespace user {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;       // made from the template; deleted with the dialog
    bool ownsFont = false;
    int baseX = 0, baseY = 0;   // dialog base units in pixels
    HWND savedFocus = nullptr;  // the control that had the focus when the dialog went inactive
    bool modal = false;
    bool ended = false;         // EndDialog was called
    int result = 0;
    int defId = 0;              // the default push button's id (the template's, or DM_SETDEFID's)
};

// The dialog manager's record of a dialog window, or null when the window is no dialog.
DialogState* DialogOf(HWND dialog);
DialogState& AttachDialog(HWND dialog);
void DetachDialog(HWND dialog);
bool CreationPending();  // a dialog's window is being made: its WM_NCCREATE attaches it

// The base units of a font (average width of the letters, height), for dialog units.
void FontBaseUnits(HFONT font, int* baseX, int* baseY);

// The standard dialog class (dialog_proc.cpp).
void RegisterDialogClasses();

// Keyboard helpers shared by IsDialogMessage and DefDlgProc (dialog_keys.cpp).
LRESULT DialogCodeOf(HWND control, const MSG* msg);
void SetDialogFocus(HWND dialog, HWND control);  // moves the focus, selecting an edit's text
HWND DefaultButtonOf(HWND dialog);

}  // namespace user
