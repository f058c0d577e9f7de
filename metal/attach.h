// What the attachment files share: an attachment's kind and bound edit, the edit's table of
// attachments, the commands sent for an edit and the reference-counted button pictures.
#pragma once

#include <windows.h>

// Slot k of an edit's table holds its attachment of kind k; kind 0 is the spinner.
constexpr int kAttachSlots = 5;
constexpr int kAttachSpinner = 0;

// The parts of an attachment the mouse can hold; a button kind is pressed as a whole, as "up".
constexpr int kPartNone = 0, kPartUp = 1, kPartDown = 2;

// Command codes of the button kinds 1 to 4.
constexpr WORD kAttachCmd1 = 34, kAttachCmd2 = 41, kAttachInsert = 45, kAttachDelete = 46;

int AttachKind(HWND attachment);  // the low 4 bits of the style
HWND BoundEdit(HWND attachment);  // window word 0; null while unbound
void SetBoundEdit(HWND attachment, HWND edit);
RECT WindowRectInParent(HWND hwnd);
// Posts WM_COMMAND to `target` on behalf of `control`: the id in wParam, the control's handle
// in the low word and the code in the high word of lParam.
void PostAttachCommand(HWND target, WORD id, HWND control, WORD code);

// The edit's "Attachments" table; both are harmless on an edit without one.
HWND GetAttachSlot(HWND edit, int slot);
void SetAttachSlot(HWND edit, int slot, HWND attachment);
// Gives the edit its table and "OldWidth" and installs INTERCEPT; FALSE when memory runs out.
BOOL InterceptEdit(HWND edit);
// The attachment leaves its edit: later attachments close up, and the last one to go gives the
// edit back its own procedure.
void UnbindAttachment(HWND attachment, HWND edit);

// The pictures of the button kinds, shared by all attachments.
void LoadAttachBitmaps();
void FreeAttachBitmaps();
int GetAttachBitmapRefs();
HBITMAP GetAttachBitmap(int kind, BOOL greyed);  // kinds 1 to 4

// The "Attachment" class: CS_HREDRAW | CS_VREDRAW, 2 window extra bytes, the arrow cursor and
// no background brush (the attachment paints every pixel itself).
BOOL RegisterAttachmentClass(HINSTANCE instance);
