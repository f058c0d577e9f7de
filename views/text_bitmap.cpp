// GetTextBM: the typed text (or its selection) rendered into a new bitmap of the display's
// format for Text mode to place: the letters in the left colour on the right colour, turned to
// the chosen orientation, raised or sunken by a white and grey edge. The letters are first drawn
// white on black into a monochrome bitmap, which then serves as the mask of every copy.
#include <utility>

#include "metal/metal.h"
#include "views/textwnd.h"

namespace {

constexpr DWORD DSna = 0x00220326;     // the destination and not the source: the letters blanked
constexpr DWORD DSPDxax = 0x00E20746;  // where the source is 1 the brush, elsewhere the destination
constexpr int kLargestSide = 32767;    // coordinates are 16-bit
constexpr int kMeasureWidth = 1000;    // lines break only at the text's own line ends

// The mouse capture is let go while the text is rendered: a message on the way (no text, no
// memory, a turn without its buffers) must reach the user. The window that held it gets it back.
struct tagHELDCAPTURE {
    HWND holder;
};

tagHELDCAPTURE LetGoOfCapture()
{
    HWND holder = MouseCaptured ? GetCapture() : nullptr;
    if (holder)
        ReleaseCapture();
    return {holder};
}

void GiveCaptureBack(tagHELDCAPTURE held)
{
    if (held.holder && MouseCaptured && IsWindow(held.holder))
        SetCapture(held.holder);
}

void NotEnoughMemory() { MetalMsgBox(hMain, "Not Enough Memory", nullptr, 0); }

// The text to render, in its own memory block: the selection when there is one, else all of it.
struct tagTEXT {
    HGLOBAL block;
    const char* chars;
    int count;
};

BOOL GetTypedText(tagTEXT* text)
{
    *text = {nullptr, nullptr, 0};
    const int n = GetWindowTextLength(hTextEdit);
    if (n <= 0) {
        MetalMsgBox(hMain, "No Text To Paste!", nullptr, MB_ICONINFORMATION);
        return FALSE;
    }
    text->block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(n) + 1);
    char* chars = text->block ? static_cast<char*>(GlobalLock(text->block)) : nullptr;
    if (!chars) {
        if (text->block)
            GlobalFree(text->block);
        text->block = nullptr;
        MetalMsgBox(hMain, "Insufficient Memory", nullptr, 0);
        return FALSE;
    }
    GetWindowText(hTextEdit, chars, n + 1);
    const DWORD selection = static_cast<DWORD>(SendMessage(hTextEdit, EM_GETSEL, 0, 0));
    const int start = LOWORD(selection), end = HIWORD(selection);
    const BOOL selected = start != end && end <= n;
    text->chars = chars + (selected ? start : 0);
    text->count = selected ? end - start : n;
    return TRUE;
}

void FreeTypedText(tagTEXT* text)
{
    if (text->block) {
        GlobalUnlock(text->block);
        GlobalFree(text->block);
    }
    *text = {nullptr, nullptr, 0};
}

// W x H, the text's extent plus 2 and 3: the letters start one pixel in from the left and top.
SIZE MeasureText(HDC screen, const tagTEXT& text)
{
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, hTextFont);
    RECT extent{0, 0, kMeasureWidth, 0};
    DrawText(dc, text.chars, text.count, &extent, DT_NOPREFIX | DT_CALCRECT | DT_NOCLIP);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {extent.right + 2, extent.bottom + 3};
}

// The letters as 1 on 0 in a monochrome bitmap; 0 without memory for it.
HBITMAP DrawLetters(HDC screen, const tagTEXT& text, SIZE size)
{
    HBITMAP letters = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    if (!letters)
        return nullptr;
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(dc, hTextFont);
    HGDIOBJ oldBitmap = SelectObject(dc, letters);
    PatBlt(dc, 0, 0, size.cx, size.cy, BLACKNESS);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    RECT place{1, 1, size.cx, size.cy};
    DrawText(dc, text.chars, text.count, &place, DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return letters;
}

// The letters turned to the chosen orientation (the bitmap given is let go either way).
HBITMAP TurnLetters(HBITMAP letters, SIZE* size)
{
    HBITMAP (*const TurnTbl[])(HBITMAP) = {nullptr, TurnBMUpsideDown, TurnBMLeft, TurnBMRight};
    if (TextOrient < 1 || TextOrient > 3)
        return letters;
    HBITMAP turned = TurnTbl[TextOrient](letters);
    DeleteObject(letters);
    if (TextOrient >= 2)
        std::swap(size->cx, size->cy);
    return turned;
}

// Two copies of the letters with a brush: DSna blanks them, DSPDxax fills them with the brush.
void StampLetters(HDC to, int x, int y, int w, int h, HDC letters, int sx, int sy, HBRUSH brush)
{
    HGDIOBJ old = SelectObject(to, brush);
    BitBlt(to, x, y, w, h, letters, sx, sy, DSna);
    BitBlt(to, x, y, w, h, letters, sx, sy, DSPDxax);
    SelectObject(to, old);
}

// Clear colours become black letters on white; letters of the background's colour would not
// show, so they take black or, on black, white.
void TextColors(int* fg, int* bg)
{
    *fg = GetCurrColor(0), *bg = GetCurrColor(1);
    if (*fg < 0)
        *fg = 0;
    if (*bg < 0)
        *bg = 15;
    if (*fg == *bg)
        *fg = *fg == 0 ? 15 : 0;
}

void PaintText(HDC to, HDC letters, SIZE size)
{
    int fg = 0, bg = 0;
    TextColors(&fg, &bg);
    HGDIOBJ old = SelectObject(to, BrushTbl[bg]);
    PatBlt(to, 0, 0, size.cx, size.cy, PATCOPY);
    SelectObject(to, old);
    // The letters' 1 pixels act as all ones, their 0 pixels as all zeros.
    SetTextColor(to, RGB(0, 0, 0));
    SetBkColor(to, RGB(255, 255, 255));
    const int w = size.cx - 1, h = size.cy - 1;
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (TextRelief == 1) {  // raised: a shadow right and down, a highlight left and up
        StampLetters(to, 1, 1, w, h, letters, 0, 0, grey);
        StampLetters(to, 0, 0, w, h, letters, 1, 1, white);
    } else if (TextRelief == 2) {  // sunken: a highlight right and down
        StampLetters(to, 1, 1, w, h, letters, 0, 0, white);
    }
    StampLetters(to, 0, 0, size.cx, size.cy, letters, 0, 0, BrushTbl[fg]);
}

// The result is made first, before the letters and their turn: a text too large for a bitmap's
// sides or for the memory it needs is refused before anything of it is drawn.
HBITMAP RenderText()
{
    tagTEXT text;
    if (!GetTypedText(&text))
        return nullptr;
    HDC screen = CreateScreenDC();
    SIZE size = MeasureText(screen, text);
    const BOOL quarter = TextOrient == 2 || TextOrient == 3;
    const SIZE turned = quarter ? SIZE{size.cy, size.cx} : size;
    HBITMAP result = size.cx <= kLargestSide && size.cy <= kLargestSide ? MakeScreenBM(turned.cx, turned.cy) : nullptr;
    HBITMAP letters = result ? DrawLetters(screen, text, size) : nullptr;
    FreeTypedText(&text);
    if (!letters) {
        if (result)
            DeleteObject(result);
        DeleteDC(screen);
        NotEnoughMemory();
        return nullptr;
    }
    letters = TurnLetters(letters, &size);
    if (!letters) {  // a quarter turn without its buffers has said so
        DeleteObject(result);
        DeleteDC(screen);
        return nullptr;
    }
    HDC mask = CreateCompatibleDC(screen);
    HGDIOBJ oldMask = SelectObject(mask, letters);
    HGDIOBJ oldResult = SelectObject(screen, result);
    PaintText(screen, mask, size);
    SelectObject(screen, oldResult);
    SelectObject(mask, oldMask);
    DeleteDC(mask);
    DeleteDC(screen);
    DeleteObject(letters);
    return result;
}

}  // namespace

HBITMAP GetTextBM()
{
    if (!hTextWnd || !hTextEdit)
        return nullptr;
    const tagHELDCAPTURE held = LetGoOfCapture();
    HBITMAP text = RenderText();
    GiveCaptureBack(held);
    return text;
}
