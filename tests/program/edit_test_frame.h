// The view test frame made ready for editing: true colour, a brush for every colour index, the
// panels' settings as the program starts, an image painted from a picture, and the user's hand
// over it in image pixels. Pictures use the colour keys of the program's pixel maps: '#' black,
// 'W' white, 'R' red, 'B' blue, 'G' lime ... (the index of a key in kColorKeys is its colour index).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

#include "gdi/display.h"
#include "view_test_frame.h"
#include "views/edit.h"

namespace edittest {

using Rows = std::vector<std::string>;
constexpr char kColorKeys[] = "#rgybmc-+RGYBMCW";

inline int ColorIndex(char key)
{
    for (int i = 0; kColorKeys[i]; ++i)
        if (kColorKeys[i] == key)
            return i;
    return -1;
}

// A bitmap's pixels as rows of colour keys, '?' for any other colour.
inline Rows BitmapArt(HBITMAP bitmap, int x0, int y0, int w, int h)
{
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, bitmap);
    Rows rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row(static_cast<size_t>(w), '?');
        for (int x = x0; x < x0 + w; ++x)
            for (int i = 0; kColorKeys[i]; ++i)
                if (GetPixel(dc, x, y) == ColorTbl[i])
                    row[static_cast<size_t>(x - x0)] = kColorKeys[i];
        rows.push_back(row);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return rows;
}

inline void PaintBitmapArt(HBITMAP bitmap, const Rows& rows)
{
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            SetPixel(dc, x, y, ColorTbl[ColorIndex(rows[y][x])]);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// A picture of one key, w x h.
inline Rows Plain(int w, int h, char key = 'W') { return Rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), key)); }

class EditFrame : public viewtest::ViewFrame {
protected:
    void SetUp() override
    {
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        ViewFrame::SetUp();
        for (int i = 0; i < ColorTblSz; ++i)
            BrushTbl[i] = CreateSolidBrush(ColorTbl[i]);
        SetModeButton(IDM_OUTLINE);
        SetPenSzDisp(1);
        SetPenStyleDisp(IDM_SOLID);
        SetCurrColor(0, 0);   // black
        SetCurrColor(1, 15);  // white
        SetOptButton(IDM_LOCKAUTOSCROLL, 0);
        FreeOutlineBM();
        PolyTblSz = 0;
        PolyClosed = 0;
    }
    void TearDown() override
    {
        if (hMain)
            DestroyWindow(hMain);
        Pump();
        for (HBRUSH& brush : BrushTbl) {
            DeleteObject(brush);
            brush = nullptr;
        }
        ViewFrame::TearDown();
        gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    }

public:  // the user's hands, for the tables of cases too
    // A new image painted from the picture, with its one view maximised, at a zoom index.
    int OpenArt(const Rows& rows, int zoomIndex = 0)
    {
        HBITMAP bitmap = MakeScreenBM(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        PaintBitmapArt(bitmap, rows);
        if (!InitBmpInfo(bitmap, "/p/art.bmp", 0))
            return -1;
        Pump();
        const int view = ViewTblSz - 1;
        Zoom(view, zoomIndex, false);
        return view;
    }
    tagVIEWINFO* View(int view = 0) { return &ViewTbl[view]; }
    tagBMPINFO* Image(int view = 0) { return ImageOfView(View(view)); }
    HWND Wnd(int view = 0) { return GetViewWnd(View(view)); }
    Rows Working(int view = 0) { return BitmapArt(Image(view)->hWorking, 0, 0, Image(view)->width, Image(view)->height); }
    Rows Committed(int view = 0)
    {
        return BitmapArt(Image(view)->hCommitted, 0, 0, Image(view)->width, Image(view)->height);
    }
    int Phase(int view = 0) { return EditPhase(Image(view)); }
    bool RolledOver(int view = 0) { return (Image(view)->flags & kRollOver) != 0; }
    bool Altered(int view = 0) { return (Image(view)->flags & kAltered) != 0; }

    // The screen point over the middle of an image pixel (or its top-left screen pixel).
    POINT At(int x, int y, int view = 0, bool corner = false)
    {
        const tagVIEWINFO* v = View(view);
        const int p = GetPelSz(v);
        POINT pt{(x - v->scrollX) * p + (corner ? 0 : p / 2), (y - v->scrollY) * p + (corner ? 0 : p / 2)};
        ClientToScreen(GetViewWnd(v), &pt);
        return pt;
    }
    void MoveOver(int x, int y, int view = 0) { const POINT p = At(x, y, view); MoveTo(p.x, p.y); }
    void PressAt(int x, int y, backend::MouseButton button = backend::MouseButton::Left, int view = 0)
    {
        const POINT p = At(x, y, view);
        MoveTo(p.x, p.y);
        Press(p.x, p.y, button);
    }
    void ReleaseAt(int x, int y, backend::MouseButton button = backend::MouseButton::Left, int view = 0)
    {
        const POINT p = At(x, y, view);
        MoveTo(p.x, p.y);
        Release(p.x, p.y, button);
    }
    // Presses over one image pixel, moves over each of the others and releases over the last.
    void DragThrough(std::vector<POINT> points, backend::MouseButton button = backend::MouseButton::Left, int view = 0)
    {
        PressAt(points[0].x, points[0].y, button, view);
        for (size_t i = 1; i < points.size(); ++i)
            MoveOver(points[i].x, points[i].y, view);
        ReleaseAt(points.back().x, points.back().y, button, view);
    }
    void Drag(POINT from, POINT to, backend::MouseButton button = backend::MouseButton::Left, int view = 0)
    {
        DragThrough({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, button, view);
    }
    void ClickAt(int x, int y, backend::MouseButton button = backend::MouseButton::Left, int view = 0)
    {
        PressAt(x, y, button, view);
        ReleaseAt(x, y, button, view);
    }
    // A mode as the Mode menu chooses it: the view accepts and sets the panel.
    void Choose(UINT mode, int view = 0)
    {
        SendMessage(Wnd(view), WM_COMMAND, mode, 0);
        Pump();
    }
    void Enter(int view = 0) { SendMessage(Wnd(view), WM_CHAR, '\r', 0); Pump(); }
    void Esc(int view = 0) { SendMessage(Wnd(view), WM_CHAR, 0x1B, 0); Pump(); }
};

}  // namespace edittest
