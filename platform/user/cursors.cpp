// Cursors and icons: the platform's own cursor pictures, cursors made from AND/XOR masks, the
// program's registered pictures, and the current cursor shown by the backend.
#include <map>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "gdi/handle_table.h"
#include "gdi/stock.h"
#include "user/cursors.h"
#include "user/internal.h"

namespace user {
namespace {

// Keeps cursor images in a handle table and tells the backend which one to show. LoadCursor gets
// its image from the built-in text pictures or the registered ones and caches the handle as
// shared, while CreateCursor copies the caller's masks into a cursor that the program owns and may
// destroy. SetCursor and ShowCursor change the current handle and the show count, and Show
// combines the two into what the backend displays.
struct CursorObj {
    backend::CursorImage image;
    bool shared = false;  // a loaded cursor: DestroyCursor leaves it alone
};

gdi::HandleTable<CursorObj>& Table()
{
    static gdi::HandleTable<CursorObj> table;
    return table;
}

// Counts only cursors made by CreateCursor; shared ones stay for good and are left out.
int liveCursors = 0;
int CountCursors() { return liveCursors; }

HCURSOR current = nullptr;
// The cursor is visible while this is 0 or more.
int showCount = 0;

// Pictures as rows of text: '#' black, '.' white, ' ' transparent, '^' inverted.
struct Picture {
    int id;
    int hotX, hotY;
    std::vector<const char*> rows;
};

const Picture kPictures[] = {
    {32512, 0, 0,
     {"#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#", "#........#", "#.....#####",
      "#..#..#", "#.# #..#", "##  #..#", "#    #..#", "     #..#", "      #..#", "      #..#", "       ##"}},
    {32513, 4, 8,
     {"### ###", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ",
      "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "### ###"}},
    {32514, 7, 10,
     {"###############", "#.............#", " ############# ", " #...........# ", " #.#.#.#.#.#.# ", "  #.#.#.#.#.#  ",
      "   #.#.#.#.#   ", "    #.#.#.#    ", "     #.#.#     ", "      #.#      ", "      #.#      ", "     #...#     ",
      "    #..#..#    ", "   #...#...#   ", "  #....#....#  ", " #.....#.....# ", " #....#.#....# ", " #...#.#.#...# ",
      " ############# ", "#.............#", "###############"}},
    {32515, 7, 7,
     {"       #       ", "       #       ", "       #       ", "       #       ", "       #       ", "       #       ",
      "               ", "######   ######", "               ", "       #       ", "       #       ", "       #       ",
      "       #       ", "       #       ", "       #       "}},
    {32644, 10, 5,
     {"    ##       ##    ", "   #.#       #.#   ", "  #..#########..#  ", " #.................#", "  #..#########..#  ",
      "   #.#       #.#   ", "    ##       ##    "}},
    {32645, 3, 9,
     {"   #   ", "  #.#  ", " #...# ", "#.....#", "###.###", "  #.#  ", "  #.#  ", "  #.#  ", "  #.#  ", "  #.#  ",
      "  #.#  ", "  #.#  ", "  #.#  ", "###.###", "#.....#", " #...# ", "  #.#  ", "   #   "}},
    {32642, 7, 7,
     {"######    ", "#....#    ", "#...#     ", "#....#    ", "#.#..#    ", "## #..#   ", "    #..#  ", "     #..# ",
      "      #..#.#", "       #....#", "        #...#", "       #....#", "      ######"}},
    {32643, 7, 7,
     {"      ######", "      #....#", "       #...#", "      #....#", "     #..#.#", "    #..# ##", "   #..#    ",
      "  #..#     ", "#.#..#     ", "#....#     ", "#...#      ", "#....#     ", "######     "}},
    {32640, 8, 8,
     {"       ##       ", "      #..#      ", "     #....#     ", "    ###..###    ", "  ##  #..#  ##  ",
      " #.#  #..#  #.# ", "#..######..#..#", "#..............#", " #.#  #..#  #.# ", "  ##  #..#  ##  ",
      "    ###..###    ", "     #....#     ", "      #..#      ", "       ##       "}},
};

// The masks are 32 by 32, 4 bytes a row, and width and height are left at the defaults of
// CursorImage, which must agree with that.
backend::CursorImage FromPicture(const Picture& p)
{
    backend::CursorImage image;
    image.hotX = p.hotX, image.hotY = p.hotY;
    // AND bits of 1 with XOR bits of 0 leave the screen as it is, so the image starts out fully
    // transparent.
    image.andMask.assign(32 * 4, 0xFF);
    image.xorMask.assign(32 * 4, 0x00);
    // Rows may be shorter than 32 characters, and there may be fewer than 32 of them: what is not
    // drawn stays transparent.
    for (int y = 0; y < static_cast<int>(p.rows.size()) && y < 32; ++y)
        for (int x = 0; p.rows[y][x] && x < 32; ++x) {
            char c = p.rows[y][x];
            if (c == ' ')
                continue;
            // The leftmost pixel is the high bit. For x 10 and y 2 the byte is 2 * 4 + 1 = 9 and
            // the bit 0x80 >> 2 = 0x20.
            std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            // Black clears AND alone, white clears AND and sets XOR, and inverted keeps AND and
            // sets XOR.
            if (c != '^')
                image.andMask[y * 4 + x / 8] &= static_cast<std::uint8_t>(~bit);
            if (c == '.' || c == '^')
                image.xorMask[y * 4 + x / 8] |= bit;
        }
    return image;
}

std::map<std::string, HCURSOR>& Loaded()
{
    static std::map<std::string, HCURSOR> loaded;
    return loaded;
}

// Built on first use, so pictures may be registered from the static initialisers of other source
// files.
std::map<std::string, backend::CursorImage>& Registered()
{
    static std::map<std::string, backend::CursorImage> registered;
    return registered;
}

// A pointer value up to 0xFFFF is a resource number, not an address, and must not be read as text:
// number 5 becomes "#5".
std::string KeyOf(LPCSTR name)
{
    auto v = reinterpret_cast<std::uintptr_t>(name);
    return v <= 0xFFFF ? "#" + std::to_string(v) : std::string(name);
}

HCURSOR Add(backend::CursorImage image, bool shared)
{
    // Runs once, with the first cursor added, to register the counter.
    static bool counted = [] {
        gdi::RegisterObjectCounter(DVOBJ_CURSOR, CountCursors);
        return true;
    }();
    (void)counted;
    auto obj = std::make_unique<CursorObj>(CursorObj{std::move(image), shared});
    std::uint32_t h = Table().add(std::move(obj));
    // A zero from the table means no handle was made, so the live count must not rise.
    if (!h)
        return nullptr;
    if (!shared)
        ++liveCursors;
    return gdi::MakeHandle<HCURSOR>(h);
}

void Show()
{
    backend::Backend* b = backend::Current();
    if (!b)
        return;
    // A null handle finds no entry, so it hides the cursor just as a negative show count does.
    CursorObj* c = Table().find(gdi::HandleValue(current));
    b->setCursor(c && showCount >= 0 ? &c->image : nullptr);
}

}  // namespace

void RegisterCursorPicture(LPCSTR name, backend::CursorImage image) { Registered()[KeyOf(name)] = std::move(image); }

// The pointer leads into the table's entry and must not be kept beyond the cursor's life.
const backend::CursorImage* CursorPicture(HCURSOR cursor)
{
    CursorObj* c = Table().find(gdi::HandleValue(cursor));
    return c ? &c->image : nullptr;
}

}  // namespace user

using namespace user;

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    // The prefix keeps a program's cursor 5 ("p#5") apart from the system's ("s#5"). The
    // instance's value plays no other part.
    std::string key = (instance ? "p" : "s") + KeyOf(name);
    if (auto it = Loaded().find(key); it != Loaded().end())
        return it->second;
    HCURSOR h = nullptr;
    if (instance) {
        if (auto it = Registered().find(KeyOf(name)); it != Registered().end())
            h = Add(it->second, true);
    } else {
        auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
        for (const Picture& p : kPictures)
            if (p.id == id)
                h = Add(FromPicture(p), true);
    }
    // Failures are not cached, so a picture registered later can still be found. Once loaded, a
    // name keeps its handle even if its picture is registered anew.
    if (h)
        Loaded()[key] = h;
    return h;
}

HCURSOR WINAPI CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andMask,
                            const void* xorMask)
{
    if (width <= 0 || height <= 0 || width > 64 || height > 64 || !andMask || !xorMask)
        return nullptr;
    backend::CursorImage image;
    image.width = width, image.height = height;
    image.hotX = std::clamp(hotX, 0, width - 1), image.hotY = std::clamp(hotY, 0, height - 1);
    // Rows are padded to whole 16-bit words: a width of 33 takes 3 words, or 6 bytes, so 32 rows
    // need 192 bytes. Both of the caller's buffers must hold that many.
    std::size_t bytes = static_cast<std::size_t>((width + 15) / 16 * 2) * height;
    image.andMask.assign(static_cast<const std::uint8_t*>(andMask), static_cast<const std::uint8_t*>(andMask) + bytes);
    image.xorMask.assign(static_cast<const std::uint8_t*>(xorMask), static_cast<const std::uint8_t*>(xorMask) + bytes);
    return Add(std::move(image), false);
}

BOOL WINAPI DestroyCursor(HCURSOR cursor)
{
    CursorObj* c = Table().find(gdi::HandleValue(cursor));
    if (!c || c->shared)
        return FALSE;
    // Must come before the removal: it takes the image off the screen while it still exists and
    // keeps current from naming a dead entry.
    if (current == cursor)
        SetCursor(nullptr);
    Table().remove(gdi::HandleValue(cursor));
    --liveCursors;
    return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    HCURSOR old = current;
    // An unknown handle changes nothing; null is let through, as it hides the cursor.
    if (cursor && !Table().find(gdi::HandleValue(cursor)))
        return old;
    if (cursor != current) {
        current = cursor;
        Show();
    }
    return old;
}

HCURSOR WINAPI GetCursor() { return current; }

// Calls nest: two hides from 0 give -2, and the cursor returns only after two shows. The result is
// the new count.
int WINAPI ShowCursor(BOOL show)
{
    showCount += show ? 1 : -1;
    Show();
    return showCount;
}
