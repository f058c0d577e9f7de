// The edit control's record and the functions its files share: the text with "\r\n" line ends,
// the selection, the lines as laid out at the control's width, the scroll position and the caret.
// The text is UTF-8; positions are byte offsets that always fall between whole characters.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/utf8.h"
#include "win/user.h"

namespace user::edit {

constexpr const char* kClassName = "EDIT";
constexpr int kDefaultLimit = 30000;
constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT kCaretBlinkMs = 500;

struct Line {
    int start = 0;   // index of its first character
    int length = 0;  // without the line end
};

struct EditState {
    HWND hwnd = nullptr;
    std::string text;
    int anchor = 0, caret = 0;  // the selection runs between them; the caret is where typing goes
    int limit = kDefaultLimit;
    bool modified = false;
    HFONT font = nullptr;       // null: the system font
    int lineHeight = 16;
    int aveCharWidth = 8;
    int asciiWidths[128] = {};
    mutable std::unordered_map<char32_t, int> otherWidths;  // measured on first need
    kernel::utf8::Typing typing;  // a character's bytes, gathered from WM_CHAR
    char passwordChar = '*';
    RECT format{};              // where the text goes, client coordinates
    bool formatSetByProgram = false;
    std::vector<Line> lines;
    int firstLine = 0;          // the top visible line
    int xOffset = 0;            // pixels scrolled to the left
    bool focused = false;
    bool caretDrawn = false;    // the XOR caret is on the screen now
    bool dragging = false;
    // One level of undo: the text and selection before the last change; typing in a row
    // counts as one change.
    std::string undoText;
    int undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    bool typingRun = false;
    std::vector<int> tabStops;  // pixels from the line's start; empty: every eight average characters
    DWORD scrollBars = 0;       // WS_VSCROLL and WS_HSCROLL as made: the bars come and go with the text
    int depth = 0;              // messages of the control being handled right now
    bool dead = false;          // WM_NCDESTROY came; the record goes with the outermost message
};

EditState* StateOf(HWND hwnd);
inline DWORD StyleOf(const EditState& e) { return static_cast<DWORD>(GetWindowLong(e.hwnd, GWL_STYLE)); }
inline bool IsMultiLine(const EditState& e) { return (StyleOf(e) & ES_MULTILINE) != 0; }
inline int SelMin(const EditState& e) { return e.anchor < e.caret ? e.anchor : e.caret; }
inline int SelMax(const EditState& e) { return e.anchor < e.caret ? e.caret : e.anchor; }

// ---- control_edit_layout.cpp ----
// Measures the font and sets the format rectangle from the client area (unless the program set it).
void MeasureFont(EditState& e);
void ResetFormatRect(EditState& e);
// Splits the text into lines (wrapping multi-line text at the format width unless it scrolls
// horizontally) and keeps the scroll position within them.
void LayOut(EditState& e);
int LineOfChar(const EditState& e, int index);
// The width of part of a line (tabs to the next stop of eight average characters), and the
// character a pixel offset within the line falls nearest to.
int WidthOf(const EditState& e, int lineStart, int from, int to);
int CharAtX(const EditState& e, const Line& line, int x);
// Where a line starts drawing in client coordinates (alignment and horizontal scroll).
int LineLeft(const EditState& e, const Line& line);
int VisibleLineCount(const EditState& e);
int LineTop(const EditState& e, int line);
// The character nearest a client point.
int CharFromPoint(const EditState& e, POINT p);
// The widest line, for the horizontal scroll bar.
int WidestLine(const EditState& e);
// Whether every character shows as the password character.
bool Masked(const EditState& e);

// ---- control_edit_paint.cpp ----
void Paint(EditState& e);
void ShowCaretNow(EditState& e);
void HideCaretNow(EditState& e);
// The caret's blink timer tick.
void BlinkCaret(EditState& e);
void UpdateScrollBars(EditState& e);

}  // namespace user::edit
