// Icons: the program's registered pictures, the message box's signs and a plain application
// icon, drawn with DrawIcon.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdi/handle_table.h"
#include "user/cursors.h"
#include "user/internal.h"

namespace user {
namespace {

// Keeps pictures as 32-bit colour arrays in one handle table and hands out HICON handles to them.
// Pictures come from two sources: DvRegisterIcon stores the program's own under a text key, while
// the message box signs and the application icon are drawn in code on first request and then
// reused. LoadIcon chooses between the sources by whether an instance is given; DrawIcon and
// IconPicture turn the handle back into pixels. DvRegisterCursor shares only the text-picture
// idea: it builds bit masks and passes them on to the cursor code.
struct IconObj {
    int width = 32, height = 32;
    // Row by row from the top, width * height entries. Black is the value 0, so transparency needs
    // CLR_INVALID, which RGB() cannot produce.
    std::vector<COLORREF> pixels;  // CLR_INVALID: transparent
};

// A local static is built on first use, so a registration that runs during static initialisation
// still finds the table ready.
gdi::HandleTable<IconObj>& Table()
{
    static gdi::HandleTable<IconObj> table;
    return table;
}

std::map<std::string, HICON>& Icons()
{
    static std::map<std::string, HICON> icons;
    return icons;
}

// Integer resource names are small numbers in a pointer's clothing and must not be read as text:
// number 5 becomes "#5", the same key as the string "#5". Callers rule out null first, which would
// otherwise become "#0".
std::string KeyOf(LPCSTR name)
{
    auto v = reinterpret_cast<std::uintptr_t>(name);
    return v <= 0xFFFF ? "#" + std::to_string(v) : std::string(name);
}

// The pixel count must equal width * height, because DrawIcon indexes the array without checking
// it.
HICON Add(int width, int height, std::vector<COLORREF> pixels)
{
    auto icon = std::make_unique<IconObj>(IconObj{width, height, std::move(pixels)});
    return gdi::MakeHandle<HICON>(Table().add(std::move(icon)));
}

// The platform's own icon for the names without a picture of their own: a framed window.
HICON ApplicationIcon()
{
    static HICON icon = [] {
        std::vector<COLORREF> px(32 * 32, CLR_INVALID);
        for (int y = 4; y < 28; ++y)
            for (int x = 2; x < 30; ++x) {
                bool edge = y == 4 || y == 27 || x == 2 || x == 29;
                px[y * 32 + x] = edge ? RGB(0, 0, 0) : y < 9 ? RGB(0, 0, 128) : RGB(255, 255, 255);
            }
        return Add(32, 32, std::move(px));
    }();
    return icon;
}

// The message box's pictures: a sign in the middle of a disc with a black rim.
const char* const QuestionSign[] = {
    "  ######  ", " ######## ", "###    ###", "###    ###", "       ###", "      ### ", "     ###  ", "    ###   ",
    "    ###   ", "    ###   ", "          ", "          ", "    ###   ", "    ###   ", "    ###   ",
};
const char* const ExclamationSign[] = {
    "####", "####", "####", "####", "####", " ## ", " ## ", " ## ", " ## ", "    ", "    ", "####", "####", "####",
};
const char* const InformationSign[] = {
    "  ###  ", "  ###  ", "  ###  ", "       ", "       ", "#####  ", "  ###  ", "  ###  ", "  ###  ",
    "  ###  ", "  ###  ", "  ###  ", "#######",
};
const char* const StopSign[] = {
    "##        ##", "###      ###", " ###    ### ", "  ###  ###  ", "   ######   ", "    ####    ",
    "    ####    ", "   ######   ", "  ###  ###  ", " ###    ### ", "###      ###", "##        ##",
};

struct tagSIGNICON {
    LPCSTR name;
    COLORREF disc, ink;
    const char* const* rows;
    // Must match the number of strings in rows; MakeSignIcon relies on it to stop.
    int rowCount;
};
const tagSIGNICON SignIconTbl[] = {
    {IDI_HAND, RGB(255, 0, 0), RGB(255, 255, 255), StopSign, 12},
    {IDI_QUESTION, RGB(255, 255, 255), RGB(0, 0, 255), QuestionSign, 15},
    {IDI_EXCLAMATION, RGB(255, 255, 0), RGB(0, 0, 0), ExclamationSign, 14},
    {IDI_ASTERISK, RGB(255, 255, 255), RGB(0, 0, 255), InformationSign, 13},
};

HICON MakeSignIcon(const tagSIGNICON& sign)
{
    std::vector<COLORREF> px(32 * 32, CLR_INVALID);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The middle of a 32-pixel square lies between pixels 15 and 16; doubling keeps it in
            // whole numbers. In row 15, x = 1 gives 29*29 + 1 = 842, outside 841 and transparent;
            // x = 2 gives 730, the rim; x = 3 gives 626, the disc.
            const int dx = 2 * x - 31, dy = 2 * y - 31;  // twice the distance from the middle
            const int d2 = dx * dx + dy * dy;
            if (d2 <= 29 * 29)
                px[static_cast<std::size_t>(y * 32 + x)] = d2 >= 27 * 27 ? RGB(0, 0, 0) : sign.disc;
        }
    const int width = static_cast<int>(std::string(sign.rows[0]).size());
    // Centres the sign: the question mark, 10 wide and 15 high, starts at column 11, row 9. The
    // sign has to fit in the square, as the writes below are not clipped.
    const int left = 16 - width / 2, top = 16 - sign.rowCount / 2;
    for (int r = 0; r < sign.rowCount; ++r)
        for (int c = 0; c < width && sign.rows[r][c]; ++c)
            if (sign.rows[r][c] == '#')
                px[static_cast<std::size_t>((top + r) * 32 + left + c)] = sign.ink;
    return Add(32, 32, std::move(px));
}

// The icons of the message box by their names; the application icon for any other name.
HICON SystemIcon(LPCSTR name)
{
    static std::map<std::string, HICON> made;
    for (const tagSIGNICON& sign : SignIconTbl) {
        // Compares pointer values, not text, so only the integer names themselves match.
        if (name != sign.name)
            continue;
        // A reference into the map: a new entry starts null, and filling it in here makes later
        // calls return the same handle.
        HICON& icon = made[KeyOf(name)];
        if (!icon)
            icon = MakeSignIcon(sign);
        return icon;
    }
    return ApplicationIcon();
}

}  // namespace
}  // namespace user

using namespace user;

void WINAPI DvRegisterIcon(LPCSTR name, int width, int height, const COLORREF* pixels)
{
    // The size limit also keeps width * height at 65536 or less, so the product cannot overflow.
    if (!name || !pixels || width <= 0 || height <= 0 || width > 256 || height > 256)
        return;
    // The pixels are copied, so the caller may release its array. Registering a name again
    // redirects later LoadIcon calls, while handles already given out keep their old picture.
    Icons()[KeyOf(name)] = Add(width, height, std::vector<COLORREF>(pixels, pixels + width * height));
}

void WINAPI DvRegisterCursor(LPCSTR name, int hotX, int hotY, const char* const* rows, int rowCount)
{
    if (!name || !rows || rowCount <= 0)
        return;
    backend::CursorImage image;
    image.hotX = hotX, image.hotY = hotY;
    // One bit per pixel, four bytes per row. AND 1 with XOR 0 leaves the screen as it is, so
    // whatever the rows do not cover stays transparent.
    image.andMask.assign(32 * 4, 0xFF);
    image.xorMask.assign(32 * 4, 0x00);
    for (int y = 0; y < rowCount && y < 32; ++y)
        for (int x = 0; rows[y] && rows[y][x] && x < 32; ++x) {
            char c = rows[y][x];
            if (c == ' ')
                continue;
            // The leftmost pixel is the highest bit: x = 10 in row 1 is bit 0x20 of byte 5.
            auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            // '^' keeps its AND bit and sets XOR, which inverts the screen; '.' clears AND and
            // sets XOR for white; other characters clear both for black.
            if (c != '^')
                image.andMask[y * 4 + x / 8] &= static_cast<std::uint8_t>(~bit);
            if (c == '.' || c == '^')
                image.xorMask[y * 4 + x / 8] |= bit;
        }
    RegisterCursorPicture(name, std::move(image));
}

namespace user {

bool IconPicture(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb)
{
    const IconObj* obj = Table().find(gdi::HandleValue(icon));
    // The output arguments are left untouched on failure.
    if (!obj)
        return false;
    *width = obj->width;
    *height = obj->height;
    argb->clear();
    argb->reserve(obj->pixels.size());
    // COLORREF holds red in its low byte, so the channels change places: RGB(0, 0, 128), stored as
    // 0x00800000, becomes 0xFF000080. Full alpha keeps opaque black apart from a transparent 0.
    for (COLORREF c : obj->pixels)
        argb->push_back(c == CLR_INVALID ? 0 : 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) |
                                                   (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
    return true;
}

}  // namespace user

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    // Only tested for null: registered icons are shared by all instances. An unregistered name
    // gives null here, while the system branch falls back to the application icon.
    if (instance) {
        auto it = Icons().find(KeyOf(name));
        return it == Icons().end() ? nullptr : it->second;
    }
    return SystemIcon(name);
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon)
{
    IconObj* obj = Table().find(gdi::HandleValue(icon));
    if (!obj || !dc)
        return FALSE;
    // Drawn at its own size with no scaling; skipped transparent pixels leave the background
    // showing.
    for (int row = 0; row < obj->height; ++row)
        for (int col = 0; col < obj->width; ++col)
            if (COLORREF c = obj->pixels[row * obj->width + col]; c != CLR_INVALID)
                SetPixel(dc, x + col, y + row, c);
    return TRUE;
}
