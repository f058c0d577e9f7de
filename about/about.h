// The about box's own declarations: the box and its layout (movie.cpp), its painting
// (movie_paint.cpp) and the reveal of the title picture (movie_reveal.cpp).
#pragma once

#include "frame/dravelin.h"

constexpr int kAboutTextField = 101;    // the read-only text with the name and version
constexpr int kNoStartUpBox = 102;      // "Don't Show On Start Up"
constexpr int kMovieMargin = 15;        // the picture's and the text's distance from the edges
constexpr UINT kMovieStartTimer = 99;   // once, 50 ms after the first paint
constexpr UINT kMovieRowTimer = 98;     // every 10 ms: one more row of the picture

BOOL CALLBACK MOVIEPROC(HWND box, UINT msg, WPARAM wParam, LPARAM lParam);
void ResizeMovieWnd(HWND box);
void SetAboutText(HWND field);
void MovieBevel(HDC dc, const RECT* rect, BOOL raised);
void PaintMovieBox(HWND box);

// The reveal: the picture, its mask and the canvas exist only while the box is open.
BOOL MakeMovieBitmaps();  // FALSE, with none of them kept, when one cannot be made
void KillMovieBitmaps();
void ResetMovie();  // as the box opens: nothing revealed, and finished only without pictures
// The first paint places the canvas and starts the reveal; a reveal that cannot start (no
// pictures, no timer) shows the whole picture at once, so that the box can always close.
void StartMovie(HWND box);
void MovieTick(HWND box, UINT timer);
void StopMovie(HWND box);     // the box goes: its timers with it
BOOL MovieFinished();         // the box may close
SIZE GetMovieSize();          // the picture's size (its drawn size while there are no pictures)
POINT GetMovieOrigin();       // where the canvas shows in the box; (0, 0) before its first paint
HBITMAP GetMovieCanvas();
void PaintMovieCanvas(HDC dc);
