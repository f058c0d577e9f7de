// The status line's engraved letters: the text in black over a white copy a pixel lower and
// further right, in the panels' font.
#include "frame/dravelin.h"
#include "panels/panels.h"

void ChiseledText(HDC dc, LPCSTR text, int x, int y)
{
    if (!text)
        return;
    const int length = lstrlen(text);
    HGDIOBJ oldFont = hFont ? SelectObject(dc, hFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, x + 1, y + 1, text, length);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, x, y, text, length);
    if (oldFont)
        SelectObject(dc, oldFont);
}
