// Editing an image in its views: the one edit in progress, the table of the nine modes that the
// mouse layer dispatches through, and the helpers the modes share. The layout of the editing
// files is in the README's Contributing section.
#pragma once

#include "views/bmpwnd.h"
#include "views/outline.h"

// ---- the edit phase (bits 0-2 of the image's flag word) ----
enum {
    kPhaseIdle = 0,      // nothing in progress (drawn pixels may still be pending)
    kPhaseTracking = 1,  // a button is held, or a polygon is being built: each move updates the edit
    kPhasePending = 2,   // a shape, selection or text is placed; its handles can be dragged
    kPhaseMoving = 3,    // a floating outline is being dragged
};
inline int EditPhase(const tagBMPINFO* bmp) { return bmp->flags & kEditPhaseMask; }
// An edit beginning or ending is something for Undo to drop, or no longer: the Edit menu says
// so at once, even when no pixel changed (an outline lifted and not moved).
inline void SetEditPhase(tagBMPINFO* bmp, int phase)
{
    const bool wasPending = EditPhase(bmp) != kPhaseIdle;
    bmp->flags = static_cast<WORD>((bmp->flags & ~kEditPhaseMask) | (phase & kEditPhaseMask));
    if (wasPending != (EditPhase(bmp) != kPhaseIdle))
        RefreshUndoMenu();
}
inline BOOL InsideImage(const tagBMPINFO* bmp, POINT p)
{
    return p.x >= 0 && p.y >= 0 && p.x < bmp->width && p.y < bmp->height;
}
inline BOOL SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// ---- the one edit in progress (edit_mouse.cpp) ----
extern signed char ActiveHandle;  // what phase 1 moves: 0 the from point, 1 the to point, a polygon vertex; -1 none
extern BYTE InsideOutline;        // the pointer is inside the floating outline
extern POINT GrabOffset;          // grab point minus the outline's from point while it is dragged
extern BYTE SpaceButton;          // the Space key stands for the held left button
extern BYTE CursorClipped;        // the pointer is confined to the visible image
extern HWND EditWnd;              // the window whose press captured the mouse

// ---- the phase routines, dispatched by mode through ModeTbl (edit_modes.cpp) ----
void BeginPhase1(tagVIEWINFO* view, POINT point);  // press in phase 0
void Phase1Proc(tagVIEWINFO* view, POINT point);   // move in phase 1
void EndPhase1(tagVIEWINFO* view, POINT point);    // release in phase 1
void Phase2Proc(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor);  // move in phase 2
void BeginPhase3(tagVIEWINFO* view, POINT point);  // press in phase 2
void Phase3Proc(tagVIEWINFO* view, POINT point);   // move in phase 3
void EndPhase3(tagVIEWINFO* view, POINT point);    // release in phase 3

using PhaseProc = void (*)(tagVIEWINFO* view, POINT point);
using HoverProc = void (*)(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor);

// When Reject has something to undo in a mode.
enum tagREJECTWHEN : BYTE { kRejectWhenEditing, kRejectWhenRolledOver, kRejectAlways };

// One row per mode, Outline to Circle (commands 401-409). A null step does nothing.
struct tagMODEINFO {
    UINT mode;
    int cursor;        // over the image in phases 0 and 1; 0: the outline modes choose (OutlineCursor)
    BYTE rightButton;  // the right button works too
    PhaseProc press;   // BeginPhase1
    PhaseProc track;   // Phase1Proc
    PhaseProc release; // EndPhase1
    HoverProc hover;   // Phase2Proc, and the press in phase 2 first, at its own point
    PhaseProc grab;    // BeginPhase3
    PhaseProc drag;    // Phase3Proc
    PhaseProc drop;    // EndPhase3
    PhaseProc over;    // every move over the image, before the phase's step (the erase square)
    BYTE outlineAccept;        // Accept commits by the phase and frees the outline, not by the roll-over flag
    tagREJECTWHEN rejectWhen;
    void (*beforeReject)(tagBMPINFO* bmp);              // undoes what the committed bitmap holds of the edit
    void (*redraw)(tagVIEWINFO* view, UINT command);    // a pen or colour command while the edit is pending
};
const tagMODEINFO& ModeInfo(UINT mode);
const tagMODEINFO& CurrModeInfo();  // of GetModeButton()

// ---- the mouse (edit_mouse.cpp) ----
LRESULT PressMouse(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam);
// A press with Shift and Ctrl on the 256-colour display: the button's (0 left, 1 right) solid
// colour becomes the palette colour nearest to the image's pixel at the point.
void AutoSet256Color(tagVIEWINFO* view, POINT point, int button);
LRESULT MoveMouse(HWND hwnd, tagVIEWINFO* view, LPARAM lParam);
LRESULT ReleaseMouse(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam);
BOOL MouseKey(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM key, LPARAM lParam);  // FALSE: not Space or an arrow
// Something outside the view ends its drag (a menu, a modal loop, the window's end): the
// capture, the confinement, the auto-scroll timer and Space's button go. With `finish` a drag
// in progress ends as if released where it last was; an open polygon stays open.
void EndMouseCapture(HWND hwnd, BOOL finish);
// Takes the mouse again for an open polygon, confined as a press would.
void CaptureAgain(tagVIEWINFO* view);
// A view's window is destroyed: its drag ends unfinished and its Erase square goes unseen.
void EditWindowClosing(HWND hwnd);
// The last view of an image closes: the image's edit (the floating outline, a polygon) goes too.
void EditImageClosing(int bmpIdx);

RECT ScreenRectOf(HWND hwnd, RECT client);  // a client rectangle in screen coordinates

// ---- auto-scroll (edit_autoscroll.cpp) ----
BOOL SetAutoScroll(HWND hwnd, tagVIEWINFO* view, POINT client);  // nonzero while auto-scrolling
void StopAutoScroll();
void AutoScrollTick(HWND hwnd);

// ---- the XOR marks over a view: the outline's dotted frame and the Erase square (edit_marks.cpp) ----
extern HWND EraseCsrWnd;   // the window showing the erase square, 0 when none
extern RECT EraseCsrRect;  // that window's client area on the screen
extern POINT EraseCsrPos;  // image point at the square's centre
extern BYTE EraseCsrHalf;  // half its side, image pixels
void xorDashRect(HDC dc, const RECT& rect);
void xorOutlineRect(tagVIEWINFO* view, HDC dc);  // dc 0: the displayed window's
// The frame is shown in every view of the current image, or in none: taken off before its
// corners move and put on again after, in the outline modes while an edit is in progress.
void ShowOutlineFrames();
void HideOutlineFrames();
void CalcEraseCsrRect(const tagVIEWINFO* view, RECT* rect);
void xorEraseCsr(HDC dc, tagVIEWINFO* view);
void MoveEraseCsr(HWND hwnd, tagVIEWINFO* view, POINT point);  // the square to the point, in this window
void HideEraseCsr();
BOOL RemoveEraseCsr();  // idle work: the square goes once the pointer left its view; FALSE when it stays
// What a view shows in XOR, drawn again after its pixels were repainted: over the whole view
// (a paint DC clips itself), or only inside `area` (client pixels).
void DrawEditMarks(HDC dc, tagVIEWINFO* view, const RECT* area);
// Before a view's contents move or change under its marks.
void HideViewMarks(tagVIEWINFO* view);
void ShowViewMarks(tagVIEWINFO* view);
// A window or image going away takes its marks along unseen.
void ForgetOutlineFrames();
void ForgetEraseCsr(HWND hwnd);

// ---- drawing into an image (edit_draw.cpp) ----
// A CreateScreenDC context on a bitmap; CloseImageDC deselects it and deletes the context.
HDC OpenImageDC(HBITMAP bitmap);
void CloseImageDC(HDC dc);
RECT ImageRect(const tagBMPINFO* bmp);  // the whole image
RECT ClipToImage(const tagBMPINFO* bmp, RECT rect);
// Sets the monochrome mask's pixels to 1 where the rectangle of `bitmap`, selected in `from`, has
// exactly the colour, 0 elsewhere, whatever the bitmap's format.
void MaskOfColor(HDC mask, HDC from, HBITMAP bitmap, int x, int y, int width, int height, COLORREF color);
// Repaints a changed rectangle of the image (exclusive right and bottom) in the view at once
// and queues it for the image's other views.
void RepaintImageRect(tagVIEWINFO* view, const RECT& rect);

// ---- the working bitmap against the committed one (edit_accept.cpp) ----
void RollOverBM(tagBMPINFO* bmp, BOOL toWorking);  // the whole bitmap, either way
// Where the working bitmap may differ from the committed one is remembered, so that a drag step
// restores only what the step before it drew.
void MarkWorkingChanged(const tagBMPINFO* bmp, const RECT& rect);
RECT RestoreWorking(tagBMPINFO* bmp);  // back to the committed bitmap; the rectangle it restored
void BmpAltered(tagBMPINFO* bmp);
void SetRollOverFlag(int flag);  // of the current image
// Accept without touching the mouse: a press that starts a new shape commits the last one.
void CommitEdits(tagVIEWINFO* view);
void RejectEdits(tagVIEWINFO* view);
BOOL AcceptOrRejectKey(tagVIEWINFO* view, WPARAM ch);  // Enter accepts, Esc rejects; FALSE for other characters

// ---- the modes' own steps ----
// Outline and Text (mode_outline.cpp, mode_text.cpp)
void OutlineBegin(tagVIEWINFO* view, POINT point);
void OutlineTrack(tagVIEWINFO* view, POINT point);
void OutlineLift(tagVIEWINFO* view, POINT point);
void OutlineHover(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor);
void OutlineGrab(tagVIEWINFO* view, POINT point);
void OutlineDrag(tagVIEWINFO* view, POINT point);
void OutlineDrop(tagVIEWINFO* view, POINT point);
void PutBackLifted(tagBMPINFO* bmp);
void RecolourOutline(tagVIEWINFO* view, UINT command);
HCURSOR OutlineCursor(const tagVIEWINFO* view, POINT point);
BOOL PointInOutline(const tagBMPINFO* bmp, POINT point);
// A new bitmap of the text typed in the text window (text_bitmap.cpp), or 0 after a message (or
// none without a text window).
HBITMAP GetTextBM();
void TextBegin(tagVIEWINFO* view, POINT point);
void PlaceText(tagVIEWINFO* view, POINT point, HBITMAP text);  // the text's bitmap, or 0 for none
void TextGrab(tagVIEWINFO* view, POINT point);
void RecolourText(tagVIEWINFO* view, UINT command);
// Draw and Erase (mode_freehand.cpp)
void DrawBegin(tagVIEWINFO* view, POINT point);
void DrawPixel(tagVIEWINFO* view, POINT point);
void EraseBegin(tagVIEWINFO* view, POINT point);
void EraseSquare(tagVIEWINFO* view, POINT point);
void FreehandEnd(tagVIEWINFO* view, POINT point);
void EraseOver(tagVIEWINFO* view, POINT point);
void EraseRedraw(tagVIEWINFO* view, UINT command);
void DeleteEraseBM();  // when a view goes
// Paint (mode_paint.cpp)
void PaintBegin(tagVIEWINFO* view, POINT point);
// Line, Box and Circle, and the handles of a pending shape (mode_shapes.cpp)
extern BYTE ForceRedraw;  // set only while a pending shape is drawn again in place
void ShapeBegin(tagVIEWINFO* view, POINT point);
void ShapeTrack(tagVIEWINFO* view, POINT point);
void ShapeRelease(tagVIEWINFO* view, POINT point);
void HandleHover(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor);
void HandleGrab(tagVIEWINFO* view, POINT point);
void RedrawShape(tagVIEWINFO* view, UINT command);
void IncLineEndPoint(POINT start, POINT* end);
// The pen of a shape: `color` -1 draws nothing (a black null pen); the line style applies to
// one-pixel pens only, wider ones draw inside the shape's bounds.
HPEN MakeShapePen(int color, int width, BOOL guide);
// The rectangle a shape drawn between these corners with a pen of this width can touch.
RECT ShapeBounds(const tagBMPINFO* bmp, POINT a, POINT b, int penWidth);
// Irregular (mode_irregular.cpp)
constexpr int PolyTblMax = 64;
extern POINT PolyTbl[PolyTblMax];
extern BYTE PolyTblSz;
extern BYTE PolyClosed;
void PolyBegin(tagVIEWINFO* view, POINT point);
void PolyTrack(tagVIEWINFO* view, POINT point);
void PolyRelease(tagVIEWINFO* view, POINT point);
void PolyDrop(tagBMPINFO* bmp);
BOOL PolygonOpen();  // a polygon is being built in Irregular mode
void SetIrregFromTo(tagVIEWINFO* view);
