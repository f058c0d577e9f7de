// Lines and pens: Bresenham lines clipped with exact continuation, cosmetic dash styles, wide
// pens with round ends and joins. A shape's pen pixels are gathered as row spans and written
// once each, so that XOR drawing twice restores the picture exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/canvas.h"

namespace gfx {

enum class PenDash : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

struct Pen {
    std::uint32_t pixel = 0;
    int width = 1;                  // below 1 counts as 1; styled pens wider than 1 draw solid
    PenDash dash = PenDash::Solid;
    int rop2 = 13;                  // R2_COPYPEN
    bool opaqueGaps = false;        // gaps take `background` (else they stay untouched)
    std::uint32_t background = 0;
};

// [x0, x1) of row y.
struct Span {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

// A set of pixels kept as row spans; normalize() sorts them and merges overlaps.
class SpanSet {
public:
    void add(int y, int x0, int x1);
    void normalize();
    const std::vector<Span>& spans();  // normalised
    void subtract(SpanSet& other);     // removes other's pixels
    Rect bounds();
    bool empty() const { return raw_.empty(); }

private:
    std::vector<Span> raw_;
    std::size_t compactAt_ = 4096;
    bool sorted_ = true;
};

// What fills a span: a pattern (solid or 8 x 8) through a binary raster operation.
struct SpanPaint {
    const Pattern* pattern = nullptr;
    Point origin;
    int rop2 = 13;
};
// Writes [x0, x1) of row y (the caller clips).
void PaintSpan(Surface& surface, int y, int x0, int x1, const SpanPaint& paint);
// Writes the spans inside the canvas clip; returns the bounds of what was written.
Rect PaintSpans(const Canvas& canvas, const std::vector<Span>& spans, const SpanPaint& paint);

// One shape's pen pixels: a path of lines (and curve points), the dash running on across it.
class Stroke {
public:
    // `area` bounds what may be drawn (the clip's bounding box); points far outside are skipped.
    Stroke(const Pen& pen, const Rect& area);

    void moveTo(Point p);
    // From the current point to p: a one-pixel pen stops short of p, a wide pen includes it.
    void lineTo(Point p);
    // The next pixel of a curve traced pixel by pixel (8-connected to the previous one).
    void plot(Point p);
    // Done with the path: the pixels the pen writes (dashes, and gaps when opaque).
    SpanSet covered();
    // Writes the pen; returns the bounds written.
    Rect paint(const Canvas& canvas);

    bool wide() const { return width_ > 1; }

private:
    void plotThin(int x, int y);
    void stampPoint(int x, int y);
    void flushRun();
    void flushChunk();
    void finish();

    Pen pen_;
    int width_;
    Rect area_;
    Point current_;
    std::uint32_t dashMask_ = 0;  // bit k: step k of the pattern is "on"
    int dashPeriod_ = 0;          // 0 for a solid pen
    long long step_ = 0;
    SpanSet on_;
    SpanSet gaps_;
    bool finished_ = false;

    // Wide pens: the disc's row extents, and the current y-monotone chunk of the path, whose
    // union of discs is one interval per row.
    std::vector<int> discLo_, discHi_;
    int discTop_ = 0;
    std::vector<int> rowLo_, rowHi_;  // indexed by row - area_.top
    int chunkTop_ = 0, chunkBottom_ = -1;
    bool haveRun_ = false;
    int runY_ = 0, runX0_ = 0, runX1_ = 0;
    int chunkDir_ = 0;
    Point last_;
};

// LineTo and Polyline on a canvas; return the bounds written.
Rect DrawLine(const Canvas& canvas, const Pen& pen, Point from, Point to);
Rect DrawPolyline(const Canvas& canvas, const Pen& pen, std::span<const Point> points);

// The bounding box of the canvas clip.
Rect ClipBounds(const Canvas& canvas);

}  // namespace gfx
