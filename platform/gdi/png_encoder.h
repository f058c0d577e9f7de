// A PNG encoder for whole pictures written row after row: RGB or palette indexes of 1, 2, 4 or 8
// bits, filtered and deflated a band of rows at a time, the file's bytes handed to a sink.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/color.h"

namespace gdi {

// Takes the next bytes of the file; false stops the picture.
using PngSink = bool (*)(void* context, const std::uint8_t* data, std::size_t count);

struct PngLayout {
    int width = 0, height = 0;
    int depth = 8;                        // bits per sample: 8 for RGB; 1, 2, 4 or 8 for a palette
    const gfx::Rgb* palette = nullptr;    // null: RGB
    int colours = 0;                      // entries of the palette
};

class PngEncoder {
public:
    PngEncoder(const PngLayout& layout, PngSink sink, void* context);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The row's bytes as the file holds them (RGB triples, or indexes packed high bits first),
    // rowBytes() of them; rows top first. False once anything failed.
    bool addRow(const std::uint8_t* row);
    // The last chunks, after the last row; false when the picture is not whole.
    bool finish();

    std::size_t rowBytes() const { return rowBytes_; }

private:
    bool start();
    void filterRow(const std::uint8_t* row, std::uint8_t* into);
    bool deflateBand();
    bool deflateInput(int flush);
    bool writeIdat();
    bool writeChunk(const char type[4], const std::uint8_t* data, std::size_t count);

    PngLayout layout_;
    PngSink sink_;
    void* context_;
    std::size_t rowBytes_, pixelBytes_;
    bool ok_ = true, rle_ = false;
    int rowsAdded_ = 0;
    int rowFilter_ = 1;  // of RGB rows: the last filter the heuristic picked
    z_stream zip_{};
    bool zipOpen_ = false;
    std::vector<std::uint8_t> previous_, trials_, band_, out_;
    std::size_t bandUsed_ = 0;
};

}  // namespace gdi
