// The colour panels down the left of the frame (the frame creates them from CtrlTbl), and the
// raised and sunken buttons and frames that every panel of the frame draws.
#pragma once

#include <windows.h>

LRESULT CALLBACK USERCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DITHCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CLEARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SOLIDCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- buttons and frames ----
// A picture's top-left w x h pixels combined with the DC at (x, y); nothing for no picture.
void BlitPicture(HDC dc, int x, int y, int w, int h, HBITMAP picture, DWORD rop);
// One-shot: the next PaintSunken draws in its pressed colours (black, silver, grey corners)
// and clears the flag.
extern BYTE SunkenSpecial;
// A one-pixel sunken frame around x .. x + w - 1, y .. y + h - 1.
void PaintSunken(HDC dc, int x, int y, int w, int h);
// A panel's sunken outer frame and the black lines of its grid of 24-pixel cells.
void PaintBtnGrid(HDC dc, int columns, int rows);
// A 23 x 23 button in grid cell (column, row), or at (0, 0) of a child button when column < 0;
// its 19 x 19 picture is copied, or drawn through its mask (white where the face shows).
void PaintBtn(HDC dc, int column, int row, BOOL pressed, HBITMAP picture, HBITMAP mask, BOOL deep);
void PaintBtnViaRect(HDC dc, const RECT* rect, BOOL pressed, HBITMAP picture, HBITMAP mask, BOOL deep);
