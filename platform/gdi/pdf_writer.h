// PDF documents of page pictures: each page is one image at the printer's resolution, compressed
// with Flate as its rows arrive (a page is never held uncompressed), placed on its paper so that
// one dot is 72 / dpi points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace gdi {

struct PdfPagePlace {
    double paperWidth = 0, paperHeight = 0;  // points
    double left = 0, top = 0;                // the picture's top-left corner on the paper, points
    int resolution = 300;                    // dots per inch
    bool gray = false;                       // DeviceGray instead of DeviceRGB
};

class PdfPageImage {
public:
    PdfPageImage(int width, int height, const PdfPagePlace& place);
    ~PdfPageImage();
    PdfPageImage(PdfPageImage&&) noexcept;
    PdfPageImage& operator=(PdfPageImage&&) noexcept;

    // The next rows of a true-colour surface, top first; false once the compressor failed.
    bool addRows(const gfx::Surface& rows, int count);
    bool finish();  // after the last row

    int width() const { return width_; }
    int height() const { return height_; }
    const PdfPagePlace& place() const { return place_; }
    const std::string& compressed() const { return compressed_; }

private:
    struct Stream;
    int width_, height_;
    PdfPagePlace place_;
    std::unique_ptr<Stream> stream_;
    std::string compressed_;
};

// The whole document; title goes into its information dictionary.
std::string AssemblePdf(const std::vector<PdfPageImage>& pages, const std::string& title);

}  // namespace gdi
