/*
 * Compresses page pictures row by row with zlib and wraps the results in a PDF. Each page object
 * owns a deflate stream: the constructor opens it, addRows feeds it, finish writes its tail and
 * closes it, with the output gathering in compressed_. AssemblePdf then copies those bytes
 * unchanged into image objects, so finish has to succeed on a page before it is assembled.
 * Document records where each object starts, since the cross-reference table at the end needs
 * those byte offsets.
 */
#include "gdi/pdf_writer.h"

#include <charconv>
#include <cstdio>
#include <zlib.h>

namespace gdi {

// Lives on the heap because zlib's internal state points back to its z_stream: moving a page moves
// only the pointer, and the z_stream keeps its address.
struct PdfPageImage::Stream {
    z_stream z{};
    bool open = false;
    bool failed = false;
    std::vector<unsigned char> row;
};

PdfPageImage::PdfPageImage(int width, int height, const PdfPagePlace& place)
    : width_(width), height_(height), place_(place), stream_(std::make_unique<Stream>())
{
    stream_->open = deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) == Z_OK;
    stream_->failed = !stream_->open;
    stream_->row.resize(static_cast<std::size_t>(width) * (place.gray ? 1 : 3));
}

PdfPageImage::~PdfPageImage()
{
    // Still open only if finish did not get to close the stream; a moved-from page has no stream
    // at all.
    if (stream_ && stream_->open)
        deflateEnd(&stream_->z);
}

PdfPageImage::PdfPageImage(PdfPageImage&&) noexcept = default;
PdfPageImage& PdfPageImage::operator=(PdfPageImage&&) noexcept = default;

namespace {

// Deflates `size` bytes (or, with finish, the rest) onto out; false on a zlib failure.
bool Deflate(z_stream& z, const unsigned char* data, std::size_t size, bool finish, std::string& out)
{
    z.next_in = const_cast<unsigned char*>(data);
    z.avail_in = static_cast<uInt>(size);
    unsigned char chunk[16384];
    // Each pass drains up to 16 KB of output. Without finish, the loop ends once the input is
    // consumed and the chunk is not full, as a full chunk may mean more output is waiting.
    for (;;) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int r = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (r == Z_STREAM_ERROR)
            return false;
        out.append(reinterpret_cast<const char*>(chunk), sizeof chunk - z.avail_out);
        if (finish ? r == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0)
            return true;
    }
}

}  // namespace

bool PdfPageImage::addRows(const gfx::Surface& rows, int count)
{
    Stream& s = *stream_;
    if (s.failed || !s.open)
        return false;
    const bool gray = place_.gray;
    for (int y = 0; y < count && y < rows.height(); ++y) {
        const std::uint32_t* in = rows.row32(y);
        unsigned char* out = s.row.data();
        for (int x = 0; x < width_; ++x) {
            // Columns beyond the surface's width become white, so each row fed to deflate has
            // exactly the image's width.
            const std::uint32_t p = x < rows.width() ? in[x] : 0xFFFFFF;
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 1000 and the 500 rounds to nearest: white stays 255, pure red
            // gives 76745 / 1000 = 76.
            if (gray) {
                *out++ = static_cast<unsigned char>((r * 299 + g * 587 + b * 114 + 500) / 1000);
            } else {
                *out++ = static_cast<unsigned char>(r);
                *out++ = static_cast<unsigned char>(g);
                *out++ = static_cast<unsigned char>(b);
            }
        }
        // A failure is remembered, so later addRows and finish calls return false without touching
        // the stream.
        if (!Deflate(s.z, s.row.data(), s.row.size(), false, compressed_))
            return !(s.failed = true);
    }
    return true;
}

bool PdfPageImage::finish()
{
    Stream& s = *stream_;
    if (s.failed || !s.open)
        return false;
    // No new input here: Z_FINISH flushes what zlib still holds and writes the stream's end. A
    // second finish returns false, because open is cleared below.
    s.failed = !Deflate(s.z, nullptr, 0, true, compressed_);
    deflateEnd(&s.z);
    s.open = false;
    return !s.failed;
}

namespace {

// Numbers are written without the locale's help: "612", "8.5", "-0.25".
std::string Number(double v)
{
    char text[32];
    // Four fixed decimals, then trailing zeros go: 8.5 becomes "8.5000", then "8.5". A tiny
    // negative such as -0.00001 ends as "-0" and is written as "0", as is a number too long for
    // the buffer.
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
    std::string s(text, ec == std::errc() ? end : text);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s == "-0" || s.empty() ? "0" : s;
}

// A PDF literal string: the bytes, with \, ( and ) escaped and control bytes as octal.
std::string Literal(const std::string& text)
{
    std::string out = "(";
    for (unsigned char c : text) {
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char octal[8];
            // Three digits keep a digit that follows in the text from being read as part of the
            // escape: a newline is \012.
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + ")";
}

class Document {
public:
    // Starts object n (objects are numbered from 1 in the order they are written).
    void begin()
    {
        // The text starts with the file header, so its size is the object's byte offset in the
        // file.
        offsets_.push_back(text_.size());
        text_ += std::to_string(offsets_.size()) + " 0 obj\n";
    }
    void end() { text_ += "endobj\n"; }
    std::string& text() { return text_; }
    std::string close(int root, int info)
    {
        const std::size_t xref = text_.size();
        // Entry 0 heads the free list, hence the count plus one: a one-page document has 6 objects
        // and 7 entries.
        text_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets_) {
            char entry[24];
            // Entries have a fixed length of 20 bytes, the space before the newline included.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            text_ += entry;
        }
        text_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) +
                 " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // Moves the text out, so close comes last.
        return std::move(text_);
    }

private:
    std::string text_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets_;
};

}  // namespace

std::string AssemblePdf(const std::vector<PdfPageImage>& pages, const std::string& title)
{
    // Objects: 1 catalog, 2 page tree, 3 information, then per page: page, contents, image.
    Document doc;
    const int count = static_cast<int>(pages.size());
    // The page tree names pages before they are written, so the numbers are computed: page 0 takes
    // objects 4 to 6, page 1 takes 7 to 9. The order of writing below must match.
    auto pageObject = [](int i) { return 4 + 3 * i; };
    doc.begin();
    doc.text() += "<< /Type /Catalog /Pages 2 0 R >>\n";
    doc.end();
    doc.begin();
    doc.text() += "<< /Type /Pages /Count " + std::to_string(count) + " /Kids [";
    for (int i = 0; i < count; ++i)
        doc.text() += (i ? " " : "") + std::to_string(pageObject(i)) + " 0 R";
    doc.text() += "] >>\n";
    doc.end();
    doc.begin();
    doc.text() += "<< /Title " + Literal(title) + " /Producer (Dravelin) >>\n";
    doc.end();
    for (int i = 0; i < count; ++i) {
        const PdfPageImage& page = pages[static_cast<std::size_t>(i)];
        const PdfPagePlace& place = page.place();
        const double w = page.width() * 72.0 / place.resolution, h = page.height() * 72.0 / place.resolution;
        // PDF measures y upwards from the paper's bottom: on paper 792 points high, a picture 720
        // high placed 36 from the top gets y = 36.
        const double x = place.left, y = place.paperHeight - place.top - h;
        // An image fills the unit square, so the matrix scales it to w by h and shifts its lower
        // left corner to x, y.
        const std::string contents = "q " + Number(w) + " 0 0 " + Number(h) + " " + Number(x) + " " + Number(y) +
                                     " cm /Page Do Q\n";
        doc.begin();
        doc.text() += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(place.paperWidth) + " " +
                      Number(place.paperHeight) + "] /Resources << /XObject << /Page " +
                      std::to_string(pageObject(i) + 2) + " 0 R >> >> /Contents " + std::to_string(pageObject(i) + 1) +
                      " 0 R >>\n";
        doc.end();
        doc.begin();
        doc.text() += "<< /Length " + std::to_string(contents.size()) + " >>\nstream\n" + contents + "endstream\n";
        doc.end();
        doc.begin();
        doc.text() += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(page.width()) + " /Height " +
                      std::to_string(page.height()) + " /ColorSpace " + (place.gray ? "/DeviceGray" : "/DeviceRGB") +
                      " /BitsPerComponent 8 /Filter /FlateDecode /Length " + std::to_string(page.compressed().size()) +
                      " >>\nstream\n";
        doc.text() += page.compressed();
        // The newline before endstream is not part of the data and is not counted in /Length.
        doc.text() += "\nendstream\n";
        doc.end();
    }
    return doc.close(1, 3);
}

}  // namespace gdi
