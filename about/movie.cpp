// The about box: the title picture revealed above the program's name and version, opened from
// the Help menu and, while "ShowMovie" is on, at start-up. It closes only once the reveal has
// ended; its check box switches the start-up box off.
#include <cstdio>

#include "about/about.h"
#include "about/version.h"

namespace {

constexpr int kOkGap = 23;  // the Ok button's distance from the right edge beyond its own width

// The box's client area for the picture, centred on the screen; the controls keep their sizes.
void PlaceMovieControls(HWND box, int width, int height)
{
    const SIZE picture = GetMovieSize();
    HWND ok = GetDlgItem(box, IDOK), check = GetDlgItem(box, kNoStartUpBox), text = GetDlgItem(box, kAboutTextField);
    RECT r{};
    GetWindowRect(ok, &r);
    const int okW = r.right - r.left, okH = r.bottom - r.top;
    const int okX = width - 2 * okW - kOkGap, okY = height - okH - kMovieMargin;
    MoveWindow(ok, okX, okY, okW, okH, FALSE);
    GetWindowRect(check, &r);
    const int checkH = r.bottom - r.top;
    MoveWindow(check, kMovieMargin, okY + (okH - checkH) / 2, r.right - r.left, checkH, FALSE);
    const int textTop = picture.cy + 2 * kMovieMargin;
    MoveWindow(text, kMovieMargin, textTop, width - 2 * kMovieMargin, okY - picture.cy - 3 * kMovieMargin, FALSE);
}

void InitMovieBox(HWND box)
{
    ResizeMovieWnd(box);
    SetAboutText(GetDlgItem(box, kAboutTextField));
    CheckDlgButton(box, kNoStartUpBox, ShowMovie ? 0 : 1);
    ResetMovie();
    SetFocus(GetDlgItem(box, IDOK));
}

// Ok and Cancel (also Escape and Close) wait for the reveal's end.
void CloseMovieBox(HWND box)
{
    if (!MovieFinished())
        return;
    ShowMovie = IsDlgButtonChecked(box, kNoStartUpBox) ? 0 : 1;
    EndDialog(box, IDOK);
}

// The controls but the text field sit on the box's silver face.
BOOL MovieControlColour(HDC dc, WORD type)
{
    if (type == CTLCOLOR_EDIT)
        return FALSE;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(192, 192, 192));
    return static_cast<BOOL>(reinterpret_cast<LONG_PTR>(GetStockObject(LTGRAY_BRUSH)));
}

}  // namespace

void ResizeMovieWnd(HWND box)
{
    const SIZE picture = GetMovieSize();
    const int width = picture.cx + 2 * kMovieMargin, height = (3 * picture.cx + 90) / 4;
    RECT window{}, client{};
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    const int frameW = (window.right - window.left) - client.right, frameH = (window.bottom - window.top) - client.bottom;
    const int boxW = width + frameW, boxH = height + frameH;
    MoveWindow(box, (GetSystemMetrics(SM_CXSCREEN) - boxW) / 2, (GetSystemMetrics(SM_CYSCREEN) - boxH) / 2, boxW, boxH,
               FALSE);
    PlaceMovieControls(box, width, height);
}

void SetAboutText(HWND field)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "\t\tDravelin Version %d.%d Release %d\r\n\r\n"
                  "A bitmap painting program for pictures where every pixel counts: BMP and PCX images in "
                  "zoomable views, nine drawing modes, and every edit kept pending until it is accepted.\r\n\r\n"
                  "Copyright (c) 2027 The Dravelin developers. Free software under the MIT licence.",
                  DravelinVersion / 10, DravelinVersion % 10, DravelinRelease);
    SetWindowText(field, text);
}

void ShowAboutBox()
{
    MakeMovieBitmaps();  // without them the box shows its text and closes at once
    DialogBox(hInst, "ABOUTDLG", hMain, MOVIEPROC);
    KillMovieBitmaps();
}

BOOL CALLBACK MOVIEPROC(HWND box, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:   InitMovieBox(box); return FALSE;  // the focus is on Ok
    case WM_PAINT:        PaintMovieBox(box); return TRUE;
    case WM_ERASEBKGND:   return TRUE;  // the paint covers everything
    case WM_TIMER:        MovieTick(box, static_cast<UINT>(wParam)); return TRUE;
    case WM_CTLCOLOR:     return MovieControlColour(reinterpret_cast<HDC>(wParam), HIWORD(lParam));
    case WM_DESTROY:      StopMovie(box); return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kAboutTextField:
            if (HIWORD(lParam) == EN_SETFOCUS)
                SetFocus(GetDlgItem(box, IDOK));  // the text is there to read, never to edit
            return TRUE;
        case IDOK:
        case IDCANCEL: CloseMovieBox(box); return TRUE;
        case kNoStartUpBox: CheckDlgButton(box, kNoStartUpBox, !IsDlgButtonChecked(box, kNoStartUpBox)); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
