// What the panels are made of besides their own painting: their pictures, and the read-only
// fields with their spinners that the pen, zoom and coordinate panels hold.
#include "frame/dravelin.h"
#include "panels/panels.h"

void LoadPictures(HBITMAP* pictures, WORD first, int count)
{
    for (int i = 0; i < count; ++i)
        pictures[i] = LoadBitmap(hInst, MAKEINTRESOURCE(first + i));
}

void FreePictures(HBITMAP* pictures, int count)
{
    for (int i = 0; i < count; ++i) {
        if (pictures[i])
            DeleteObject(pictures[i]);
        pictures[i] = nullptr;
    }
}

HWND CreatePanelField(HWND panel, int id, int x, int y, int w, int h, DWORD align, LPCSTR text)
{
    HWND field = CreateWindow("Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | align, x, y, w, h, panel,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), hInst, nullptr);
    if (field && hFont)
        SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    return field;
}

// The spinner's id is minus its field's: it finds the field by it and places itself beside it.
HWND CreateFieldSpinner(HWND panel, int fieldId)
{
    const auto id = static_cast<WORD>(-fieldId);
    return CreateWindow("Attachment", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, panel,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), hInst, nullptr);
}
