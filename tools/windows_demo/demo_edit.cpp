// The demonstration's edit menu: a picture of the active child's document and the status line's
// text through the clipboard. The clipboard owns what is put on it; what is pasted is copied.
#include <cstring>
#include <string>

#include "windows_demo/demo_edit.h"
#include "windows_demo/windows_demo.h"

namespace {

// A child's copy: the part of the pattern from its document origin, or the whole pasted picture.
constexpr int kCopyWidth = 160, kCopyHeight = 120;
constexpr std::size_t kStatusTextLimit = 100;  // pasted text beyond this is cut off

HWND ActiveChildOf(HWND frame)
{
    for (HWND h = GetWindow(frame, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[16];
        if (GetClassName(h, name, sizeof name) && std::strcmp(name, "MDIClient") == 0) {
            auto active = static_cast<DWORD>(SendMessage(h, WM_MDIGETACTIVE, 0, 0));
            return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(active)));
        }
    }
    return nullptr;
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

void Refuse(const char* why)
{
    MessageBeep(0);
    SetDemoStatus(why);
}

void ShowSize(const char* what, SIZE size)
{
    char text[64];
    wsprintf(text, "%s %d x %d", what, static_cast<int>(size.cx), static_cast<int>(size.cy));
    SetDemoStatus(text);
}

// A display bitmap of `size` drawn by `draw` on a memory DC; null when it cannot be made.
template <typename Draw>
HBITMAP MakePicture(SIZE size, Draw draw)
{
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC dc = picture ? CreateCompatibleDC(screen) : nullptr;
    ReleaseDC(nullptr, screen);
    if (!dc) {
        if (picture)
            DeleteObject(picture);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, picture);
    draw(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    return picture;
}

HBITMAP CopyOfBitmap(HBITMAP source)
{
    return MakePicture(BitmapSize(source), [&](HDC dc) {
        HDC from = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(from, source);
        SIZE size = BitmapSize(source);
        BitBlt(dc, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
        SelectObject(from, old);
        DeleteDC(from);
    });
}

// Puts one item on the clipboard, which owns it afterwards; frees it when the clipboard refuses.
bool PutOnClipboard(HWND frame, UINT format, HANDLE data)
{
    bool put = data && OpenClipboard(frame);
    if (put) {
        EmptyClipboard();
        put = SetClipboardData(format, data) != nullptr;
        CloseClipboard();
    }
    if (!put && format == CF_BITMAP)
        DeleteObject(data);
    else if (!put && data)
        GlobalFree(data);
    return put;
}

void CopyPicture(HWND frame)
{
    const tagCHILDINFO* info = ChildInfoOf(ActiveChildOf(frame));
    if (!info)
        return Refuse("No picture to copy");
    SIZE size = info->picture ? BitmapSize(info->picture) : SIZE{kCopyWidth, kCopyHeight};
    HBITMAP picture = MakePicture(size, [&](HDC dc) {
        RECT all{0, 0, size.cx, size.cy};
        DrawChildDocument(dc, *info, 0, 0, all);
    });
    if (!PutOnClipboard(frame, CF_BITMAP, picture))
        return Refuse("The picture could not be copied");
    ShowSize("Copied", size);
}

// The clipboard's picture, copied; null when it holds none.
HBITMAP ClipboardPicture(HWND frame)
{
    if (!IsClipboardFormatAvailable(CF_BITMAP) && !IsClipboardFormatAvailable(CF_DIB))
        return nullptr;
    if (!OpenClipboard(frame))
        return nullptr;
    auto shared = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    HBITMAP picture = shared ? CopyOfBitmap(shared) : nullptr;
    CloseClipboard();
    return picture;
}

void PastePicture(HWND frame)
{
    HBITMAP picture = ClipboardPicture(frame);
    if (!picture)
        return Refuse("Nothing to paste");
    HWND before = ActiveChildOf(frame);
    SendMessage(frame, WM_COMMAND, IDM_NEWCHILD, 0);
    HWND child = ActiveChildOf(frame);
    SIZE size = BitmapSize(picture);
    if (child == before || !SetChildPicture(child, picture)) {  // no new child: never over an old one
        DeleteObject(picture);
        return Refuse("No child for the picture");
    }
    ShowSize("Pasted", size);
}

std::string StatusText(HWND frame)
{
    char text[256];
    int n = GetWindowText(GetDlgItem(frame, IDC_STATUS), text, sizeof text);
    return std::string(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    char* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!p) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

void CopyText(HWND frame)
{
    std::string text = StatusText(frame);
    if (!PutOnClipboard(frame, CF_TEXT, TextBlock(text)))
        return Refuse("The text could not be copied");
    SetDemoStatus(("Copied text: " + text).c_str());
}

// The clipboard's text up to its end or its block's, whichever comes first.
bool ClipboardText(HWND frame, std::string* text)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(frame))
        return false;
    auto block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    DWORD size = block ? GlobalSize(block) : 0;
    const char* p = size ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (p) {
        *text = std::string(p, strnlen(p, size));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return p != nullptr;
}

void PasteText(HWND frame)
{
    std::string text;
    if (!ClipboardText(frame, &text))
        return Refuse("Nothing to paste");
    if (text.size() > kStatusTextLimit)
        text.resize(kStatusTextLimit);
    SetDemoStatus(("Pasted text: " + text).c_str());
}

}  // namespace

bool DemoEditCommand(HWND frame, WORD id)
{
    switch (id) {
    case IDM_COPYPICTURE: CopyPicture(frame); return true;
    case IDM_PASTEPICTURE: PastePicture(frame); return true;
    case IDM_COPYTEXT: CopyText(frame); return true;
    case IDM_PASTETEXT: PasteText(frame); return true;
    }
    return DemoHelpCommand(frame, id);
}
