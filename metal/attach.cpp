// The "Attachment" window: a small control that glues itself to the right edge of an edit in a
// dialog and sends the dialog step commands on that edit's behalf. A spinner (kind 0) repeats
// its command while an arrow is held; the button kinds 1 to 4 act once, on release.
#include "metal/attach.h"
#include "metal/metal.h"

#include <cstdint>

namespace {

// Only one attachment can hold the mouse, so one press state serves them all.
int PressPart = kPartNone;
BOOL PressInside = FALSE;

constexpr UINT kFirstRepeatTimer = 300;  // the first repeat comes 300 ms after the press
constexpr UINT kRepeatTimer = 50;        // then one every 50 ms

const WORD ButtonCmdTbl[kAttachSlots] = {0, kAttachCmd1, kAttachCmd2, kAttachInsert, kAttachDelete};

POINT MousePoint(LPARAM lParam)
{
    const DWORD l = static_cast<DWORD>(lParam);
    return {static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))};
}

// Whether a client point lies in a part: the rows above the integer half height are the up
// arrow, the rest the down arrow; a button kind is its whole client area.
BOOL PointInPart(HWND hwnd, int part, POINT p)
{
    RECT r;
    GetClientRect(hwnd, &r);
    if (p.x < 0 || p.x >= r.right || p.y < 0 || p.y >= r.bottom)
        return FALSE;
    if (AttachKind(hwnd) != kAttachSpinner)
        return TRUE;
    const int half = r.bottom / 2;
    return part == kPartUp ? p.y < half : p.y >= half;
}

// The part to draw pressed: only while the pointer is inside it.
int ShownPart(HWND hwnd)
{
    return GetCapture() == hwnd && PressInside ? PressPart : kPartNone;
}

void RepaintAttachment(HWND hwnd)
{
    if (HDC dc = GetDC(hwnd)) {
        PaintAttachment(hwnd, dc, ShownPart(hwnd));
        ReleaseDC(hwnd, dc);
    }
}

void StopRepeats(HWND hwnd)
{
    KillTimer(hwnd, kFirstRepeatTimer);
    KillTimer(hwnd, kRepeatTimer);
}

LRESULT CreateAttachment(HWND hwnd)
{
    LoadAttachBitmaps();
    // Until it binds, an attachment keeps its template position with the width of its kind.
    const RECT r = WindowRectInParent(hwnd);
    const int h = r.bottom - r.top;
    SetWindowPos(hwnd, nullptr, 0, 0, AttachWidth(AttachKind(hwnd), h), h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BindAttachment(hwnd);
    return 0;
}

void PaintAttachmentWindow(HWND hwnd)
{
    // The edit may not have existed when the attachment was made.
    BindAttachment(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintAttachment(hwnd, dc, ShownPart(hwnd));
    EndPaint(hwnd, &ps);
}

void PressAttachment(HWND hwnd, POINT p)
{
    RECT r;
    GetClientRect(hwnd, &r);
    const BOOL spinner = AttachKind(hwnd) == kAttachSpinner;
    PressPart = spinner && p.y >= r.bottom / 2 ? kPartDown : kPartUp;
    PressInside = TRUE;
    SetCapture(hwnd);
    RepaintAttachment(hwnd);
    if (spinner) {
        FireAttachment(hwnd, PressPart);
        SetTimer(hwnd, kFirstRepeatTimer, kFirstRepeatTimer, nullptr);
    }
}

void DragAttachment(HWND hwnd, POINT p)
{
    if (PressPart == kPartNone || GetCapture() != hwnd)
        return;
    const BOOL inside = PointInPart(hwnd, PressPart, p);
    if (inside != PressInside) {
        PressInside = inside;
        RepaintAttachment(hwnd);
    }
}

void ReleaseAttachment(HWND hwnd)
{
    if (PressPart == kPartNone || GetCapture() != hwnd)
        return;
    const int part = PressPart;
    const BOOL inside = PressInside;
    PressPart = kPartNone;
    PressInside = FALSE;
    ReleaseCapture();
    StopRepeats(hwnd);
    if (!inside)
        return;
    RepaintAttachment(hwnd);
    if (AttachKind(hwnd) != kAttachSpinner)
        FireAttachment(hwnd, part);  // buttons act on release only
}

void RepeatAttachment(HWND hwnd, UINT_PTR timer)
{
    if (timer != kFirstRepeatTimer && timer != kRepeatTimer)
        return;
    if (PressPart == kPartNone || GetCapture() != hwnd) {
        StopRepeats(hwnd);
        return;
    }
    if (timer == kFirstRepeatTimer) {
        KillTimer(hwnd, kFirstRepeatTimer);
        SetTimer(hwnd, kRepeatTimer, kRepeatTimer, nullptr);
    }
    if (PressInside)
        FireAttachment(hwnd, PressPart);
}

void DestroyAttachment(HWND hwnd)
{
    if (GetCapture() == hwnd) {
        PressPart = kPartNone;
        PressInside = FALSE;
        ReleaseCapture();
    }
    StopRepeats(hwnd);
    if (HWND edit = BoundEdit(hwnd))
        UnbindAttachment(hwnd, edit);
    FreeAttachBitmaps();
}

}  // namespace

int AttachKind(HWND attachment)
{
    return static_cast<int>(GetWindowLong(attachment, GWL_STYLE) & 0xF);
}

HWND BoundEdit(HWND attachment)
{
    return WindowOfWord(GetWindowWord(attachment, 0));
}

void SetBoundEdit(HWND attachment, HWND edit)
{
    SetWindowWord(attachment, 0, WindowWord(edit));
}

RECT WindowRectInParent(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    if (HWND parent = GetParent(hwnd)) {
        POINT corner = {r.left, r.top};
        ScreenToClient(parent, &corner);
        OffsetRect(&r, corner.x - r.left, corner.y - r.top);
    }
    return r;
}

void PostAttachCommand(HWND target, WORD id, HWND control, WORD code)
{
    if (target)
        PostMessage(target, WM_COMMAND, id, MAKELPARAM(WindowWord(control), code));
}

BOOL RegisterAttachmentClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SPINNERPROC;
    wc.cbWndExtra = 2;  // the bound edit
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "Attachment";
    return RegisterClass(&wc) != 0;
}

// Width of an attachment of height h: a spinner is always odd, so that its arrows have a
// middle column; a button is nearly square. Heights too small for any width give 0.
int AttachWidth(int kind, int height)
{
    const int width = kind == kAttachSpinner ? ((height - 11) / 2) * 2 + 5 : height - 3;
    return width > 0 ? width : 0;
}

void BindAttachment(HWND attachment)
{
    if (!IsWindow(attachment) || BoundEdit(attachment))
        return;
    const int kind = AttachKind(attachment);
    const auto id = static_cast<SHORT>(GetDlgCtrlID(attachment));
    HWND parent = GetParent(attachment);
    if (id >= 0 || kind >= kAttachSlots || !parent)
        return;
    HWND edit = GetDlgItem(parent, -id);
    if (!edit || edit == attachment)
        return;
    if (!GetProp(edit, "Attachments") && !InterceptEdit(edit))
        return;
    if (GetAttachSlot(edit, kind))
        return;
    SetAttachSlot(edit, kind, attachment);
    SetBoundEdit(attachment, edit);

    // It overlaps the edit's right border by a pixel, and each attachment before it by one more.
    const RECT r = WindowRectInParent(edit);
    int x = r.right - 1;
    for (int slot = 0; slot < kind; ++slot) {
        if (HWND lower = GetAttachSlot(edit, slot)) {
            RECT lr;
            GetWindowRect(lower, &lr);
            x += lr.right - lr.left - 1;
        }
    }
    const int h = r.bottom - r.top;
    MoveWindow(attachment, x, r.top, AttachWidth(kind, h), h, TRUE);
    for (int slot = kind + 1; slot < kAttachSlots; ++slot) {
        if (HWND higher = GetAttachSlot(edit, slot))
            InvalidateRect(higher, nullptr, TRUE);
    }
}

void FireAttachment(HWND attachment, int part)
{
    const int kind = AttachKind(attachment);
    if (kind >= kAttachSlots)
        return;  // a kind without a command
    WORD code = ButtonCmdTbl[kind];
    if (kind == kAttachSpinner)
        code = part == kPartDown ? kSpinDown : kSpinUp;
    HWND edit = BoundEdit(attachment);
    const auto editId = static_cast<WORD>(-GetDlgCtrlID(attachment));
    PostAttachCommand(GetParent(attachment), editId, edit ? edit : attachment, code);
}

LRESULT CALLBACK SPINNERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:      return CreateAttachment(hwnd);
    case WM_PAINT:       PaintAttachmentWindow(hwnd); return 0;
    case WM_ERASEBKGND:  return 0;  // the painting covers every pixel
    case WM_ENABLE:      RepaintAttachment(hwnd); return 0;
    case WM_LBUTTONDOWN: PressAttachment(hwnd, MousePoint(lParam)); return 0;
    case WM_MOUSEMOVE:   DragAttachment(hwnd, MousePoint(lParam)); return 0;
    case WM_LBUTTONUP:   ReleaseAttachment(hwnd); return 0;
    case WM_TIMER:       RepeatAttachment(hwnd, wParam); return 0;
    case WM_DESTROY:     DestroyAttachment(hwnd); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
