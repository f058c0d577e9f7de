// The nine drawing modes as a table: what a press, a move and a release do in each phase, which
// cursor shows, whether the right button works, how Accept and Reject treat the mode and how a
// pending edit takes a new pen or colour. The phase routines only look the mode up.
#include "views/edit.h"

namespace {

// clang-format off
const tagMODEINFO ModeTbl[] = {
//   mode          cursor right press         track         release       hover         grab          drag         drop         over       outline reject                 beforeReject   redraw
    {IDM_OUTLINE,   0,    0,    OutlineBegin, OutlineTrack, OutlineLift,  OutlineHover, OutlineGrab,  OutlineDrag, OutlineDrop, nullptr,   1, kRejectWhenEditing,    PutBackLifted, RecolourOutline},
    {IDM_TEXT,      0,    0,    TextBegin,    nullptr,      nullptr,      OutlineHover, TextGrab,     OutlineDrag, OutlineDrop, nullptr,   1, kRejectWhenEditing,    nullptr,       RecolourText},
    {IDM_DRAW,      407,  1,    DrawBegin,    DrawPixel,    FreehandEnd,  nullptr,      nullptr,      nullptr,     nullptr,     nullptr,   0, kRejectWhenRolledOver, nullptr,       nullptr},
    {IDM_ERASE,     405,  0,    EraseBegin,   EraseSquare,  FreehandEnd,  nullptr,      nullptr,      nullptr,     nullptr,     EraseOver, 0, kRejectWhenRolledOver, nullptr,       EraseRedraw},
    {IDM_PAINT,     401,  1,    PaintBegin,   nullptr,      nullptr,      nullptr,      nullptr,      nullptr,     nullptr,     nullptr,   0, kRejectWhenRolledOver, nullptr,       nullptr},
    {IDM_LINE,      402,  1,    ShapeBegin,   ShapeTrack,   ShapeRelease, HandleHover,  HandleGrab,   nullptr,     nullptr,     nullptr,   0, kRejectAlways,         nullptr,       RedrawShape},
    {IDM_BOX,       402,  0,    ShapeBegin,   ShapeTrack,   ShapeRelease, HandleHover,  HandleGrab,   nullptr,     nullptr,     nullptr,   0, kRejectAlways,         nullptr,       RedrawShape},
    {IDM_IRREGULAR, 402,  0,    PolyBegin,    PolyTrack,    PolyRelease,  HandleHover,  HandleGrab,   nullptr,     nullptr,     nullptr,   0, kRejectWhenEditing,    PolyDrop,      RedrawShape},
    {IDM_CIRCLE,    402,  0,    ShapeBegin,   ShapeTrack,   ShapeRelease, HandleHover,  HandleGrab,   nullptr,     nullptr,     nullptr,   0, kRejectAlways,         nullptr,       RedrawShape},
};
// clang-format on

constexpr int kModeCount = static_cast<int>(sizeof ModeTbl / sizeof ModeTbl[0]);
static_assert(kModeCount == static_cast<int>(IDM_LASTMODE - IDM_FIRSTMODE + 1));

}  // namespace

const tagMODEINFO& ModeInfo(UINT mode)
{
    const int i = static_cast<int>(mode) - static_cast<int>(IDM_FIRSTMODE);
    return ModeTbl[i >= 0 && i < kModeCount ? i : 0];
}

const tagMODEINFO& CurrModeInfo() { return ModeInfo(static_cast<UINT>(GetModeButton())); }

namespace {

// Runs one of the current mode's phase steps, where the mode has it.
void RunStep(PhaseProc tagMODEINFO::*step, tagVIEWINFO* view, POINT point)
{
    if (PhaseProc proc = CurrModeInfo().*step)
        proc(view, point);
}

}  // namespace

void BeginPhase1(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::press, view, point); }
void Phase1Proc(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::track, view, point); }
void EndPhase1(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::release, view, point); }

void Phase2Proc(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor)
{
    if (HoverProc step = CurrModeInfo().hover)
        step(view, point, client, cursor);
}

void BeginPhase3(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::grab, view, point); }
void Phase3Proc(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::drag, view, point); }
void EndPhase3(tagVIEWINFO* view, POINT point) { RunStep(&tagMODEINFO::drop, view, point); }
