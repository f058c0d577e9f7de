// The clipboard: the program's own formats while it owns the clipboard, handed to the desktop
// (as MIME-typed data) when it closes the clipboard after changing it; the desktop's data,
// converted on demand, once another program has taken the clipboard over.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

#include "backend/backend.h"
#include "gdi/objects.h"
#include "user/clipboard_images.h"
#include "user/clipboard_text.h"

namespace {

// Keeps one clipboard state for the whole program and serves it from one of two sources. While the
// program's own data applies, requests go through Own, which renders promised formats or converts
// between bitmap and DIB; otherwise they go through FromDesktop, which fetches MIME data and
// converts it. Changes stay inside the program until CloseClipboard offers text and pictures to
// the desktop. A backend serial that differs from the stored one means another program has taken
// over, and the program's items are then dropped. Reading and changing data need OpenClipboard
// first, while the availability, count and owner queries work on a closed clipboard too.
constexpr const char* kDesktopText = "text/plain;charset=utf-8";
constexpr const char* kPng = "image/png";
constexpr const char* kBmp = "image/bmp";

// An item holds its handle for the clipboard: FreeData releases it when the item is replaced,
// dropped or emptied.
struct Item {
    UINT format;
    HANDLE data;  // null: rendered on demand by the owner (WM_RENDERFORMAT)
    bool synthesized = false;
};

// The serial has meaning only while ours is set, and changed only between opening and closing.
struct Clipboard {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    bool ours = false;         // the items are the program's; else the desktop's data applies
    std::uint64_t serial = 0;  // the backend's when the program last emptied the clipboard
    bool changed = false;      // since it was opened
    bool rendering = false;    // the owner answers WM_RENDERFORMAT
    std::vector<Item> items;   // the program's, or the desktop's converted so far
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> desktop;  // fetched while open
};

Clipboard& State()
{
    static Clipboard clipboard;
    return clipboard;
}

// Bitmaps and palettes are GDI objects, and every other format is taken to be a global memory
// block. A null handle is a format promised but not yet rendered, so there is nothing to free.
void FreeData(UINT format, HANDLE data)
{
    if (!data)
        return;
    if (format == CF_BITMAP || format == CF_PALETTE)
        DeleteObject(static_cast<HGDIOBJ>(data));
    else
        GlobalFree(data);
}

bool ValidData(UINT format, HANDLE data)
{
    if (format == CF_BITMAP)
        return gdi::FindBitmap(static_cast<HBITMAP>(data)) != nullptr;
    if (format == CF_PALETTE)
        return gdi::FindPalette(static_cast<HPALETTE>(data)) != nullptr;
    return GlobalSize(data) != 0;
}

void FreeItems(Clipboard& c)
{
    for (const Item& item : c.items)
        FreeData(item.format, item.data);
    c.items.clear();
}

// The pointer goes into the items vector, so it must not be kept across anything that may add or
// erase items, including a message sent to the owner.
Item* FindItem(Clipboard& c, UINT format)
{
    for (Item& item : c.items)
        if (item.format == format)
            return &item;
    return nullptr;
}

HANDLE AddItem(Clipboard& c, UINT format, HANDLE data, bool synthesized)
{
    if (Item* old = FindItem(c, format)) {
        // Setting the same handle again must not free it, since it stays in the item. A replaced
        // item also keeps its place, and so its position in the enumeration.
        if (old->data != data)
            FreeData(old->format, old->data);
        old->data = data;
        old->synthesized = synthesized;
    } else {
        c.items.push_back({format, data, synthesized});
    }
    return data;
}

std::uint64_t BackendSerial()
{
    backend::Backend* b = backend::Current();
    return b ? b->clipboardSerial() : 0;
}

// Another program took the clipboard: the program's data goes, and its owner hears of it.
void NoticeTakeOver(Clipboard& c)
{
    // Without a backend both serials are 0, so no takeover is seen.
    if (!c.ours || BackendSerial() == c.serial)
        return;
    // The state is cleared before the message goes out, so an owner that calls the clipboard from
    // its handler already finds its data gone.
    c.ours = false;
    HWND owner = c.owner;
    c.owner = nullptr;
    FreeItems(c);
    c.desktop.clear();
    if (owner && IsWindow(owner))
        SendMessage(owner, WM_DESTROYCLIPBOARD, 0, 0);
}

// While the clipboard is open, each MIME type is fetched once and misses are remembered too, so a
// type the desktop lacks is not asked for again. Empty data counts as a miss.
std::optional<std::vector<std::uint8_t>> Desktop(Clipboard& c, const std::string& mime)
{
    if (c.open) {
        auto it = c.desktop.find(mime);
        if (it != c.desktop.end())
            return it->second;
    }
    backend::Backend* b = backend::Current();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (b)
        bytes = b->readClipboard(mime);
    if (bytes && bytes->empty())
        bytes.reset();
    if (c.open)
        c.desktop[mime] = bytes;
    return bytes;
}

// Asks without fetching the data (the desktop lists what it holds).
bool DesktopHas(UINT format)
{
    backend::Backend* b = backend::Current();
    if (!b)
        return false;
    if (format == CF_TEXT)
        return b->clipboardOffers(kDesktopText);
    // Either picture type serves both formats, because FromDesktop can make a DIB from each and a
    // bitmap from the DIB.
    if (format == CF_BITMAP || format == CF_DIB)
        return b->clipboardOffers(kPng) || b->clipboardOffers(kBmp);
    return false;
}

// The formats on the clipboard now, in the order EnumClipboardFormats gives them.
std::vector<UINT> Formats(Clipboard& c)
{
    std::vector<UINT> formats;
    if (!c.ours) {
        for (UINT f : {CF_TEXT, CF_BITMAP, CF_DIB})
            if (DesktopHas(f))
                formats.push_back(f);
        return formats;
    }
    for (const Item& item : c.items)
        if (!item.synthesized)
            formats.push_back(item.format);
    // A bitmap or DIB implies the other, listed last whether or not it has been made yet. Items
    // CF_BITMAP, CF_TEXT give CF_BITMAP, CF_TEXT, CF_DIB, and the list stays the same once Own has
    // made the DIB.
    auto has = [&](UINT f) { return std::find(formats.begin(), formats.end(), f) != formats.end(); };
    if (has(CF_BITMAP) && !has(CF_DIB))
        formats.push_back(CF_DIB);
    else if (has(CF_DIB) && !has(CF_BITMAP))
        formats.push_back(CF_BITMAP);
    return formats;
}

HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (char* p = static_cast<char*>(block ? GlobalLock(block) : nullptr)) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    return block;
}

// The text of a CF_TEXT block: up to its zero or its end.
std::string TextOfBlock(HGLOBAL block)
{
    DWORD size = GlobalSize(block);
    const char* p = static_cast<const char*>(size ? GlobalLock(block) : nullptr);
    if (!p)
        return {};
    // The length is capped at the block's size, so a block without a terminating zero is not read
    // past its end.
    std::string text(p, strnlen(p, size));
    GlobalUnlock(block);
    return text;
}

HANDLE FromDesktop(Clipboard& c, UINT format)
{
    HANDLE data = nullptr;
    if (format == CF_TEXT) {
        if (auto utf8 = Desktop(c, kDesktopText))
            data = TextBlock(user::clip::ProgramTextOf(std::string_view(
                reinterpret_cast<const char*>(utf8->data()), utf8->size())));
    } else if (format == CF_DIB) {
        // PNG is tried first; BMP is fetched only when there is no PNG or it yields no DIB.
        if (auto png = Desktop(c, kPng))
            data = user::clip::DibBlockOfPng(*png);
        if (!data)
            if (auto bmp = Desktop(c, kBmp))
                data = user::clip::DibBlockOfBmpFile(*bmp);
    } else if (format == CF_BITMAP) {
        // A bitmap is always made by way of the DIB, which the inner call also stores as an item
        // for later requests.
        Item* dib = FindItem(c, CF_DIB);
        HANDLE block = dib ? dib->data : FromDesktop(c, CF_DIB);
        data = block ? user::clip::BitmapOfDibBlock(block) : nullptr;
    }
    return data ? AddItem(c, format, data, false) : nullptr;
}

HANDLE Rendered(Clipboard& c, Item& item)
{
    if (item.data || !c.owner || !IsWindow(c.owner))
        return item.data;
    // The format is copied because the owner's answer, a call to SetClipboardData, may change the
    // items and leave the reference dangling. The item is looked up again afterwards for the same
    // reason.
    UINT format = item.format;
    c.rendering = true;
    SendMessage(c.owner, WM_RENDERFORMAT, format, 0);
    c.rendering = false;
    Item* now = FindItem(c, format);
    return now ? now->data : nullptr;
}

// The requested format itself comes first, and only a missing one is made from its counterpart.
// The result is stored as synthesized, so it is made once and SetClipboardData can tell it from
// real data.
HANDLE Own(Clipboard& c, UINT format)
{
    if (Item* item = FindItem(c, format))
        return Rendered(c, *item);
    HANDLE made = nullptr;
    if (format == CF_DIB)
        if (Item* bitmap = FindItem(c, CF_BITMAP); bitmap && Rendered(c, *bitmap))
            made = user::clip::DibBlockOf(static_cast<HBITMAP>(FindItem(c, CF_BITMAP)->data));
    if (format == CF_BITMAP)
        if (Item* dib = FindItem(c, CF_DIB); dib && Rendered(c, *dib))
            made = user::clip::BitmapOfDibBlock(FindItem(c, CF_DIB)->data);
    return made ? AddItem(c, format, made, true) : nullptr;
}

// What the desktop gets of the program's clipboard: text as UTF-8, a bitmap as PNG and BMP
// files.
void OfferToDesktop(Clipboard& c)
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> offer;
    // Own makes the owner render promised text or a promised picture now, and it yields a bitmap
    // even when the program set only a DIB. Other formats are not offered to the desktop.
    if (HANDLE text = Own(c, CF_TEXT)) {
        std::string program = TextOfBlock(text);
        std::string desktop = user::clip::DesktopTextOf(program);
        offer.emplace_back(kDesktopText, std::vector<std::uint8_t>(desktop.begin(), desktop.end()));
    }
    if (HANDLE bitmap = Own(c, CF_BITMAP)) {
        auto dib24 = user::clip::PackedDibOf(static_cast<HBITMAP>(bitmap), false);
        auto png = user::clip::PngOfDib(dib24);
        if (!png.empty())
            offer.emplace_back(kPng, std::move(png));
        auto bmp = user::clip::BmpFileOfDib(user::clip::PackedDibOf(static_cast<HBITMAP>(bitmap), true));
        if (!bmp.empty())
            offer.emplace_back(kBmp, std::move(bmp));
    }
    if (backend::Backend* b = backend::Current()) {
        b->offerClipboard(std::move(offer));
        // Read after the offer, so that a serial changed by the program's own offer is not
        // mistaken for a takeover.
        c.serial = b->clipboardSerial();
    }
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND hwnd)
{
    Clipboard& c = State();
    // Only one opener is allowed at a time: a second call fails until CloseClipboard, even from
    // the same window.
    if (c.open || (hwnd && !IsWindow(hwnd)))
        return FALSE;
    NoticeTakeOver(c);
    c.open = true;
    c.opener = hwnd;
    c.changed = false;
    c.desktop.clear();
    if (!c.ours)
        FreeItems(c);  // the desktop's data as converted last time may be stale now
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    Clipboard& c = State();
    if (!c.open)
        return FALSE;
    // This runs while the clipboard still counts as open, before the state below is reset.
    if (c.changed && c.ours)
        OfferToDesktop(c);
    if (!c.ours)
        FreeItems(c);  // what was made of the desktop's data is valid only while open
    c.open = false;
    c.opener = nullptr;
    c.changed = false;
    c.desktop.clear();
    return TRUE;
}

BOOL WINAPI EmptyClipboard()
{
    Clipboard& c = State();
    if (!c.open)
        return FALSE;
    HWND oldOwner = c.owner;
    // The old owner is told before its items are freed and before ownership passes to the opener.
    // An opener of null leaves no owner, and promised formats then cannot be rendered.
    if (oldOwner && IsWindow(oldOwner))
        SendMessage(oldOwner, WM_DESTROYCLIPBOARD, 0, 0);
    FreeItems(c);
    c.desktop.clear();
    c.owner = c.opener;
    c.ours = true;
    c.serial = BackendSerial();
    c.changed = true;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& c = State();
    if (!(c.open || c.rendering) || format == 0)
        return nullptr;
    if (data && !ValidData(format, data))
        return nullptr;
    if (!c.ours) {  // writing without emptying first: the program's data replaces the desktop's
        FreeItems(c);
        c.ours = true;
        c.serial = BackendSerial();
    }
    // A real format replaces one made from another.
    if (format == CF_BITMAP || format == CF_DIB) {
        UINT other = format == CF_BITMAP ? CF_DIB : CF_BITMAP;
        // If a program sets a DIB, reads it as a bitmap and then sets a new DIB, the bitmap made
        // from the old one is dropped here and made afresh on the next request.
        if (Item* made = FindItem(c, other); made && made->synthesized) {
            FreeData(made->format, made->data);
            c.items.erase(c.items.begin() + (made - c.items.data()));
        }
    }
    c.changed = true;
    AddItem(c, format, data, false);
    // Null data is a promise to render later, so a non-null dummy is returned to set success apart
    // from failure.
    return data ? data : reinterpret_cast<HANDLE>(1);
}

HANDLE WINAPI GetClipboardData(UINT format)
{
    Clipboard& c = State();
    if (!c.open)
        return nullptr;
    NoticeTakeOver(c);
    if (c.ours)
        return Own(c, format);
    // The handle returned still belongs to the clipboard; one made from the desktop's data is
    // freed at CloseClipboard.
    if (Item* item = FindItem(c, format))
        return item->data;
    return FromDesktop(c, format);
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    // A promised format counts as available, and asking does not make the owner render it.
    Clipboard& c = State();
    NoticeTakeOver(c);
    if (!c.ours)
        return DesktopHas(format) ? TRUE : FALSE;
    auto formats = Formats(c);
    return std::find(formats.begin(), formats.end(), format) != formats.end() ? TRUE : FALSE;
}

UINT WINAPI EnumClipboardFormats(UINT format)
{
    Clipboard& c = State();
    if (!c.open)
        return 0;
    auto formats = Formats(c);
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    // Zero starts the walk and also ends it: with text and a bitmap set in that order, the results
    // are CF_TEXT, CF_BITMAP, CF_DIB, then 0. An unknown format gives 0 too.
    auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

int WINAPI CountClipboardFormats()
{
    Clipboard& c = State();
    NoticeTakeOver(c);
    // A lone bitmap counts as two formats, because its DIB counterpart is included.
    return static_cast<int>(Formats(c).size());
}

HWND WINAPI GetClipboardOwner()
{
    Clipboard& c = State();
    NoticeTakeOver(c);
    return c.owner && IsWindow(c.owner) ? c.owner : nullptr;
}

HWND WINAPI GetOpenClipboardWindow()
{
    Clipboard& c = State();
    // Null can also mean that the clipboard is open but was opened without a window.
    return c.open ? c.opener : nullptr;
}
