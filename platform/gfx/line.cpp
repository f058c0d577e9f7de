/*
 * Turns paths into sets of row spans and paints them through a raster operation, so that a pixel
 * the path crosses twice is held once. A Stroke takes moveTo, lineTo and plot calls until covered
 * or paint closes it; finished_ is not reset, so path calls must come first. Thin pens sort single
 * pixels into on_ or gaps_ by dash phase, while wide pens gather path pixels into runs, runs into
 * chunks and chunks into on_. Closing takes on_ away from gaps_, and PaintSpans then cuts the
 * spans by the clip rectangles.
 */
#include "gfx/line.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gfx {

namespace {

constexpr int kCopyPen = 13;
constexpr int kNop = 11;
constexpr int kMaxPenWidth = 65535;

using Wide = __int128;

Wide FloorDiv(Wide a, Wide b)  // b > 0
{
    Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// The pixels of the line a -> b (b itself only when withEnd) that fall inside the inclusive box
// [lo, hi], in order, as fn(index, x, y); the pixels outside are the same Bresenham steps the
// whole line would take, so clipping never moves a pixel. Returns the pixel count of the line.
template <typename Fn>
long long WalkLine(Point a, Point b, bool withEnd, Point lo, Point hi, Fn&& fn)
{
    long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    long long dmaj = xMajor ? std::llabs(dx) : std::llabs(dy);
    long long dmin = xMajor ? std::llabs(dy) : std::llabs(dx);
    int smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Ties go one way in octants 1, 2, 4, 7 and the other in 3, 5, 6, 8, so that a line and
    // its reverse take the same pixels.
    int bias = xMajor ? (dy <= 0 ? 1 : 0) : (dx < 0 ? 1 : 0);
    long long count = withEnd ? dmaj + 1 : dmaj;
    if (count == 0)
        return 0;
    if (dmaj == 0) {
        if (a.x >= lo.x && a.x <= hi.x && a.y >= lo.y && a.y <= hi.y)
            fn(0, a.x, a.y);
        return count;
    }
    long long majStart = xMajor ? a.x : a.y, minStart = xMajor ? a.y : a.x;
    long long majLo = xMajor ? lo.x : lo.y, majHi = xMajor ? hi.x : hi.y;
    long long minLo = xMajor ? lo.y : lo.x, minHi = xMajor ? hi.y : hi.x;

    // Index range on the major axis.
    long long i0 = 0, i1 = count - 1;
    if (smaj > 0)
        i0 = std::max(i0, majLo - majStart), i1 = std::min(i1, majHi - majStart);
    else
        i0 = std::max(i0, majStart - majHi), i1 = std::min(i1, majStart - majLo);
    // Minor offset m(i) = floor((2 i dmin + dmaj - 1 + bias) / (2 dmaj)) must lie in [kLo, kHi].
    long long kLo = smin > 0 ? minLo - minStart : minStart - minHi;
    long long kHi = smin > 0 ? minHi - minStart : minStart - minLo;
    // With no minor movement the offset is 0 for the whole line, so it passes or fails the box as
    // one; the divisions below would have a zero divisor.
    if (dmin == 0) {
        if (kLo > 0 || kHi < 0)
            return count;
    } else {
        // Solves m(i) for i: first is the smallest index with m(i) >= kLo, last the largest with
        // m(i) <= kHi. For (0, 0) to (5, 2), with dmaj 5, dmin 2 and bias 0, a box holding only
        // row 1 gives first = ceil(6 / 4) = 2 and last = ceil(16 / 4) - 1 = 3. The products can
        // pass 64 bits, hence Wide.
        Wide twoMaj = Wide(2) * dmaj, twoMin = Wide(2) * dmin;
        Wide first = CeilDiv(twoMaj * kLo - dmaj + 1 - bias, twoMin);
        Wide last = CeilDiv(twoMaj * (Wide(kHi) + 1) - dmaj + 1 - bias, twoMin) - 1;
        // Compared as Wide before the cast, because the index may not fit a long long; one beyond
        // the line becomes an empty range instead.
        if (first > i0)
            i0 = first > i1 ? i1 + 1 : static_cast<long long>(first);
        if (last < i1)
            i1 = last < i0 ? i0 - 1 : static_cast<long long>(last);
    }
    if (i0 > i1)
        return count;

    // Sets the error term to what the whole line would have at i0, which keeps clipped pixels in
    // place. In the example above, i0 = 2 gives n = 12, m = 1 and r = 2. dmin never exceeds dmaj,
    // so one subtraction a step is enough to hold r below 2 * dmaj.
    Wide n = Wide(2) * i0 * dmin + dmaj - 1 + bias;
    long long m = static_cast<long long>(FloorDiv(n, Wide(2) * dmaj));
    long long r = static_cast<long long>(n - Wide(2) * dmaj * m);
    long long maj = majStart + smaj * i0, minor = minStart + smin * m;
    for (long long i = i0; i <= i1; ++i) {
        if (xMajor)
            fn(i, static_cast<int>(maj), static_cast<int>(minor));
        else
            fn(i, static_cast<int>(minor), static_cast<int>(maj));
        maj += smaj;
        r += 2 * dmin;
        if (r >= 2 * dmaj)
            r -= 2 * dmaj, minor += smin;
    }
    return count;
}

// Spells the on and off runs out as bits, one for each step: Dot becomes mask 7 with period 6. The
// longest period here is 24, so the shift stays inside 32 bits. A solid pen gets period 0, which
// callers must test before taking a remainder.
std::uint32_t DashMask(PenDash dash, int& period)
{
    static constexpr int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                         kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    std::span<const int> runs;
    switch (dash) {
    case PenDash::Solid: period = 0; return 0;
    case PenDash::Dash: runs = kDash; break;
    case PenDash::Dot: runs = kDot; break;
    case PenDash::DashDot: runs = kDashDot; break;
    case PenDash::DashDotDot: runs = kDashDotDot; break;
    }
    std::uint32_t mask = 0;
    period = 0;
    for (std::size_t k = 0; k < runs.size(); ++k)
        for (int j = 0; j < runs[k]; ++j, ++period)
            if (k % 2 == 0)
                mask |= 1u << period;
    return mask;
}

}  // namespace

// ---- SpanSet ----

void SpanSet::add(int y, int x0, int x1)
{
    if (x1 <= x0)
        return;
    if (!raw_.empty()) {
        Span& last = raw_.back();
        if (last.y == y && x0 <= last.x1 && x1 >= last.x0) {  // touches the last one: grow it
            last.x0 = std::min(last.x0, x0);
            last.x1 = std::max(last.x1, x1);
            return;
        }
        if (y < last.y || (y == last.y && x0 < last.x0))
            sorted_ = false;
    }
    raw_.push_back({y, x0, x1});
    if (raw_.size() >= compactAt_) {  // a long scribble over few pixels stays small
        normalize();
        // The next limit is at least twice what survived, so 3000 remaining spans allow growth to
        // 6000 and the sort does not run again on every add.
        compactAt_ = std::max<std::size_t>(4096, raw_.size() * 2);
    }
}

// Merges in place: out never passes i, so no span is overwritten before it is read. Spans that
// only touch are joined too.
void SpanSet::normalize()
{
    if (!sorted_)
        std::sort(raw_.begin(), raw_.end(),
                  [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    sorted_ = true;
    std::size_t out = 0;
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        if (out > 0 && raw_[out - 1].y == raw_[i].y && raw_[i].x0 <= raw_[out - 1].x1)
            raw_[out - 1].x1 = std::max(raw_[out - 1].x1, raw_[i].x1);
        else
            raw_[out++] = raw_[i];
    }
    raw_.resize(out);
}

const std::vector<Span>& SpanSet::spans()
{
    normalize();
    return raw_;
}

// Walks both lists together. j only moves forward, but k starts again from j for each span, since
// one cut may reach into several. Cutting [3, 5) and [8, 12) from [0, 10) leaves [0, 3) and [5,
// 8). other gets normalised on the way, so it cannot be const.
void SpanSet::subtract(SpanSet& other)
{
    normalize();
    const std::vector<Span>& cut = other.spans();
    std::vector<Span> result;
    result.reserve(raw_.size());
    std::size_t j = 0;
    for (Span s : raw_) {
        while (j < cut.size() && (cut[j].y < s.y || (cut[j].y == s.y && cut[j].x1 <= s.x0)))
            ++j;
        for (std::size_t k = j; k < cut.size() && cut[k].y == s.y && cut[k].x0 < s.x1; ++k) {
            if (cut[k].x0 > s.x0)
                result.push_back({s.y, s.x0, cut[k].x0});
            s.x0 = std::max(s.x0, cut[k].x1);
        }
        if (s.x1 > s.x0)
            result.push_back(s);
    }
    raw_ = std::move(result);
}

Rect SpanSet::bounds()
{
    normalize();
    Rect r;
    for (const Span& s : raw_)
        r = r.united({s.x0, s.y, s.x1, s.y + 1});
    return r;
}

// ---- painting ----

void PaintSpan(Surface& surface, int y, int x0, int x1, const SpanPaint& paint)
{
    const Pattern& pat = *paint.pattern;
    int rop = paint.rop2;
    if (x1 <= x0 || rop == kNop)
        return;
    if (pat.uniform && rop == kCopyPen) {
        surface.fillSpan(y, x0, x1, pat.px[0]);
        return;
    }
    std::uint32_t mask = surface.mask();
    // The & 7 also works before the origin: a difference of -1 picks pattern row 7.
    const std::uint32_t* prow = &pat.px[((y - paint.origin.y) & 7) * 8];
    int ox = paint.origin.x;
    auto apply = [&](auto* row) {
        using T = std::remove_reference_t<decltype(*row)>;
        if (rop == kCopyPen) {
            for (int x = x0; x < x1; ++x)
                row[x] = static_cast<T>(prow[(x - ox) & 7] & mask);
        } else {
            for (int x = x0; x < x1; ++x)
                row[x] = static_cast<T>(Rop2(rop, prow[(x - ox) & 7], row[x], mask));
        }
    };
    if (surface.format() == PixelFormat::TrueColor)
        apply(surface.row32(y));
    else
        apply(surface.row(y));
}

Rect PaintSpans(const Canvas& canvas, const std::vector<Span>& spans, const SpanPaint& paint)
{
    Rect written;
    if (!canvas.surface)
        return written;
    for (const Span& s : spans)
        for (const Rect& c : canvas.clip) {
            if (s.y < c.top || s.y >= c.bottom)
                continue;
            int x0 = std::max(s.x0, c.left), x1 = std::min(s.x1, c.right);
            if (x0 >= x1)
                continue;
            PaintSpan(*canvas.surface, s.y, x0, x1, paint);
            written = written.united({x0, s.y, x1, s.y + 1});
        }
    return written;
}

Rect ClipBounds(const Canvas& canvas)
{
    Rect r;
    if (canvas.surface)
        for (const Rect& c : canvas.clip)
            r = r.united(c);
    return r;
}

// ---- Stroke ----

Stroke::Stroke(const Pen& pen, const Rect& area)
    : pen_(pen), width_(std::clamp(pen.width, 1, kMaxPenWidth)), area_(area)
{
    if (width_ == 1) {
        dashMask_ = DashMask(pen.dash, dashPeriod_);
        return;
    }
    // A disc of diameter w: pixel centres within (w/2)^2 - w/4 of the centre, in doubled units
    // (that gives the 3-pixel pen a plus shape and larger pens round ends). An even disc sits
    // with its centre at the corner left of and above the path pixel.
    int w = width_;
    int c = w % 2 == 0 ? 1 : 0;
    long long limit = static_cast<long long>(w) * w - w;
    int rows = w;
    discTop_ = c ? -w / 2 : -(w / 2);
    discLo_.resize(rows);
    discHi_.resize(rows);
    for (int d = 0; d < rows; ++d) {
        // For w = 3, c is 0 and limit 6. The top row has dy2 = -2 and room 2, so x2 is 1, cut to 0
        // for parity: one pixel. The middle row has room 6, x2 = 2 and half = 1: three pixels. For
        // w = 2 both rows span -1 to 0, a 2 x 2 square.
        long long dy2 = 2LL * (discTop_ + d) + c;
        long long room = limit - dy2 * dy2;
        long long x2 = static_cast<long long>(std::sqrt(static_cast<double>(std::max(room, 0LL))));
        while (x2 * x2 > room) --x2;
        while ((x2 + 1) * (x2 + 1) <= room) ++x2;
        if ((x2 - c) % 2 != 0)  // the largest offset of the disc's parity
            --x2;
        if (x2 < c)
            x2 = c;  // every row keeps its centre pixel(s)
        int half = static_cast<int>((x2 - c) / 2);
        discLo_[d] = c ? -half - 1 : -half;
        discHi_[d] = half;
    }
}

// Flushing keeps a new subpath out of the old chunk even when it starts right beside it. step_ is
// left alone, so the dash phase carries over the jump.
void Stroke::moveTo(Point p)
{
    if (wide())
        flushChunk();
    current_ = p;
}

void Stroke::lineTo(Point p)
{
    if (wide()) {
        // The disc reaches less than width_ from its path pixel, so pixels beyond this margin
        // cannot touch area_. The corner shared by two lines is stamped twice, but falls into the
        // same run and changes nothing.
        Point lo{area_.left - width_, area_.top - width_}, hi{area_.right + width_, area_.bottom + width_};
        WalkLine(current_, p, true, lo, hi, [&](long long, int x, int y) { stampPoint(x, y); });
        current_ = p;
        return;
    }
    Point lo{area_.left, area_.top}, hi{area_.right - 1, area_.bottom - 1};
    // i counts from the true start of the line, so pixels cut off by the clip still use up dash
    // steps. p is left to the next line, so a corner takes one step and not two.
    long long count = WalkLine(current_, p, false, lo, hi, [&](long long i, int x, int y) {
        bool on = dashPeriod_ == 0 || ((dashMask_ >> ((step_ + i) % dashPeriod_)) & 1);
        if (on)
            on_.add(y, x, x + 1);
        else if (pen_.opaqueGaps)
            gaps_.add(y, x, x + 1);
    });
    if (dashPeriod_)
        step_ = (step_ + count) % dashPeriod_;
    current_ = p;
}

void Stroke::plot(Point p)
{
    current_ = p;
    if (wide()) {
        Rect reach{area_.left - width_, area_.top - width_, area_.right + width_, area_.bottom + width_};
        if (reach.contains(p.x, p.y))
            stampPoint(p.x, p.y);
        return;
    }
    // The phase moves on before the area test, so hidden curve pixels use up dash steps as well.
    bool on = dashPeriod_ == 0 || ((dashMask_ >> step_) & 1);
    if (dashPeriod_)
        step_ = (step_ + 1) % dashPeriod_;
    if (!area_.contains(p.x, p.y))
        return;
    if (on)
        on_.add(p.y, p.x, p.x + 1);
    else if (pen_.opaqueGaps)
        gaps_.add(p.y, p.x, p.x + 1);
}

// Wide pens: consecutive path pixels on one row form a run; a run stamps the disc once for its
// whole length, and a chunk of runs that keeps going one way vertically covers one interval
// per row, so the work is a row per disc row and run rather than per pixel.
void Stroke::stampPoint(int x, int y)
{
    // A skipped stretch or a vertical turn closes the chunk. The two arms of a V share rows, and a
    // single interval per row would fill the space between them.
    if (haveRun_ || chunkBottom_ >= chunkTop_) {
        bool adjacent = std::abs(x - last_.x) <= 1 && std::abs(y - last_.y) <= 1;
        int dir = (y > last_.y) - (y < last_.y);
        if (!adjacent || (dir != 0 && chunkDir_ != 0 && dir != chunkDir_)) {
            flushChunk();
        } else if (dir != 0) {
            flushRun();
            chunkDir_ = dir;
        }
    }
    if (!haveRun_) {
        haveRun_ = true;
        runY_ = y;
        runX0_ = runX1_ = x;
    } else {
        runX0_ = std::min(runX0_, x);
        runX1_ = std::max(runX1_, x);
    }
    last_ = {x, y};
}

void Stroke::flushRun()
{
    if (!haveRun_)
        return;
    haveRun_ = false;
    if (rowLo_.empty() && !area_.empty()) {
        rowLo_.assign(area_.height(), INT_MAX);
        rowHi_.assign(area_.height(), INT_MIN);
    }
    // Keeps only the disc rows inside area_, as the row tables have no entry for others. With
    // area_.top 0, runY_ 0 and width 3, discTop_ is -1 and d starts at 1.
    int d0 = std::max(0, area_.top - (runY_ + discTop_));
    int d1 = std::min(width_, area_.bottom - (runY_ + discTop_));
    for (int d = d0; d < d1; ++d) {
        int idx = runY_ + discTop_ + d - area_.top;
        rowLo_[idx] = std::min(rowLo_[idx], runX0_ + discLo_[d]);
        rowHi_[idx] = std::max(rowHi_[idx], runX1_ + discHi_[d]);
    }
    if (d0 < d1) {
        int top = runY_ + discTop_ + d0 - area_.top, bottom = runY_ + discTop_ + d1 - 1 - area_.top;
        if (chunkBottom_ < chunkTop_)
            chunkTop_ = top, chunkBottom_ = bottom;
        else
            chunkTop_ = std::min(chunkTop_, top), chunkBottom_ = std::max(chunkBottom_, bottom);
    }
}

void Stroke::flushChunk()
{
    flushRun();
    // Only the rows this chunk touched are written out and reset, so the tables serve the next
    // chunk without a full clear.
    for (int idx = chunkTop_; idx <= chunkBottom_; ++idx) {
        int lo = std::max(rowLo_[idx], area_.left), hi = std::min(rowHi_[idx], area_.right - 1);
        if (lo <= hi)
            on_.add(area_.top + idx, lo, hi + 1);
        rowLo_[idx] = INT_MAX;
        rowHi_[idx] = INT_MIN;
    }
    chunkTop_ = 0;
    chunkBottom_ = -1;
    chunkDir_ = 0;
}

void Stroke::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (wide())
        flushChunk();
    // A gap pixel that another part of the path inks counts as ink; without the subtraction paint
    // would write it twice, once in each colour.
    on_.normalize();
    gaps_.subtract(on_);
}

SpanSet Stroke::covered()
{
    finish();
    SpanSet all = on_;
    for (const Span& s : gaps_.spans())
        all.add(s.y, s.x0, s.x1);
    all.normalize();
    return all;
}

Rect Stroke::paint(const Canvas& canvas)
{
    finish();
    Pattern ink = Pattern::Solid(pen_.pixel);
    Rect written = PaintSpans(canvas, on_.spans(), {&ink, {}, pen_.rop2});
    if (!gaps_.empty()) {
        Pattern back = Pattern::Solid(pen_.background);
        written = written.united(PaintSpans(canvas, gaps_.spans(), {&back, {}, pen_.rop2}));
    }
    return written;
}

// A line of zero length draws nothing with a thin pen, which leaves out the end point, while a
// wide pen stamps one disc.
Rect DrawLine(const Canvas& canvas, const Pen& pen, Point from, Point to)
{
    Stroke stroke(pen, ClipBounds(canvas));
    stroke.moveTo(from);
    stroke.lineTo(to);
    return stroke.paint(canvas);
}

// One Stroke for all points lets dashes run on through corners and merges shared pixels. A single
// point draws nothing at any width, since no lineTo follows.
Rect DrawPolyline(const Canvas& canvas, const Pen& pen, std::span<const Point> points)
{
    if (points.empty())
        return {};
    Stroke stroke(pen, ClipBounds(canvas));
    stroke.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        stroke.lineTo(points[i]);
    return stroke.paint(canvas);
}

}  // namespace gfx
