// The reveal of the title picture: a band of hot colours runs down the canvas one row a tick,
// lighting each row of the picture's drawing white, then yellow, then red, with a grey shadow two
// rows below, and leaves the picture's own row behind it three ticks later.
#include <algorithm>

#include "about/about.h"

namespace {

constexpr WORD kPictureId = 171, kMaskId = 172;
constexpr SIZE kDrawnSize = {394, 65};  // the picture as drawn, for the layout without pictures
constexpr UINT kStartDelay = 50, kRowPeriod = 10;
constexpr int kBandDepth = 3;           // the picture row copied is three rows above the band's foot
constexpr int kShownRows = 10;          // the canvas rows shown on the screen after a tick
constexpr DWORD kDSPDxax = 0x00E20746;  // the brush where the mask is white, the canvas elsewhere

HBITMAP hMoviePicture, hMovieMask, hMovieCanvas;
SIZE MovieSize;
POINT MovieOrigin;
int MovieRow;        // the band's foot: mask row `row` is painted white
BYTE MovieDone;      // the reveal has ended

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// One row of the mask painted onto one row of the canvas in a colour, `dx` pixels to the right.
void PaintMaskRow(HDC canvas, HDC mask, int maskRow, int canvasRow, int dx, COLORREF color)
{
    if (maskRow < 0 || maskRow >= MovieSize.cy || canvasRow < 0 || canvasRow >= MovieSize.cy)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ old = SelectObject(canvas, brush);
    BitBlt(canvas, dx, canvasRow, MovieSize.cx - dx, 1, mask, 0, maskRow, kDSPDxax);
    SelectObject(canvas, old);
    DeleteObject(brush);
}

// Copies rows of the picture into the canvas (top row `from`, `count` rows) and, for a band
// foot, paints the band over the rows below them.
void DrawCanvasRows(int from, int count, BOOL band)
{
    HDC canvas = CreateScreenDC();
    HDC source = CreateScreenDC();
    HGDIOBJ oldCanvas = SelectObject(canvas, hMovieCanvas);
    HGDIOBJ oldSource = SelectObject(source, hMoviePicture);
    BitBlt(canvas, 0, from, MovieSize.cx, count, source, 0, from, SRCCOPY);
    if (band) {
        SelectObject(source, hMovieMask);
        SetTextColor(canvas, RGB(0, 0, 0));
        SetBkColor(canvas, RGB(255, 255, 255));
        PaintMaskRow(canvas, source, MovieRow, MovieRow + 2, 2, RGB(128, 128, 128));
        PaintMaskRow(canvas, source, MovieRow - 2, MovieRow - 2, 0, RGB(255, 0, 0));
        PaintMaskRow(canvas, source, MovieRow - 1, MovieRow - 1, 0, RGB(255, 255, 0));
        PaintMaskRow(canvas, source, MovieRow, MovieRow, 0, RGB(255, 255, 255));
    }
    SelectObject(source, oldSource);
    SelectObject(canvas, oldCanvas);
    DeleteDC(source);
    DeleteDC(canvas);
}

// Canvas rows from `from` on, at most `count` of them, to the screen.
void ShowCanvasRows(HWND box, int from, int count)
{
    count = std::min(count, static_cast<int>(MovieSize.cy) - from);
    if (count <= 0 || !hMovieCanvas)
        return;
    HDC dc = GetDC(box);
    HDC canvas = CreateScreenDC();
    HGDIOBJ old = SelectObject(canvas, hMovieCanvas);
    BitBlt(dc, MovieOrigin.x, MovieOrigin.y + from, MovieSize.cx, count, canvas, 0, from, SRCCOPY);
    SelectObject(canvas, old);
    DeleteDC(canvas);
    ReleaseDC(box, dc);
}

// The whole picture at once, and the box may close: when the reveal cannot run.
void FinishMovie(HWND box)
{
    KillTimer(box, kMovieStartTimer);
    KillTimer(box, kMovieRowTimer);
    if (hMovieCanvas) {
        DrawCanvasRows(0, MovieSize.cy, FALSE);
        ShowCanvasRows(box, 0, MovieSize.cy);
    }
    MovieDone = 1;
}

}  // namespace

BOOL MakeMovieBitmaps()
{
    hMoviePicture = LoadBitmap(hInst, MAKEINTRESOURCE(kPictureId));
    hMovieMask = LoadBitmap(hInst, MAKEINTRESOURCE(kMaskId));
    if (hMoviePicture && hMovieMask) {
        BITMAP info{};
        GetObject(hMoviePicture, sizeof info, &info);
        MovieSize = {info.bmWidth, info.bmHeight};
        hMovieCanvas = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
    }
    if (!hMovieCanvas || SizeOf(hMovieMask).cx != MovieSize.cx || SizeOf(hMovieMask).cy != MovieSize.cy) {
        KillMovieBitmaps();
        return FALSE;
    }
    HDC canvas = CreateScreenDC();
    HGDIOBJ oldBitmap = SelectObject(canvas, hMovieCanvas);
    HGDIOBJ oldBrush = SelectObject(canvas, GetStockObject(LTGRAY_BRUSH));
    PatBlt(canvas, 0, 0, MovieSize.cx, MovieSize.cy, PATCOPY);
    SelectObject(canvas, oldBrush);
    SelectObject(canvas, oldBitmap);
    DeleteDC(canvas);
    return TRUE;
}

void KillMovieBitmaps()
{
    for (HBITMAP* bitmap : {&hMoviePicture, &hMovieMask, &hMovieCanvas}) {
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    MovieSize = {0, 0};
}

void ResetMovie()
{
    MovieOrigin = {0, 0};
    MovieRow = 0;
    MovieDone = hMovieCanvas ? 0 : 1;
}

void StartMovie(HWND box)
{
    MovieOrigin = {kMovieMargin, kMovieMargin};
    if (MovieDone)
        return;
    if (!SetTimer(box, kMovieStartTimer, kStartDelay, nullptr))
        FinishMovie(box);
}

void MovieTick(HWND box, UINT timer)
{
    if (MovieDone)
        return;
    if (timer == kMovieStartTimer) {
        KillTimer(box, kMovieStartTimer);
        if (!SetTimer(box, kMovieRowTimer, kRowPeriod, nullptr)) {
            FinishMovie(box);
            return;
        }
        MovieRow = kBandDepth;
    } else if (timer == kMovieRowTimer) {
        ++MovieRow;
        if (MovieRow - kBandDepth >= MovieSize.cy) {
            KillTimer(box, kMovieRowTimer);
            MovieDone = 1;
            return;
        }
    } else {
        return;
    }
    DrawCanvasRows(MovieRow - kBandDepth, 1, TRUE);
    ShowCanvasRows(box, MovieRow - kBandDepth, kShownRows);
}

void StopMovie(HWND box)
{
    KillTimer(box, kMovieStartTimer);
    KillTimer(box, kMovieRowTimer);
}

BOOL MovieFinished() { return MovieDone; }
SIZE GetMovieSize() { return hMoviePicture ? MovieSize : kDrawnSize; }
POINT GetMovieOrigin() { return MovieOrigin; }
HBITMAP GetMovieCanvas() { return hMovieCanvas; }

void PaintMovieCanvas(HDC dc)
{
    if (!hMovieCanvas || (MovieOrigin.x == 0 && MovieOrigin.y == 0))
        return;
    HDC canvas = CreateScreenDC();
    HGDIOBJ old = SelectObject(canvas, hMovieCanvas);
    BitBlt(dc, MovieOrigin.x, MovieOrigin.y, MovieSize.cx, MovieSize.cy, canvas, 0, 0, SRCCOPY);
    SelectObject(canvas, old);
    DeleteDC(canvas);
}
