// The brush and cursors every view shares, taken by the first view and given back by the last;
// and the two window classes of a view.
#include "views/bmpwnd.h"

HBRUSH hVelvetBrush;

namespace {

int ResourceRefs;
HCURSOR ViewCursorTbl[kViewCursorCount];

}  // namespace

void LoadResources()
{
    if (ResourceRefs++ > 0)
        return;
    if (HBITMAP velvet = LoadBitmap(hInst, MAKEINTRESOURCE(127))) {
        hVelvetBrush = CreatePatternBrush(velvet);
        DeleteObject(velvet);
    }
    for (int i = 0; i < kViewCursorCount; ++i)
        ViewCursorTbl[i] = LoadCursor(hInst, MAKEINTRESOURCE(kFirstViewCursor + i));
}

void FreeResources()
{
    if (ResourceRefs <= 0 || --ResourceRefs > 0)
        return;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (hVelvetBrush)
        DeleteObject(hVelvetBrush);
    hVelvetBrush = nullptr;
    for (HCURSOR& cursor : ViewCursorTbl)
        cursor = nullptr;  // loaded cursors are shared: they are only let go
}

HCURSOR GetViewCursor(int id)
{
    const int i = id - kFirstViewCursor;
    return i >= 0 && i < kViewCursorCount ? ViewCursorTbl[i] : nullptr;
}

int GetViewResourceRefs() { return ResourceRefs; }

BOOL RegisterViewClasses(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BITMAPPROC;
    wc.cbWndExtra = 2;  // the view's index in ViewTbl
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(300));
    wc.lpszClassName = "BitmapWindow";
    if (!RegisterClass(&wc))
        return FALSE;
    wc.lpszClassName = "PinUpWindow";
    return RegisterClass(&wc) != 0;
}
