// A demonstration of the platform's drawing services, until the program's frame window exists:
// draws a sheet of lines, shapes, brushes, raster operations and text in the display mode that
// DRAVELIN_DISPLAY selects, and writes it as a PNG picture.
#include <cstdio>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

const COLORREF kInks[] = {RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0), RGB(0, 0, 128),
                          RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255), RGB(255, 128, 0)};

// Draws five line styles one under another, then solid lines of widths 1 to 8. Each pen is swapped
// out of the DC before it is deleted, since GDI objects must not be deleted while selected.
void DrawPens(HDC dc)
{
    // CreatePen honours the dashed and dotted styles only at width 1, which is why the width
    // samples below are solid.
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    for (int i = 0; i < 5; ++i) {
        HPEN pen = CreatePen(styles[i], 1, kInks[i]);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveTo(dc, 16, 40 + i * 10);
        LineTo(dc, 200, 40 + i * 10);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    for (int w = 1; w <= 8; ++w) {
        // Width 8 wraps round to ink 0, black; widths 1 to 7 take inks 1 to 7.
        HPEN pen = CreatePen(PS_SOLID, w, kInks[w % 8]);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveTo(dc, 16 + (w - 1) * 24, 110);
        LineTo(dc, 30 + (w - 1) * 24, 150);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

void DrawShapes(HDC dc)
{
    HBRUSH brushes[] = {CreateSolidBrush(RGB(255, 255, 0)), CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)),
                        CreateSolidBrush(RGB(200, 120, 60))};
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Only this first call returns the DC's own brush; the later ones return brushes made here, so
    // their results are not kept.
    HGDIOBJ oldBrush = SelectObject(dc, brushes[0]);
    Rectangle(dc, 230, 40, 300, 100);
    SelectObject(dc, brushes[1]);
    Ellipse(dc, 310, 40, 400, 100);
    SelectObject(dc, brushes[2]);
    const POINT star[] = {{450, 30}, {470, 100}, {415, 55}, {485, 55}, {430, 100}};
    // The star's outline crosses itself. WINDING fills the middle as well, where ALTERNATE would
    // leave it empty.
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    for (HBRUSH b : brushes)
        DeleteObject(b);
}

// Relies on the DC's default colours, black text on white: a monochrome source takes the text
// colour for its 0 bits and the background colour for its 1 bits. With SRCAND the white squares
// thus keep the gray beneath and the black ones turn black. It has to run before DrawTexts, which
// changes the text colour.
void DrawRasterOps(HDC dc)
{
    // A checker mask combined with the destination through a few raster operations.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mem, mask);
    // A bitmap created without bits has undefined contents, so it is whitened first.
    PatBlt(mem, 0, 0, 32, 32, WHITENESS);
    for (int y = 0; y < 32; y += 8)
        for (int x = (y / 8 % 2) * 8; x < 32; x += 16)
            PatBlt(mem, x, y, 8, 8, BLACKNESS);
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, 0x00E20746};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    for (int i = 0; i < 5; ++i) {
        // Cells are 40 wide at a pitch of 48, so the last spans 422 to 462; the 32-pixel mask
        // leaves a gray border of 4.
        RECT r = {230 + i * 48, 120, 230 + i * 48 + 40, 160};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        BitBlt(dc, r.left + 4, r.top + 4, 32, 32, mem, 0, 0, rops[i]);
    }
    // Enlarges the mask's upper half three times, so its 8-pixel squares come out 24 pixels wide.
    StretchBlt(dc, 500, 120, 96, 48, mem, 0, 0, 32, 16, SRCCOPY);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteObject(mask);
    DeleteDC(mem);
}

// Leaves the DC with a transparent background mode and dark blue text; only the font is put back.
void DrawTexts(HDC dc)
{
    // A negative height asks for the character height without internal leading, a positive one for
    // the whole cell.
    HFONT helv = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    HFONT serif = CreateFont(-24, 0, 0, 0, FW_NORMAL, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, helv);
    SetBkMode(dc, TRANSPARENT);
    // TextOut goes by the count, not the terminator, so 31 must change along with the text.
    TextOut(dc, 16, 8, "Dravelin platform demonstration", 31);
    RECT box = {16, 170, 300, 260};
    DrawText(dc, "DrawText breaks long lines at word boundaries when it is asked to, "
                 "and underlines &mnemonics.", -1, &box, DT_WORDBREAK);
    SelectObject(dc, serif);
    SetTextColor(dc, RGB(0, 0, 128));
    TextOut(dc, 310, 200, "Bitmap painting, pixel by pixel", 31);
    SelectObject(dc, old);
    DeleteObject(helv);
    DeleteObject(serif);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* out = "dravelin-demo.png";
    for (int i = 1; i < argc; ++i) {
        // A trailing -o with no name after it falls through to the message, and the default file
        // name stays.
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            out = argv[++i];
        else
            std::fprintf(stderr, "dravelin-demo: the program's own windows come later; \"%s\" is not opened\n", argv[i]);
    }
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with dc: a new memory DC holds a 1 by 1 monochrome
    // bitmap, and matching that would give a monochrome sheet.
    HBITMAP sheet = CreateCompatibleBitmap(screen, 620, 280);
    if (!screen || !dc || !sheet) {
        std::fprintf(stderr, "dravelin-demo: cannot make the drawing surface\n");
        return 1;
    }
    // Read now, because the screen DC is gone by the time the summary is printed.
    const int planes = GetDeviceCaps(screen, PLANES), bits = GetDeviceCaps(screen, BITSPIXEL);
    HGDIOBJ old = SelectObject(dc, sheet);
    PatBlt(dc, 0, 0, 620, 280, WHITENESS);
    DrawPens(dc);
    DrawShapes(dc);
    DrawRasterOps(dc);
    DrawTexts(dc);
    SelectObject(dc, old);
    // The result is kept so that the cleanup below runs on success and failure alike.
    BOOL written = DvWriteBitmapPng(sheet, out);
    DeleteObject(sheet);
    DeleteDC(dc);
    DeleteDC(screen);
    if (!written) {
        std::fprintf(stderr, "dravelin-demo: cannot write %s\n", out);
        return 1;
    }
    std::printf("dravelin-demo: %d plane(s) of %d bit(s) per pixel; the picture is in %s\n", planes, bits, out);
    return 0;
}
