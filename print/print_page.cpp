// The page: the picture (the view's image, or the floating outline) as a packed DIB, placed by
// the print settings and stretched onto the printer, band by band when the printer bands. Every
// band draws the whole picture at its one place and lets the band keep its own rows, so that the
// rows meet exactly at band edges and a banded page is the page drawn at once.
#include <algorithm>

#include "print/print.h"
#include "views/outline.h"

namespace {

// Coordinates handed to GDI stay well inside what it takes; anything beyond lies off the page.
constexpr std::int64_t kFarOff = std::int64_t(1) << 27;

int Coordinate(std::int64_t v) { return static_cast<int>(std::clamp(v, -kFarOff, kFarOff)); }

// Row length in bytes of a DIB, a multiple of 4.
std::uint64_t DibRowBytes(int width, int bitCount)
{
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

// A true-colour DIB has no colour table; up to 8 bits the table holds every index's colour.
std::uint64_t DibTableEntries(int bitCount) { return bitCount <= 8 ? std::uint64_t(1) << bitCount : 0; }

int ScreenResolution(int index)
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, index) : 96;
    if (screen)
        DeleteDC(screen);
    return dpi > 0 ? dpi : 96;
}

std::int64_t PlaceAlong(int placement, double margin, int dpi, std::int64_t page, std::int64_t out)
{
    const auto inset = static_cast<std::int64_t>(dpi * margin + 0.5);
    switch (placement) {
    case 1: return (page - out) / 2;
    case 2: return page - inset - out;
    }
    return inset;
}

// The picture as a packed DIB in a new block; 0 when memory or GetDIBits fails.
HGLOBAL MakePrintDib(HBITMAP picture, const BITMAP& bm)
{
    const int bitCount = bm.bmPlanes * bm.bmBitsPixel;
    const std::uint64_t size = CalcDibSz(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel);
    if (size > 0xFFFFFFFFu)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    auto* dib = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!dib) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = bm.bmWidth;
    header->biHeight = bm.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = BI_RGB;
    header->biClrUsed = 0;  // the whole table
    HDC screen = CreateScreenDC();
    const int rows = screen ? GetDIBits(screen, picture, 0, static_cast<UINT>(bm.bmHeight),
                                        dib + DibImgOff(bm.bmPlanes, bm.bmBitsPixel),
                                        reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS)
                            : 0;
    if (screen)
        DeleteDC(screen);
    GlobalUnlock(block);
    if (rows == 0) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

// The bands: each one that meets the picture draws the picture's pixels it shows.
tagPRTRESULT PrintBands(HDC dc, const tagPRTPLACE& place, const BITMAPINFOHEADER* header, const BYTE* bits)
{
    const BOOL bandInfo = DeviceSupportsEscape(dc, BANDINFO);
    const int width = header->biWidth, height = header->biHeight;
    for (;;) {
        RECT band;
        if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0)
            return kJobStopped;
        if (IsRectEmpty(&band))
            return kPagePrintedBanded;
        if (bandInfo) {
            BANDINFOSTRUCT info{TRUE, TRUE, band};
            Escape(dc, BANDINFO, sizeof info, reinterpret_cast<LPCSTR>(&info), &info);
        }
        std::int64_t top, bottom, left, right;
        PixelsMeeting(band.top - place.y, band.bottom - place.y, height, place.outH, &top, &bottom);
        PixelsMeeting(band.left - place.x, band.right - place.x, width, place.outW, &left, &right);
        // The grid's closing line lies one dot below the picture's last row.
        const std::int64_t closingLine = place.y + place.outH;
        if (top >= bottom && PrtGridLines && band.top <= closingLine && closingLine < band.bottom)
            top = bottom = height;
        else if (top >= bottom || left >= right)
            continue;  // the band lies beside the picture
        RECT part{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
        if (!PaintPrintBand(dc, &part, &place, header, bits)) {
            MessageBeep(0);
            return kPageFailed;
        }
    }
}

}  // namespace

std::uint64_t DibImgOff(int planes, int bitsPerPixel)
{
    return sizeof(BITMAPINFOHEADER) + 4 * DibTableEntries(planes * bitsPerPixel);
}

std::uint64_t CalcDibSz(int width, int height, int planes, int bitsPerPixel)
{
    return DibImgOff(planes, bitsPerPixel) +
           static_cast<std::uint64_t>(height) * DibRowBytes(width, planes * bitsPerPixel);
}

BOOL DeviceSupportsEscape(HDC printerDC, int escape)
{
    const WORD asked = static_cast<WORD>(escape);
    return Escape(printerDC, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr) > 0;
}

tagPRTPLACE CalcPrintPlace(int width, int height, int zoom, int dpiX, int dpiY, int screenDpiX, int screenDpiY,
                           int pageW, int pageH)
{
    tagPRTPLACE place;
    place.outW = std::int64_t(width) * zoom;
    place.outH = std::int64_t(height) * zoom;
    if (PrtDotSize == 0) {
        place.outW = place.outW * dpiX / screenDpiX;
        place.outH = place.outH * dpiY / screenDpiY;
    }
    // Even the smallest picture on the coarsest printer takes a dot.
    place.outW = std::clamp<std::int64_t>(place.outW, 1, kFarOff);
    place.outH = std::clamp<std::int64_t>(place.outH, 1, kFarOff);
    place.x = PlaceAlong(PrtMargID[1], PrtMarg[1], dpiX, pageW, place.outW);
    place.y = PlaceAlong(PrtMargID[0], PrtMarg[0], dpiY, pageH, place.outH);
    return place;
}

std::int64_t PixelEdge(std::int64_t i, std::int64_t n, std::int64_t extent)
{
    if (i >= n)
        return extent;
    if (extent >= n)  // enlarging: the first dot that shows pixel i
        return (2 * i * extent + n) / (2 * n);
    return ((2 * i + 1) * extent - 1) / (2 * n);  // shrinking: the dot pixel i lands on
}

void PixelsMeeting(std::int64_t first, std::int64_t last, std::int64_t n, std::int64_t extent, std::int64_t* from,
                   std::int64_t* to)
{
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, extent);
    if (first >= last) {
        *from = *to = 0;
        return;
    }
    if (extent >= n) {  // the pixel dot d shows
        *from = ((2 * first + 1) * n - 1) / (2 * extent);
        *to = ((2 * (last - 1) + 1) * n - 1) / (2 * extent) + 1;
        return;
    }
    // Shrinking: the pixels landing on [first, last), the first one landing on dot d being
    // ceil((2dn + 1 - extent) / (2 extent)).
    auto firstLanding = [&](std::int64_t d) {
        return d == 0 ? 0 : (2 * d * n + 1 - extent + 2 * extent - 1) / (2 * extent);
    };
    *from = firstLanding(first);
    *to = last >= extent ? n : firstLanding(last);
}

int PaintPrintBand(HDC printerDC, const RECT* part, const tagPRTPLACE* place, const BITMAPINFOHEADER* header,
                   const BYTE* bits)
{
    const int width = header->biWidth, height = header->biHeight;
    if (StretchDIBits(printerDC, Coordinate(place->x), Coordinate(place->y), Coordinate(place->outW),
                      Coordinate(place->outH), 0, 0, width, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY) == 0) {
        MessageBeep(0);
        return 0;
    }
    if (!PrtGridLines)
        return 1;
    // Lines on the pixel edges of the part, as far as its pixels reach.
    HGDIOBJ old = SelectObject(printerDC, GetStockObject(BLACK_PEN));
    const std::int64_t top = place->y + PixelEdge(part->top, height, place->outH);
    const std::int64_t bottom = place->y + PixelEdge(part->bottom, height, place->outH);
    const std::int64_t left = place->x + PixelEdge(part->left, width, place->outW);
    const std::int64_t right = place->x + PixelEdge(part->right, width, place->outW);
    for (std::int64_t i = part->left; i <= part->right; ++i) {
        const int gx = Coordinate(place->x + PixelEdge(i, width, place->outW));
        MoveToEx(printerDC, gx, Coordinate(top), nullptr);
        LineTo(printerDC, gx, Coordinate(bottom));
    }
    for (std::int64_t j = part->top; j <= part->bottom; ++j) {
        const int gy = Coordinate(place->y + PixelEdge(j, height, place->outH));
        MoveToEx(printerDC, Coordinate(left), gy, nullptr);
        LineTo(printerDC, Coordinate(right), gy);
    }
    SelectObject(printerDC, old);
    return 1;
}

tagPRTRESULT PaintPrintDC(HDC printerDC)
{
    HBITMAP picture = PrtOutlineOnly ? hOrgOutlineBM : BmpTbl[ViewImage(PrtVI)].hWorking;
    BITMAP bm{};
    if (!picture || !GetObject(picture, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        MessageBeep(0);
        return kPageFailed;
    }
    const tagPRTPLACE place =
        CalcPrintPlace(bm.bmWidth, bm.bmHeight, ZoomSzTbl[PrtZoomIdx], GetDeviceCaps(printerDC, LOGPIXELSX),
                       GetDeviceCaps(printerDC, LOGPIXELSY), ScreenResolution(LOGPIXELSX),
                       ScreenResolution(LOGPIXELSY), GetDeviceCaps(printerDC, HORZRES),
                       GetDeviceCaps(printerDC, VERTRES));
    HGLOBAL block = MakePrintDib(picture, bm);
    if (!block) {
        MessageBeep(0);
        return kPageFailed;
    }
    const BYTE* dib = static_cast<const BYTE*>(GlobalLock(block));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    const BYTE* bits = dib + DibImgOff(bm.bmPlanes, bm.bmBitsPixel);
    tagPRTRESULT result = kPagePrinted;
    if (!DeviceSupportsEscape(printerDC, NEXTBAND)) {
        RECT whole{0, 0, bm.bmWidth, bm.bmHeight};
        if (!PaintPrintBand(printerDC, &whole, &place, header, bits)) {
            MessageBeep(0);
            result = kPageFailed;
        }
    } else {
        result = PrintBands(printerDC, place, header, bits);
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}
