/*
 * Builds damaged BMP, PCX and PNG files and odd profile texts in memory and returns them as named
 * byte vectors; nothing goes to disk. Small builders write headers, palettes, pixel data and
 * checksums, and the public functions copy their results, cut them short or overwrite bytes at
 * fixed offsets, so a change to a builder's layout also means changing those offsets. PNG header
 * variants are rebuilt rather than patched, which keeps their checksums right. No state is kept
 * and nothing is random, so each call gives the same list. ClaimedPixels goes the other way and
 * reads the picture size out of finished bytes.
 */
#include "support/hostile_files.h"

#include <algorithm>

namespace dvtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits, low byte first, and drops the rest: 0x12345 is written as 45 23. There
// is no bounds check, so at + 1 must already lie inside the vector.
void Le16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = std::uint8_t(v), b[at + 1] = std::uint8_t(v >> 8);
}
void Le32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Le16(b, at, v & 0xffff);
    Le16(b, at + 2, v >> 16);
}
// High byte first, the order PNG uses for lengths, sizes and checksums: i = 0 shifts by 24, i = 3
// by 0.
void Be32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (24 - 8 * i));
}
std::uint32_t Le32At(const Bytes& b, std::size_t at)
{
    // The top byte is made unsigned before its shift, because 0x80 << 24 is beyond the positive
    // range of the int it would be promoted to.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
void Append(Bytes& to, std::initializer_list<int> bytes)
{
    for (int v : bytes)
        to.push_back(std::uint8_t(v));
}

// The valid file cut at every offset of its first 160 bytes, then at every 37th.
void AddTruncations(std::vector<HostileFile>& out, const std::string& what, const Bytes& file)
{
    // Starts with the empty file and stops short of the full one: a 246-byte file is cut at 0 to
    // 160, then at 197 and 234.
    for (std::size_t n = 0; n < file.size(); n += n < 160 ? 1 : 37)
        out.push_back({what + " cut at " + std::to_string(n), Bytes(file.begin(), file.begin() + n)});
}

// Each field set in turn to zero, the negative and giant values and the type's extremes.
struct Field {
    const char* name;
    // Offset from the start of the file; at + size must not pass its end, since the writes are
    // unchecked.
    std::size_t at;
    int size;  // 1, 2 or 4 bytes, little-endian
};
void AddFieldValues(std::vector<HostileFile>& out, const std::string& what, const Bytes& file,
                    std::initializer_list<Field> fields)
{
    for (const Field& f : fields)
        for (std::uint32_t v : {0u, 1u, 0x7fu, 0xffu, 0x7fffu, 0x8000u, 0xffffu, 0x10000u, 0x7fffffffu, 0x80000000u,
                                0xffffffffu, 0xfffffffeu}) {
            // A fresh copy for each value, so that a variant differs from the valid file in one
            // field only.
            Bytes b = file;
            // A value too wide for the field is skipped, as only part of it would be stored:
            // 0x10000 in two bytes would be 0 again. A 1-byte field thus gets 4 variants, a 2-byte
            // field 7 and a 4-byte field 12.
            if (f.size == 1 && v > 0xff)
                continue;
            if (f.size == 2 && v > 0xffff)
                continue;
            if (f.size == 1)
                b[f.at] = std::uint8_t(v);
            else if (f.size == 2)
                Le16(b, f.at, v);
            else
                Le32(b, f.at, v);
            out.push_back({what + " " + f.name + "=" + std::to_string(v), b});
        }
}

// The valid file itself, then cut short and with each field's values.
void AddValidAndDamaged(std::vector<HostileFile>& out, const std::string& what, const Bytes& valid,
                        std::initializer_list<Field> fields)
{
    out.push_back({"valid " + what, valid});
    AddTruncations(out, what, valid);
    AddFieldValues(out, what, valid, fields);
}

// ---- BMP ----

Bytes BmpHeaders(int width, int height, int bits, int compression, int colours, std::size_t dataBytes)
{
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes a
    // colour: 54 + 64 = 118 with 16 colours.
    const std::size_t table = std::size_t(colours) * 4, offset = 54 + table;
    // Only the headers and the palette are made here. The caller appends the pixel data, which the
    // file size and image size fields already count through dataBytes.
    Bytes b(offset, 0);
    b[0] = 'B', b[1] = 'M';
    Le32(b, 2, std::uint32_t(offset + dataBytes));
    Le32(b, 10, std::uint32_t(offset));
    Le32(b, 14, 40);
    // Negative sizes are stored in two's complement: a height of -2 becomes 0xfffffffe, which in a
    // BMP means that the top row comes first.
    Le32(b, 18, std::uint32_t(width));
    Le32(b, 22, std::uint32_t(height));
    Le16(b, 26, 1);
    Le16(b, 28, std::uint32_t(bits));
    Le32(b, 30, std::uint32_t(compression));
    Le32(b, 34, std::uint32_t(dataBytes));
    Le32(b, 46, std::uint32_t(colours));
    // Entry i holds blue 3i, green 2i and red i, so no two entries are alike; entry 15 is 2d 1e 0f
    // 00.
    for (int i = 0; i < colours; ++i)
        Le32(b, 54 + 4 * i, std::uint32_t(i * 0x010203));
    return b;
}

Bytes Bmp8(int width, int height)
{
    // BMP rows are padded to a multiple of four bytes. A width of 7 gives 8, so a 7 x 5 picture
    // has 40 bytes of pixels and the whole file 158.
    const int row = (width + 3) & ~3;
    Bytes b = BmpHeaders(width, height, 8, 0, 16, std::size_t(row) * height);
    // The remainder keeps each index inside the 16-colour palette.
    for (int i = 0; i < row * height; ++i)
        b.push_back(std::uint8_t(i % 16));
    return b;
}

Bytes BmpRle(int bits, int width, int height, std::initializer_list<int> data)
{
    // Compression 1 is RLE8 and 2 is RLE4. The image size is that of the given codes, not of the
    // picture, so a claim of 32767 x 32767 with two bytes of data takes 120 bytes.
    Bytes b = BmpHeaders(width, height, bits, bits == 8 ? 1 : 2, 16, data.size());
    Append(b, data);
    return b;
}

Bytes BmpBitfields(int bits, std::uint32_t r, std::uint32_t g, std::uint32_t bl)
{
    // Three pixels take 4 bytes a row at 8 bits, 8 at 16 bits and 12 at 24 or 32 bits, padding
    // included.
    const int width = 3, height = 2, row = (width * bits / 8 + 3) & ~3;
    Bytes b = BmpHeaders(width, height, bits, 3, 0, std::size_t(row) * height + 12);
    // The three masks stand between the info header and the pixels, so the pixel offset moves from
    // the 54 that BmpHeaders wrote to 66.
    Le32(b, 10, 54 + 12);
    for (std::uint32_t mask : {r, g, bl})
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(mask >> (8 * i)));
    for (int i = 0; i < row * height; ++i)
        b.push_back(std::uint8_t(i * 37));
    return b;
}

// ---- PCX ----

Bytes PcxHeader(int bits, int planes, int width, int height, int lineBytes)
{
    Bytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = std::uint8_t(bits);
    // The PCX window includes its last column and row, so a width of 9 is stored as xmax 8, with
    // xmin and ymin left at 0. Sizes from 1 to 65536 fit the two bytes.
    Le16(b, 8, std::uint32_t(width - 1));
    Le16(b, 10, std::uint32_t(height - 1));
    Le16(b, 12, 72), Le16(b, 14, 72);
    for (int i = 0; i < 48; ++i)
        b[16 + i] = std::uint8_t(i * 5);
    b[65] = std::uint8_t(planes);
    Le16(b, 66, std::uint32_t(lineBytes));
    Le16(b, 68, 1);
    return b;
}

Bytes Pcx8(int width, int height)
{
    // A PCX line takes an even number of bytes, so a width of 9 gives 10, and the loop below runs
    // over the padded width too.
    Bytes b = PcxHeader(8, 1, width, height, (width + 1) & ~1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < ((width + 1) & ~1); ++x) {
            if ((x + y) % 3 == 0)
                b.push_back(0xc2);  // a run of two
            b.push_back(std::uint8_t(0xc0 | (x * 7 + y)));
            b.push_back(0);
        }
    // The palette is the last 769 bytes: this marker, then 256 colours of three bytes.
    // HostilePcxFiles finds the marker by counting back from the end, so nothing may follow the
    // palette.
    b.push_back(12);
    for (int i = 0; i < 768; ++i)
        b.push_back(std::uint8_t(i));
    return b;
}

// ---- PNG ----

std::uint32_t Crc(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // CRC-32 one bit at a time, low bit first. 0u - (c & 1) is all ones when the bit shifted
        // out is 1 and zero otherwise, so the polynomial is applied only in the first case.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    const std::size_t at = png.size();
    png.resize(at + 8);
    // The length counts the data alone, not the type or the check. The type must have at least
    // four characters, as the copy below takes exactly four.
    Be32(png, at, std::uint32_t(data.size()));
    std::copy(type, type + 4, png.begin() + at + 4);
    png.insert(png.end(), data.begin(), data.end());
    png.resize(png.size() + 4);
    // The check covers the type and the data but not the length, hence the start at + 4 and the
    // size + 4. data() is read after the resize, which may have moved the buffer.
    Be32(png, png.size() - 4, Crc(png.data() + at + 4, data.size() + 4));
}

// Rows in stored (uncompressed) deflate blocks, so that the generator needs no compressor.
Bytes ZlibStored(const Bytes& raw)
{
    Bytes z{0x78, 0x01};
    std::size_t at = 0;
    // The body runs once even for empty input, since a deflate stream needs a final block.
    do {
        // A stored block has a 16-bit length, so longer input is split into blocks of at most
        // 65535 bytes.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        // A whole byte holds the block header, as the length of a stored block starts on a byte
        // boundary: 1 marks the last block, 0 says that another follows. The length comes next
        // with its complement, so 48 bytes give 01 30 00 cf ff.
        z.push_back(at + n == raw.size() ? 1 : 0);
        Append(z, {int(n & 0xff), int(n >> 8), int(~n & 0xff), int((~n >> 8) & 0xff)});
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, without the block headers. Both sums stay below 65521, so b
    // fits the upper 16 bits and a the lower ones.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw)
        a = (a + v) % 65521, b = (b + a) % 65521;
    z.resize(z.size() + 4);
    Be32(z, z.size() - 4, b << 16 | a);
    return z;
}

Bytes PngIhdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0)
{
    // Bytes 10 and 11, the compression and filter methods, stay 0, which is what PNG defines for
    // them.
    Bytes h(13, 0);
    Be32(h, 0, width);
    Be32(h, 4, height);
    h[8] = std::uint8_t(depth), h[9] = std::uint8_t(colourType), h[12] = std::uint8_t(interlace);
    return h;
}

Bytes Png(const Bytes& ihdr, const Bytes& idat, bool palette = false)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(png, "IHDR", ihdr);
    // PLTE has to come before IDAT. It holds three colours, so indices 0 to 2 are valid and 3
    // upwards are not.
    if (palette)
        Chunk(png, "PLTE", Bytes{0, 0, 0, 255, 255, 255, 9, 99, 199});
    Chunk(png, "IDAT", idat);
    Chunk(png, "IEND", {});
    return png;
}

Bytes RgbRows(int width, int height, int filter)
{
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte and takes 1 + 3 * width bytes: 48 for 5 x 3. The
        // samples are not filtered to match, so a reader undoing filter 1 gets other values than
        // these, but still a whole picture.
        raw.push_back(std::uint8_t(filter));
        for (int x = 0; x < width * 3; ++x)
            raw.push_back(std::uint8_t(x * 11 + y * 3));
    }
    return raw;
}

}  // namespace

std::vector<HostileFile> HostileBmpFiles()
{
    std::vector<HostileFile> out;
    const Bytes valid = Bmp8(7, 5);
    AddValidAndDamaged(out, "8-bit", valid,
                       {{"file size", 2, 4}, {"bits offset", 10, 4}, {"header size", 14, 4}, {"width", 18, 4},
                        {"height", 22, 4}, {"planes", 26, 2}, {"bit count", 28, 2}, {"compression", 30, 4},
                        {"image size", 34, 4}, {"colours used", 46, 4}, {"important", 50, 4}});
    Bytes marker = valid;
    marker[1] = 'A';
    out.push_back({"wrong marker BA", marker});
    // A core (12-byte) header claiming the giant 16-bit sizes.
    Bytes core{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 0xff, 0x7f, 0xff, 0x7f, 1, 0, 24, 0};
    out.push_back({"core header 32767 x 32767, no rows", core});
    core[18] = core[20] = 0;
    out.push_back({"core header 0 x 0", core});

    // Run-length pictures: runs past the line's and the picture's end, deltas beyond it, giant
    // claims in a few bytes, and no end marker.
    const struct {
        const char* name;
        int bits, width, height;
        // A count above 0 repeats the next byte: 255, 3 asks for 255 pixels in a line of 4. After
        // a 0, another 0 ends the line, 1 ends the picture, 2 moves by the next two bytes, and 3
        // or more announces that many literal pixels. The lists' storage lives only as long as the
        // table, so none of them may be kept beyond this function.
        std::initializer_list<int> data;
    } rle[] = {
        {"RLE8 run past the line", 8, 4, 2, {255, 3, 255, 4, 0, 1}},
        {"RLE8 literal past the picture", 8, 4, 2, {0, 0, 0, 0, 0, 255, 1, 2, 3}},
        {"RLE8 delta past the picture", 8, 4, 2, {0, 2, 200, 200, 5, 5, 0, 1}},
        {"RLE8 lines past the top", 8, 4, 2, {0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 1}},
        {"RLE8 without an end", 8, 4, 2, {2, 3}},
        {"RLE8 literal cut short", 8, 4, 2, {0, 4, 1}},
        {"RLE4 run past the line", 4, 3, 3, {255, 0x12, 0, 0, 255, 0x34, 0, 1}},
        {"RLE4 odd literal past the line", 4, 3, 1, {0, 9, 0x12, 0x34, 0x56, 0x78, 0x9a, 0, 1}},
        {"RLE8 32767 x 32767 in a few bytes", 8, 32767, 32767, {0, 1}},
        {"RLE4 32767 x 32767 in a few bytes", 4, 32767, 32767, {0, 1}},
        {"RLE8 16384 x 16395 in a few bytes", 8, 16384, 16395, {255, 1, 0, 1}},
        {"RLE8 top-down", 8, 4, -2, {4, 1, 0, 1}},
        {"RLE8 negative width", 8, -4, 2, {4, 1, 0, 1}},
    };
    for (const auto& r : rle) {
        Bytes file = BmpRle(r.bits, r.width, r.height, r.data);
        out.push_back({r.name, file});
        // Cutting is left to the small pictures. Only the width is tested, so the top-down one
        // with height -2 is cut as well, while the one with width -4 is not.
        if (r.width > 0 && r.width < 100)
            AddTruncations(out, r.name, file);
    }
    // Bit-field masks: none, overlapping, not contiguous, all bits, beyond the pixel's bits.
    const struct {
        int bits;
        std::uint32_t r, g, b;
    } masks[] = {
        {16, 0, 0, 0},          {16, 0xf800, 0x07e0, 0x001f}, {16, 0xffff, 0xffff, 0xffff}, {16, 0x5555, 0xaaaa, 0x0f0f},
        {16, 0xff0000, 0xff00, 0xff}, {32, 0xffffffff, 0, 0}, {32, 0xff0000, 0xff00, 0xff}, {32, 0x80000001, 0x7e, 0x1},
        {24, 0xff0000, 0xff00, 0xff}, {8, 0xe0, 0x1c, 0x03},
    };
    for (const auto& m : masks) {
        // BmpBitfields adds complete rows for each depth, so the masks are what is odd here,
        // together with 8 and 24 bits, for which BMP defines no masks.
        const Bytes file = BmpBitfields(m.bits, m.r, m.g, m.b);
        out.push_back({"bit fields " + std::to_string(m.bits) + " bits masks " + std::to_string(m.r) + "/" +
                           std::to_string(m.g) + "/" + std::to_string(m.b),
                       file});
    }
    // Uncompressed giant sizes whose rows are not in the file.
    for (auto [w, h] : {std::pair{32767, 32767}, std::pair{1, 32767}, std::pair{32767, 1}, std::pair{65536, 65536}}) {
        // Only width and height change, so the file is still 158 bytes and its size fields still
        // describe 7 x 5. For 65536 x 65536 the product is 2^32, which wraps to 0 in 32 bits.
        Bytes b = valid;
        Le32(b, 18, std::uint32_t(w));
        Le32(b, 22, std::uint32_t(h));
        out.push_back({"8-bit " + std::to_string(w) + " x " + std::to_string(h) + " in " +
                           std::to_string(b.size()) + " bytes",
                       b});
    }
    return out;
}

std::vector<HostileFile> HostilePatternFiles()
{
    // 16 x 16 in 4 bits: one 8-byte row a line, each pattern tile a colour of its own.
    Bytes valid = BmpHeaders(16, 16, 4, 0, 16, 8 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; x += 2) {
            // Rows are stored from the bottom up, so y < 8 is the lower half: its tiles get
            // colours 2 and 4, the upper ones 1 and 3. Each tile at the left has one pixel of
            // colour 0 at x = 2; for y = 3 that byte is 0x02 and its neighbours are 0x22.
            const int tile = 1 + (x / 8) * 2 + (y < 8 ? 1 : 0), dot = x == 2 && y % 8 == 3 ? 0 : tile;
            valid.push_back(std::uint8_t(dot << 4 | tile));
        }
    std::vector<HostileFile> out;
    AddValidAndDamaged(out, "16 x 16", valid,
                       {{"file size", 2, 4}, {"bits offset", 10, 4}, {"header size", 14, 4}, {"width", 18, 4},
                        {"height", 22, 4}, {"bit count", 28, 2}, {"compression", 30, 4}, {"colours used", 46, 4}});
    for (auto [w, h] : {std::pair{8, 8}, std::pair{1, 1}, std::pair{16, 8}, std::pair{8, 16}, std::pair{17, 16},
                        std::pair{16, -16}, std::pair{300, 200}}) {
        // Two pixels share a byte and rows are padded to four: a width of 17 gives 24 / 8 * 4 = 12
        // bytes. The row count uses the height without its sign, so 16 x -16 gets its full data.
        Bytes b = BmpHeaders(w, h, 4, 0, 16, std::size_t((w + 7) / 8 * 4) * std::size_t(h < 0 ? -h : h));
        b.resize(b.size() + std::size_t((w + 7) / 8 * 4) * std::size_t(h < 0 ? -h : h), 0x12);
        out.push_back({std::to_string(w) + " x " + std::to_string(h), b});
    }
    Bytes marker = valid;
    marker[0] = 'P', marker[1] = 'A';
    out.push_back({"wrong marker PA", marker});
    out.push_back({"a PCX file", Pcx8(16, 16)});
    out.push_back({"RLE4 32767 x 32767 in a few bytes", BmpRle(4, 32767, 32767, {0, 1})});
    // As long as the valid pattern file, 54 + 64 + 128 = 246 bytes, so its length alone does not
    // tell it apart.
    out.push_back({"text", Bytes(246, 'x')});
    return out;
}

std::vector<HostileFile> HostilePcxFiles()
{
    std::vector<HostileFile> out;
    const Bytes valid = Pcx8(9, 4);
    AddValidAndDamaged(out, "8-bit", valid,
                       {{"manufacturer", 0, 1}, {"version", 1, 1}, {"encoding", 2, 1}, {"bits", 3, 1}, {"xmin", 4, 2},
                        {"ymin", 6, 2}, {"xmax", 8, 2}, {"ymax", 10, 2}, {"planes", 65, 1}, {"line bytes", 66, 2},
                        {"palette info", 68, 2}});
    Bytes noMarker = valid;
    noMarker[noMarker.size() - 769] = 11;  // the 256-colour palette's marker
    out.push_back({"palette marker 11", noMarker});
    // Runs across the line's and the picture's end, and a run count with nothing after it.
    Bytes runs = PcxHeader(8, 1, 4, 2, 4);
    // The low six bits of a byte from 0xc0 up are a run count, so 0xff is 63. Three such runs give
    // 189 bytes for a picture of 4 x 2.
    Append(runs, {0xff, 1, 0xff, 2, 0xff, 3});
    out.push_back({"runs of 63 past every line", runs});
    Bytes dangling = PcxHeader(8, 1, 4, 2, 4);
    Append(dangling, {0xc5});
    out.push_back({"a run count at the end", dangling});
    // Every layout's header with giant sizes over a few bytes of data.
    for (auto [bits, planes] : {std::pair{1, 1}, std::pair{1, 4}, std::pair{2, 1}, std::pair{4, 1}, std::pair{8, 1},
                                std::pair{8, 3}, std::pair{8, 4}, std::pair{1, 3}, std::pair{4, 4}, std::pair{16, 1}}) {
        // The claimed line of 65534 bytes is the largest even number that its 16-bit field can
        // hold.
        Bytes giant = PcxHeader(bits, planes, 65535, 65535, 0xfffe);
        Append(giant, {0xff, 0x55, 0xc1, 0});
        out.push_back({"giant " + std::to_string(bits) + " bits x " + std::to_string(planes) + " planes", giant});
        Bytes small = PcxHeader(bits, planes, 5, 3, 3);
        // A run of nine, a literal and a count without its value. With one plane the nine bytes
        // fill all three lines of 3; with more planes the data ends early. At 8 bits a line of 3
        // bytes is also too short for the 5 pixels claimed.
        Append(small, {0xc9, 0xaa, 0x12, 0xff});
        out.push_back({"short " + std::to_string(bits) + " bits x " + std::to_string(planes) + " planes", small});
    }
    Bytes inverted = PcxHeader(8, 1, 4, 2, 4);
    Le16(inverted, 4, 10), Le16(inverted, 8, 2);  // xmin beyond xmax
    out.push_back({"xmin beyond xmax", inverted});
    return out;
}

std::vector<HostileFile> HostilePngFiles()
{
    std::vector<HostileFile> out;
    const Bytes valid = Png(PngIhdr(5, 3, 8, 2), ZlibStored(RgbRows(5, 3, 1)));
    out.push_back({"valid RGB", valid});
    AddTruncations(out, "RGB", valid);
    Bytes signature = valid;
    signature[1] = 'Q';
    out.push_back({"wrong signature", signature});
    Bytes crc = valid;
    // The signature takes 8 bytes and the header chunk's length, type and data another 8 + 13, so
    // its check starts at 29.
    crc[29] ^= 1;  // the header's check
    out.push_back({"wrong header check", crc});
    // The header's fields, with a good check so that the reader looks at them.
    const struct {
        const char* name;
        std::uint32_t width, height;
        int depth, colourType, interlace;
    } headers[] = {
        {"zero width", 0, 3, 8, 2, 0},          {"zero height", 5, 0, 8, 2, 0},
        {"width 2^31", 0x80000000u, 3, 8, 2, 0}, {"32767 x 32767", 32767, 32767, 8, 2, 0},
        {"1000000 x 1", 1000000, 1, 8, 2, 0},   {"depth 3", 5, 3, 3, 2, 0},
        {"depth 16 palette", 5, 3, 16, 3, 0},   {"colour type 5", 5, 3, 8, 5, 0},
        {"interlace 2", 5, 3, 8, 2, 2},         {"interlaced", 5, 3, 8, 2, 1},
        {"16-bit RGBA", 5, 3, 16, 6, 0},        {"palette without PLTE", 5, 3, 8, 3, 0},
        {"65535 x 65535", 65535, 65535, 1, 0, 1},
    };
    // The same 48 bytes of 5 x 3 RGB rows go with every header, so larger sizes and deeper pixels
    // also run out of data.
    for (const auto& h : headers)
        out.push_back({h.name, Png(PngIhdr(h.width, h.height, h.depth, h.colourType, h.interlace),
                                   ZlibStored(RgbRows(5, 3, 0)))});
    // Rows with filters that do not exist, too few and too many rows, a palette index beyond it.
    out.push_back({"filter 7", Png(PngIhdr(5, 3, 8, 2), ZlibStored(RgbRows(5, 3, 7)))});
    // Three rows, 48 bytes, where 30 rows need 480.
    out.push_back({"rows missing", Png(PngIhdr(5, 30, 8, 2), ZlibStored(RgbRows(5, 3, 4)))});
    // Nine rows, 144 bytes, where one row needs 16.
    out.push_back({"rows over", Png(PngIhdr(5, 1, 8, 2), ZlibStored(RgbRows(5, 9, 2)))});
    // The first 0 is the filter byte. Indices 0, 1 and 2 use up the three-colour palette, and 250
    // lies beyond it.
    out.push_back({"palette index beyond", Png(PngIhdr(4, 1, 8, 3), ZlibStored(Bytes{0, 0, 1, 2, 250}), true)});
    Bytes giantChunk = valid;
    // The header chunk ends at 8 + 25 = 33, where the length of IDAT begins. The value is just
    // under 2^31 - 1, the largest length PNG allows.
    Be32(giantChunk, 33, 0x7ffffff0u);  // the image data's length
    out.push_back({"image data length 2^31", giantChunk});
    // Chunk still computes a matching check, so only the zlib stream inside is wrong.
    Bytes notZlib = Png(PngIhdr(5, 3, 8, 2), Bytes{0xff, 0xff, 0xff, 0xff});
    out.push_back({"image data not zlib", notZlib});
    return out;
}

std::vector<HostileFile> HostileProfileTexts()
{
    const char* const texts[] = {
        "[Dravelin 1.1\r",
        "[Dravelin 1.1]\rZoomed=0\r",
        "[[[[\n]]]]\n=\n==\n[]\n=x\n",
        "Zoomed=1\n[Dravelin 1.1]",
        "[Dravelin 1.1]\nZoomed\nZoomed=\n Zoomed = 2 \n",
        "\xef\xbb\xbf[Dravelin 1.1]\r\nZoomed=0\r\n",
        "[Dravelin 1.1]\n;Zoomed=5\nZOOMED=3\nzoomed=4\n",
        "[ Dravelin 1.1 ]\n[dravelin 1.1]\nZoomed=7\n",
        "\n\n\r\r\n\r",
    };
    std::vector<HostileFile> out;
    // The length is taken up to the first NUL, so a text with NULs inside cannot go in this table
    // and is built from a byte list below.
    for (const char* t : texts)
        out.push_back({std::string("text ") + t, Bytes(t, t + std::char_traits<char>::length(t))});
    Bytes nul{'[', 'D', 0, ']', '\n', 'k', 0, '=', 'v', 0, '\n'};
    out.push_back({"NULs", nul});
    out.push_back({"a line of 1 MB", Bytes(1 << 20, 'x')});
    out.push_back({"100000 headers", Bytes()});
    // Adds to the entry already in the list, four bytes a header and 400000 in all. The names run
    // from [a] to [z] and then repeat.
    for (int i = 0; i < 100000; ++i)
        Append(out.back().bytes, {'[', 'a' + i % 26, ']', '\n'});
    return out;
}

std::uint64_t ClaimedPixels(int fileType, const Bytes& b)
{
    // Negates in unsigned arithmetic, so 0x80000000 gives 2^31 without overflow. Two such sizes
    // multiply to 2^62, which still fits 64 bits.
    auto abs32 = [](std::uint32_t v) { return std::uint64_t(v & 0x80000000u ? 0u - v : v); };
    switch (fileType) {
    case 0:  // BMP
        // A header size of 12 means the core header, with two unsigned 16-bit sizes instead of two
        // signed 32-bit ones. The 26 bytes tested for reach to the end of the longer layout's
        // height.
        if (b.size() >= 26 && Le32At(b, 14) == 12)
            return std::uint64_t(b[18] | b[19] << 8) * (b[20] | b[21] << 8);
        return b.size() >= 26 ? abs32(Le32At(b, 18)) * abs32(Le32At(b, 22)) : 0;
    case 1:  // PCX: the window from (xmin, ymin) to (xmax, ymax)
        if (b.size() < 12)
            return 0;
        // Both ends of the window count, hence the + 1: xmin 0 and xmax 8 make 9. With xmin 10 and
        // xmax 2 the sum is -7, which is raised to 0 so that it does not turn into a giant
        // unsigned number.
        return std::uint64_t(std::max(0, (b[8] | b[9] << 8) - (b[4] | b[5] << 8) + 1)) *
               std::uint64_t(std::max(0, (b[10] | b[11] << 8) - (b[6] | b[7] << 8) + 1));
    default:  // PNG
        if (b.size() < 24)
            return 0;
        // Each size is made a 32-bit unsigned value before it is widened; from a negative int,
        // 0x80000000 would be extended to a huge 64-bit number.
        return std::uint64_t(std::uint32_t(b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19])) *
               std::uint32_t(b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23]);
    }
}

}  // namespace dvtest
