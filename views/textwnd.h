// The text tool's own declarations: the text window with its edit field, the font and the
// orientation and relief the text is rendered with. What the frame uses is in frame/dravelin.h.
#pragma once

#include "views/edit.h"

extern HWND hTextEdit;   // the multi-line edit field filling the text window
extern HFONT hTextFont;  // for typing and for rendering; kept until the program ends
extern BYTE TextOrient;  // 0 Normal, 1 Upside-Down, 2 Upward, 3 Downward (commands 422-425)
extern BYTE TextRelief;  // 0 Level, 1 Raised, 2 Sunken (commands 426-428)

LRESULT CALLBACK TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void MakeFirstTextFont();  // bold 8-unit "MS Sans Serif", when there is no font yet
// The font dialog: TRUE when a new font was chosen and made (the edit field shows it); the old
// font stays when the dialog is cancelled or the new one cannot be made.
BOOL GetNewFont();
