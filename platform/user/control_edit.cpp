// The EDIT class: single- and multi-line text the user types, selects with the mouse and the
// keyboard, cuts, copies, pastes and undoes; the program reads and changes it with EM_* messages
// and hears of changes through WM_COMMAND notifications.
#include <algorithm>
#include <cstring>

#include "user/control_edit.h"
#include "user/internal.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace user::edit {

// ---- the clipboard's CF_TEXT ----
static void PutClipText(HWND owner, const std::string& text)
{
    // While another window holds the clipboard open, nothing is copied and its contents stay as
    // they were.
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    // CF_TEXT is zero-terminated text, so the block is one byte longer than the string and takes
    // the terminator along from c_str().
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1))) {
        if (auto* bytes = static_cast<char*>(GlobalLock(mem))) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(mem);
            // From here the block belongs to the clipboard, so this path does not free it; the one
            // that could not lock it still owns it and does.
            SetClipboardData(CF_TEXT, mem);
        } else {
            GlobalFree(mem);
        }
    }
    CloseClipboard();
}

// A busy clipboard, one without CF_TEXT and a block that cannot be locked all give an empty
// string.
static std::string GetClipText(HWND owner)
{
    std::string text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(mem))) {
            text.assign(bytes, strnlen(bytes, GlobalSize(mem)));  // the block need not hold a terminator
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    return text;
}

// Null until Create has stored the state and again after WM_NCDESTROY has cleared it; EditProc
// hands messages in those times to DefWindowProc.
EditState* StateOf(HWND hwnd)
{
    return reinterpret_cast<EditState*>(GetWindowLong(hwnd, 0));
}

// False when the parent destroyed the control while hearing of it: the caller stops there.
static bool Notify(EditState& e, WORD code)
{
    HWND parent = GetParent(e.hwnd);
    if (!parent)
        return true;
    const WORD handle = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(e.hwnd));
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(e.hwnd, GWW_ID)), MAKELPARAM(handle, code));
    // Reading e here is sound even after the window is gone: WM_NCDESTROY only marks it dead, and
    // EditProc keeps the memory until the outermost message returns.
    return !e.dead;
}

static int Length(const EditState& e) { return static_cast<int>(e.text.size()); }

namespace utf8 = kernel::utf8;

// A position never splits a line end or a character.
static int Clamp(const EditState& e, int i)
{
    // The range comes first, since the tests below index the text. In "a\r\nb" position 2 lies
    // between '\r' and '\n' and becomes 1, before the line end.
    i = std::clamp(i, 0, Length(e));
    if (i > 0 && i < Length(e) && e.text[static_cast<std::size_t>(i - 1)] == '\r' &&
        e.text[static_cast<std::size_t>(i)] == '\n')
        --i;
    return static_cast<int>(utf8::StartOf(e.text, static_cast<std::size_t>(i)));
}

// Reads e.lines, so the layout must match the text and the caret already; Refresh calls it after
// LayOut for that reason.
static void ScrollToCaret(EditState& e)
{
    const int n = LineOfChar(e, e.caret);
    const int visible = VisibleLineCount(e);
    if (n < e.firstLine)
        e.firstLine = n;
    else if (n >= e.firstLine + visible)
        e.firstLine = n - visible + 1;
    const DWORD style = StyleOf(e);
    if (!(style & ES_AUTOHSCROLL)) {
        e.xOffset = 0;
        return;
    }
    const Line& line = e.lines[static_cast<std::size_t>(n)];
    const int x = WidthOf(e, line.start, line.start, e.caret);
    const int width = e.format.right - e.format.left;
    // Jumps a quarter of the width past the caret, so that the next few characters need no
    // scrolling. With width 100 and offset 0, a caret at x 120 gives offset 46 and stands at 74;
    // with offset 50, a caret at 30 gives offset 5.
    if (x < e.xOffset)
        e.xOffset = std::max(0, x - width / 4);
    else if (x > e.xOffset + width - 1)
        e.xOffset = x - width + 1 + width / 4;
}

// After any change of text, selection or scroll position: the screen shows it at once.
static void Refresh(EditState& e, bool scrollToCaret)
{
    // The order matters: the caret is hidden before anything moves, the lines are rebuilt before
    // ScrollToCaret looks them up, and the caret returns only after UpdateWindow has painted.
    HideCaretNow(e);
    LayOut(e);
    if (scrollToCaret)
        ScrollToCaret(e);
    UpdateScrollBars(e);
    InvalidateRect(e.hwnd, nullptr, FALSE);
    UpdateWindow(e.hwnd);
    ShowCaretNow(e);
}

// The anchor may lie after the caret; code that needs the two in order asks SelMin and SelMax.
// Ending the typing run makes the next typed character start an undo step of its own.
static void SetSelection(EditState& e, int anchor, int caret, bool scroll = true)
{
    e.anchor = Clamp(e, anchor);
    e.caret = Clamp(e, caret);
    e.typingRun = false;
    Refresh(e, scroll);
}

// Judges the text as laid out, so ReplaceSelection calls LayOut just before. A single line is
// measured against the format width, a multi-line text by its number of lines, and the matching
// auto-scroll style lifts the restriction.
static bool DoesNotFit(EditState& e)
{
    if (!IsMultiLine(e))
        return !(StyleOf(e) & ES_AUTOHSCROLL) &&
               WidthOf(e, 0, 0, Length(e)) > e.format.right - e.format.left;
    return !(StyleOf(e) & ES_AUTOVSCROLL) && static_cast<int>(e.lines.size()) > VisibleLineCount(e);
}

// What typing or pasting puts in: one line for single-line edits, "\r\n" line ends for
// multi-line ones, converted to the style's case.
static std::string Prepare(const EditState& e, std::string s)
{
    if (!IsMultiLine(e)) {
        // Only what precedes the first line end is kept; without one, find_first_of gives npos and
        // substr takes the whole string.
        s = s.substr(0, s.find_first_of("\r\n"));
    } else {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A '\n' with no '\r' before it gets one: "a\nb" becomes "a\r\nb", while an existing
            // "\r\n" passes unchanged.
            if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
                out += '\r';
            out += s[i];
        }
        s = std::move(out);
    }
    const DWORD style = StyleOf(e);
    // With both case styles set, upper case wins.
    if (style & (ES_UPPERCASE | ES_LOWERCASE))
        s = utf8::InCase(s, (style & ES_UPPERCASE) != 0);
    return s;
}

// Replaces the selection. A keystroke that would pass the limit or not fit is refused with a
// beep; pasted text is cut to what fits.
static bool ReplaceSelection(EditState& e, std::string insert, bool typed)
{
    // Prepared before it is measured, because added '\r' bytes count against the limit too.
    insert = Prepare(e, std::move(insert));
    const int from = SelMin(e), to = SelMax(e);
    // The bytes still free once the selection is gone: limit 10, length 8 and 3 selected leave 5.
    // It can be negative, as SetText does not look at the limit.
    const int room = e.limit - (Length(e) - (to - from));
    if (static_cast<int>(insert.size()) > room) {
        if (!Notify(e, EN_MAXTEXT))
            return false;
        if (typed || room <= 0) {
            MessageBeep(0);
            return false;
        }
        insert.resize(utf8::FitBytes(insert, static_cast<std::size_t>(room)));
        // The cut may fall inside a line end: with room for 2 bytes, "a\r\n" becomes "a\r", and
        // the stray '\r' goes as well.
        if (insert.size() && insert.back() == '\r')
            insert.pop_back();
    }
    // Nothing to insert and nothing to delete: no undo step is recorded and the parent hears
    // nothing.
    if (insert.empty() && from == to)
        return false;
    // The whole old text is kept, both to take back an insertion that does not fit and to serve as
    // the undo text.
    const std::string before = e.text;
    const int beforeAnchor = e.anchor, beforeCaret = e.caret;
    e.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
    LayOut(e);
    // Whether the new text fits is known only after a trial layout. The selection and the undo
    // record are still untouched here, so putting the text back and laying it out again restores
    // the former state.
    if (DoesNotFit(e)) {
        e.text = before;
        LayOut(e);
        Notify(e, EN_MAXTEXT);
        MessageBeep(0);
        return false;
    }
    // Within a run of typing only the first keystroke records the undo state. Typing "abc" into an
    // empty control leaves undoText empty, so one Undo removes all three letters.
    if (!(typed && e.typingRun)) {
        e.undoText = before;
        e.undoAnchor = beforeAnchor;
        e.undoCaret = beforeCaret;
        e.canUndo = true;
    }
    e.anchor = e.caret = from + static_cast<int>(insert.size());
    e.typingRun = typed;
    e.modified = true;
    // EN_UPDATE goes out before the new text is painted and EN_CHANGE after it. If the parent
    // destroys the control at the first, there is no window left to repaint.
    if (!Notify(e, EN_UPDATE))
        return true;
    Refresh(e, true);
    Notify(e, EN_CHANGE);
    return true;
}

// Exchanges the current state with the saved one instead of discarding it, so a second Undo brings
// the change back; canUndo stays set for that.
static void Undo(EditState& e)
{
    if (!e.canUndo)
        return;
    std::swap(e.text, e.undoText);
    const int a = e.anchor, c = e.caret;
    // Length now measures the restored text, and the saved positions are held within it.
    e.anchor = std::min(e.undoAnchor, Length(e));
    e.caret = std::min(e.undoCaret, Length(e));
    e.undoAnchor = a;
    e.undoCaret = c;
    e.typingRun = false;
    e.modified = true;
    if (!Notify(e, EN_UPDATE))
        return;
    Refresh(e, true);
    Notify(e, EN_CHANGE);
}

// Starts afresh: the old positions might lie beyond the new text, and the undo record belongs to a
// text that is gone. A null pointer counts as empty text.
static void SetText(EditState& e, const char* text)
{
    e.text = text ? text : "";  // the program's own text is kept as given
    e.anchor = e.caret = 0;
    e.firstLine = 0;
    e.xOffset = 0;
    e.modified = false;
    e.canUndo = false;
    e.typingRun = false;
    if (!Notify(e, EN_UPDATE))
        return;
    Refresh(e, true);
    Notify(e, EN_CHANGE);
}

static bool ReadOnly(const EditState& e) { return (StyleOf(e) & ES_READONLY) != 0; }

// Password text never reaches the clipboard, and an empty selection leaves the clipboard's
// contents alone.
static void Copy(EditState& e)
{
    if (SelMin(e) < SelMax(e) && !(StyleOf(e) & ES_PASSWORD))
        PutClipText(e.hwnd, e.text.substr(static_cast<std::size_t>(SelMin(e)), static_cast<std::size_t>(SelMax(e) - SelMin(e))));
}

static void Cut(EditState& e)
{
    // The password test is needed although Copy makes it too: Copy would merely do nothing, and
    // the text would then be deleted without having been copied.
    if (ReadOnly(e) || (StyleOf(e) & ES_PASSWORD))
        return;
    Copy(e);
    ReplaceSelection(e, "", false);
}

static void Paste(EditState& e)
{
    if (!ReadOnly(e))
        ReplaceSelection(e, GetClipText(e.hwnd), false);
}

// ---- the keyboard ----
static bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// Passes the rest of the word and then the blanks after it: in "ab  cd" position 0 leads to 4.
// Neither loop crosses '\r', so a line end is a stop of its own, and from there the next step goes
// over it.
static int NextWord(const EditState& e, int i)
{
    const int n = Length(e);
    if (i < n && (e.text[static_cast<std::size_t>(i)] == '\r'))
        return Clamp(e, i + 2);
    while (i < n && IsWordChar(e.text[static_cast<std::size_t>(i)]))
        ++i;
    while (i < n && (e.text[static_cast<std::size_t>(i)] == ' ' || e.text[static_cast<std::size_t>(i)] == '\t'))
        ++i;
    return i;
}

static int PreviousWord(const EditState& e, int i)
{
    // Goes back over blanks but not past a '\n', so that the start of a line is not skipped.
    while (i > 0 && !IsWordChar(e.text[static_cast<std::size_t>(i - 1)]) &&
           e.text[static_cast<std::size_t>(i - 1)] != '\n')
        --i;
    // At the start of a line the step goes to the end of the one before: in "ab\r\ncd" position 4
    // leads to 2.
    if (i > 0 && e.text[static_cast<std::size_t>(i - 1)] == '\n' && (i < 2 || !IsWordChar(e.text[static_cast<std::size_t>(i - 2)])))
        return Clamp(e, i - 2);
    while (i > 0 && IsWordChar(e.text[static_cast<std::size_t>(i - 1)]))
        --i;
    return i;
}

// The position one character (or one line end) before or after i.
static int Step(const EditState& e, int i, int direction)
{
    if (direction < 0)
        return i >= 2 && e.text[static_cast<std::size_t>(i - 1)] == '\n' && e.text[static_cast<std::size_t>(i - 2)] == '\r'
                   ? i - 2
                   : static_cast<int>(utf8::Previous(e.text, static_cast<std::size_t>(i)));
    if (i < Length(e) && e.text[static_cast<std::size_t>(i)] == '\r' && i + 1 < Length(e) &&
        e.text[static_cast<std::size_t>(i + 1)] == '\n')
        return i + 2;
    return static_cast<int>(utf8::Next(e.text, static_cast<std::size_t>(i)));
}

// The character at the same place `lines` lines up or down.
static int Vertical(const EditState& e, int i, int lines)
{
    const int n = LineOfChar(e, i);
    const Line& from = e.lines[static_cast<std::size_t>(n)];
    // The x includes where the line begins, and the target's own start is taken off again below,
    // so the caret keeps its place on the screen when the two lines begin at different x.
    const int x = WidthOf(e, from.start, from.start, i) + LineLeft(e, from);
    // Beyond the first or last line the move stops at that line, so Up on the first line leaves
    // the caret there.
    const int to = std::clamp(n + lines, 0, static_cast<int>(e.lines.size()) - 1);
    const Line& line = e.lines[static_cast<std::size_t>(to)];
    return CharAtX(e, line, x - LineLeft(e, line));
}

// Extending leaves the anchor where it is and moves only the caret; otherwise both go to the same
// place and the selection is empty.
static void MoveCaret(EditState& e, int to, bool extend)
{
    SetSelection(e, extend ? e.anchor : to, to);
}

static void KeyDown(EditState& e, WPARAM vk)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    // The reference points into e.lines, which a layout may rebuild; it is used only to work out
    // the arguments of MoveCaret, before Refresh runs.
    const Line& line = e.lines[static_cast<std::size_t>(LineOfChar(e, e.caret))];
    const bool multi = IsMultiLine(e);
    switch (vk) {
    case VK_LEFT:
        // With text selected, a plain arrow only drops the selection and puts the caret at its
        // edge, without a step further.
        if (!shift && !control && SelMin(e) != SelMax(e))
            return MoveCaret(e, SelMin(e), false);
        return MoveCaret(e, control ? PreviousWord(e, e.caret) : Step(e, e.caret, -1), shift);
    case VK_RIGHT:
        if (!shift && !control && SelMin(e) != SelMax(e))
            return MoveCaret(e, SelMax(e), false);
        return MoveCaret(e, control ? NextWord(e, e.caret) : Step(e, e.caret, 1), shift);
    case VK_HOME: return MoveCaret(e, control ? 0 : line.start, shift);
    case VK_END: return MoveCaret(e, control ? Length(e) : line.start + line.length, shift);
    case VK_UP:
    case VK_DOWN:
        if (multi)
            MoveCaret(e, Vertical(e, e.caret, vk == VK_UP ? -1 : 1), shift);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (multi) {
            const int page = VisibleLineCount(e);
            const int to = Vertical(e, e.caret, vk == VK_PRIOR ? -page : page);
            e.firstLine += vk == VK_PRIOR ? -page : page;
            MoveCaret(e, to, shift);
        }
        return;
    case VK_DELETE:
        if (ReadOnly(e))
            return;
        if (shift)
            return Cut(e);
        // With nothing selected, the anchor is moved over the next character so that
        // ReplaceSelection deletes it as a selection. At the end of the text Step does not move
        // and there is nothing to do.
        if (SelMin(e) == SelMax(e)) {
            e.anchor = Step(e, e.caret, 1);
            if (e.anchor == e.caret)
                return;
        }
        ReplaceSelection(e, "", false);
        return;
    // Ctrl+Insert copies and Shift+Insert pastes; the key alone does nothing.
    case VK_INSERT:
        if (control)
            Copy(e);
        else if (shift)
            Paste(e);
        return;
    }
}

// A typed byte: control characters act at once; the bytes of a character are gathered and the
// character goes in whole.
static void Character(EditState& e, WPARAM wParam)
{
    const char c = static_cast<char>(wParam);
    // A byte from 0x80 up is part of a longer UTF-8 character. Nothing is inserted until take
    // returns the gathered bytes, so the text does not hold half a character in between.
    if (static_cast<unsigned char>(c) >= 0x80) {
        if (!ReadOnly(e))
            if (std::string typed = e.typing.take(static_cast<unsigned char>(c)); !typed.empty())
                ReplaceSelection(e, typed, true);
        return;
    }
    // The last byte of what take returns is c itself, which is cut off here and handled below.
    if (std::string broken = e.typing.take(static_cast<unsigned char>(c)); broken.size() > 1 && !ReadOnly(e))
        ReplaceSelection(e, broken.substr(0, broken.size() - 1), true);  // a sequence that broke off
    // These stand before the read-only test so that selecting and copying still work in a
    // read-only control; Cut and Paste make the test themselves.
    switch (c) {
    case 0x01: return SetSelection(e, 0, Length(e), true);  // Ctrl+A: all of it
    case 0x03: return Copy(e);   // Ctrl+C
    case 0x18: return Cut(e);    // Ctrl+X
    case 0x16: return Paste(e);  // Ctrl+V
    case 0x1A: return Undo(e);   // Ctrl+Z
    }
    if (ReadOnly(e))
        return;
    // The mirror image of VK_DELETE: the anchor steps back one character or one whole "\r\n", and
    // that selection is deleted.
    if (c == '\b') {
        if (SelMin(e) == SelMax(e)) {
            e.anchor = Step(e, e.caret, -1);
            if (e.anchor == e.caret)
                return;
        }
        ReplaceSelection(e, "", false);
        return;
    }
    // Enter goes in as the two bytes of a line end. A single-line control ignores both keys.
    if (c == '\r' || c == '\t') {
        if (IsMultiLine(e))
            ReplaceSelection(e, c == '\r' ? "\r\n" : "\t", true);
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20)
        return;
    ReplaceSelection(e, std::string(1, c), true);
}

// ---- the mouse ----
static void SelectWord(EditState& e, int i)
{
    int from = i, to = i;
    while (from > 0 && IsWordChar(e.text[static_cast<std::size_t>(from - 1)]))
        --from;
    while (to < Length(e) && IsWordChar(e.text[static_cast<std::size_t>(to)]))
        ++to;
    SetSelection(e, from, to);
}

static void ButtonDown(EditState& e, LPARAM lParam, WPARAM keys)
{
    if (!e.focused)
        SetFocus(e.hwnd);
    // The casts through SHORT keep the sign: while the mouse is captured, a point left of or above
    // the control has negative coordinates.
    const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const int at = CharFromPoint(e, p);
    const bool extend = (keys & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0;
    SetSelection(e, extend ? e.anchor : at, at);
    // From here until the button comes up or the focus is lost, mouse moves extend the selection,
    // and the capture brings them in from outside the control too.
    e.dragging = true;
    SetCapture(e.hwnd);
}

static void Drag(EditState& e, LPARAM lParam)
{
    if (!e.dragging)
        return;
    const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const int at = CharFromPoint(e, p);
    // A move within the same character changes nothing and is spared the repaint.
    if (at != e.caret)
        SetSelection(e, e.anchor, at);
}

// ---- scrolling ----
static void ScrollLines(EditState& e, int lines, int columns)
{
    const int maxFirst = std::max(0, static_cast<int>(e.lines.size()) - 1);
    e.firstLine = std::clamp(e.firstLine + lines, 0, maxFirst);
    e.xOffset = std::max(0, e.xOffset + columns * e.aveCharWidth);
    Refresh(e, false);
}

static LRESULT ScrollBarMessage(EditState& e, bool vertical, WPARAM wParam)
{
    if (!IsMultiLine(e))
        return 0;
    if (!Notify(e, vertical ? EN_VSCROLL : EN_HSCROLL))
        return 0;
    // Counted in lines for the vertical bar and in average character widths for the horizontal
    // one, the same units ScrollLines takes.
    const int page = vertical ? VisibleLineCount(e) : std::max(1, (e.format.right - e.format.left) / e.aveCharWidth);
    const int pos = vertical ? e.firstLine : e.xOffset / e.aveCharWidth;
    int delta = 0;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: delta = -1; break;
    case SB_LINEDOWN: delta = 1; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_TOP: delta = -pos; break;
    // For the vertical bar this overshoots on purpose or not at all by need: ScrollLines holds the
    // result at the last line.
    case SB_BOTTOM: delta = vertical ? static_cast<int>(e.lines.size()) : WidestLine(e) / e.aveCharWidth; break;
    case SB_THUMBPOSITION:
    // The thumb reports an absolute position, which becomes a distance: from 4 to a thumb at 10 is
    // 6.
    case SB_THUMBTRACK: delta = static_cast<SHORT>(HIWORD(wParam)) - pos; break;
    default: return 0;
    }
    ScrollLines(e, vertical ? delta : 0, vertical ? 0 : delta);
    return 0;
}

// ---- the program's messages ----
static LRESULT GetLine(EditState& e, int n, char* buffer)
{
    if (!buffer || n < 0 || n >= static_cast<int>(e.lines.size()))
        return 0;
    WORD size = 0;
    // Has to be read before the text is copied, as the text overwrites it; memcpy is used because
    // the buffer need not be aligned for a WORD.
    std::memcpy(&size, buffer, sizeof size);  // the buffer's first word says how much it holds
    const Line& line = e.lines[static_cast<std::size_t>(n)];
    const std::string_view text(e.text.data() + line.start, static_cast<std::size_t>(line.length));
    const std::size_t count = utf8::FitBytes(text, size);
    std::memcpy(buffer, text.data(), count);
    // No terminator is written, so the caller knows the end of the line only from this count.
    return static_cast<LRESULT>(count);
}

// Line -1 stands for the line with the caret; a line that does not exist gives -1.
static int LineIndex(const EditState& e, int n)
{
    if (n == -1)
        n = LineOfChar(e, e.caret);
    if (n < 0 || n >= static_cast<int>(e.lines.size()))
        return -1;
    return e.lines[static_cast<std::size_t>(n)].start;
}

static int LineLength(const EditState& e, int i)
{
    if (i == -1) {
        // The unselected characters of the lines the selection touches.
        const Line& first = e.lines[static_cast<std::size_t>(LineOfChar(e, SelMin(e)))];
        const Line& last = e.lines[static_cast<std::size_t>(LineOfChar(e, SelMax(e)))];
        // With the first line starting at 0, the last one at 10 with length 8, and 3 to 12
        // selected, this is 3 + 6 = 9.
        return (SelMin(e) - first.start) + (last.start + last.length - SelMax(e));
    }
    return e.lines[static_cast<std::size_t>(LineOfChar(e, std::clamp(i, 0, Length(e))))].length;
}

static void SetSelMessage(EditState& e, WPARAM noScroll, LPARAM lParam)
{
    const int start = static_cast<SHORT>(LOWORD(lParam));
    const int end = static_cast<SHORT>(HIWORD(lParam));
    // A start of -1 drops the selection at the caret, and a negative end means the end of the
    // text, so 0 and -1 select everything.
    if (start == -1)
        return SetSelection(e, e.caret, e.caret, !noScroll);
    SetSelection(e, start, end < 0 ? Length(e) : end, !noScroll);
}

// Stops in dialog units (a quarter of the average character width); one stop repeats.
static LRESULT SetTabStops(EditState& e, int count, const int* stops)
{
    if (!IsMultiLine(e) || count < 0 || (count > 0 && !stops))
        return FALSE;
    e.tabStops.clear();
    // At most 256 stops are read. With an average width of 8, a stop at 32 units lies at 64
    // pixels; the minimum of 1 keeps a stop from falling on the line's start.
    for (int i = 0; i < std::min(count, 256); ++i)
        e.tabStops.push_back(std::max(1, stops[i] * e.aveCharWidth / 4));
    std::sort(e.tabStops.begin(), e.tabStops.end());
    LayOut(e);
    return TRUE;
}

// The lines are laid out even without a redraw, so that messages asking about lines answer for the
// new font at once.
static void SetFont(EditState& e, HFONT font, bool redraw)
{
    e.font = font;
    MeasureFont(e);
    ResetFormatRect(e);
    LayOut(e);
    if (redraw)
        Refresh(e, true);
}

static LRESULT Create(HWND hwnd, const CREATESTRUCT* cs)
{
    auto* e = new EditState;
    e->hwnd = hwnd;
    e->scrollBars = StyleOf(*e) & (WS_VSCROLL | WS_HSCROLL);
    // From here on StateOf finds the state, and messages sent to the control are handled by
    // HandleMessage.
    SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(e));
    MeasureFont(*e);
    ResetFormatRect(*e);
    // The text is set directly and not through SetText, so the parent gets no EN_UPDATE or
    // EN_CHANGE while the control is being created.
    e->text = cs && cs->lpszName ? cs->lpszName : "";
    LayOut(*e);
    UpdateScrollBars(*e);
    return 0;
}

static void Focus(EditState& e, bool gained)
{
    e.focused = gained;
    // A character whose bytes have only partly arrived is dropped when the focus changes, so it
    // cannot join bytes typed later.
    e.typing.clear();
    if (gained) {
        SetTimer(e.hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
    } else {
        KillTimer(e.hwnd, kCaretTimer);
        HideCaretNow(e);
        // Losing the focus in mid-drag ends the drag, or the control would keep the mouse
        // captured.
        if (e.dragging) {
            e.dragging = false;
            ReleaseCapture();
        }
    }
    Refresh(e, false);  // the selection shows only while focused, unless ES_NOHIDESEL
    Notify(e, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// ES_WANTRETURN asks for Enter only: Tab and Esc still move on and cancel in a dialog.
static LRESULT DialogCode(const EditState& e, const MSG* msg)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A query without a message counts as asking about Enter.
    const bool enter = !msg || (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN);
    if (IsMultiLine(e) && (StyleOf(e) & ES_WANTRETURN) && enter)
        code |= DLGC_WANTALLKEYS;
    return code;
}

static LRESULT CopyText(const EditState& e, int size, char* buffer)
{
    if (!buffer || size <= 0)
        return 0;
    // The size includes the terminator: 5 bytes for "abcdefgh" give "abcd" and a '\0', and 4 is
    // returned.
    const std::size_t count = utf8::FitBytes(e.text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, e.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

static LRESULT HandleMessage(EditState* e, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCDESTROY:
        SetWindowLong(hwnd, 0, 0);
        e->dead = true;  // freed when the outermost message of the control returns
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(*e); return 0;
    case WM_ERASEBKGND: return 1;  // the painting fills the background in the parent's colour
    case WM_SIZE:
        ResetFormatRect(*e);
        Refresh(*e, true);
        return 0;
    case WM_SETFOCUS: Focus(*e, true); return 0;
    case WM_KILLFOCUS: Focus(*e, false); return 0;
    case WM_TIMER:
        if (wParam == kCaretTimer)
            BlinkCaret(*e);
        return 0;
    case WM_ENABLE: Refresh(*e, false); return 0;
    case WM_GETDLGCODE: return DialogCode(*e, reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN: KeyDown(*e, wParam); return 0;
    case WM_CHAR: Character(*e, wParam); return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is held down.
        if (wParam == VK_BACK && (lParam & (1L << 29))) {  // Alt+Backspace
            Undo(*e);
            return 0;
        }
        break;
    case WM_SYSCHAR:
        // The character that follows Alt+Backspace is swallowed, so that DefWindowProc does not
        // take it for a menu key.
        if (wParam == '\b')
            return 0;
        break;
    case WM_LBUTTONDOWN: ButtonDown(*e, lParam, wParam); return 0;
    // The caret already stands where the first click of the pair put it.
    case WM_LBUTTONDBLCLK: SelectWord(*e, e->caret); return 0;
    case WM_MOUSEMOVE: Drag(*e, lParam); return 0;
    case WM_LBUTTONUP:
        if (e->dragging) {
            e->dragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_VSCROLL: return ScrollBarMessage(*e, true, wParam);
    case WM_HSCROLL: return ScrollBarMessage(*e, false, wParam);
    case WM_SETTEXT: DefWindowProc(hwnd, msg, wParam, lParam); SetText(*e, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(*e, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return Length(*e);
    case WM_SETFONT: SetFont(*e, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e->font);
    case WM_CUT: Cut(*e); return 0;
    case WM_COPY: Copy(*e); return 0;
    case WM_PASTE: Paste(*e); return 0;
    case WM_CLEAR:
        if (!ReadOnly(*e))
            ReplaceSelection(*e, "", false);
        return 0;
    case WM_UNDO:
    // If the parent destroyed the control during Undo, e can still be read, since EditProc has not
    // yet freed it.
    case EM_UNDO: Undo(*e); return e->canUndo;
    case EM_GETSEL: return MAKELRESULT(static_cast<WORD>(SelMin(*e)), static_cast<WORD>(SelMax(*e)));
    case EM_SETSEL: SetSelMessage(*e, wParam, lParam); return 0;
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = e->format;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam) {
            // The flag records that this rectangle is the program's; a null pointer clears it and
            // goes back to the computed one.
            e->format = *reinterpret_cast<const RECT*>(lParam);
            e->formatSetByProgram = true;
        } else {
            e->formatSetByProgram = false;
            ResetFormatRect(*e);
        }
        // EM_SETRECTNP differs only in not repainting; the lines are laid out anew either way.
        if (msg == EM_SETRECT)
            Refresh(*e, true);
        else
            LayOut(*e);
        return 0;
    case EM_SCROLL: return ScrollBarMessage(*e, true, wParam);
    case EM_LINESCROLL:
        if (!IsMultiLine(*e))
            return FALSE;
        ScrollLines(*e, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case EM_GETMODIFY: return e->modified;
    case EM_SETMODIFY: e->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(e->lines.size());
    // The cast to SHORT turns a 16-bit 0xFFFF into the -1 that LineIndex tests for; the same holds
    // for the next message.
    case EM_LINEINDEX: return LineIndex(*e, static_cast<SHORT>(wParam));
    case EM_LINELENGTH: return LineLength(*e, static_cast<SHORT>(wParam));
    case EM_LINEFROMCHAR:
        return LineOfChar(*e, static_cast<SHORT>(wParam) < 0 ? SelMin(*e) : static_cast<int>(wParam));
    case EM_GETFIRSTVISIBLELINE: return e->firstLine;
    case EM_REPLACESEL: ReplaceSelection(*e, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false); return 0;
    case EM_GETLINE: return GetLine(*e, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, 0xFFFE, which keeps positions within the 16-bit halves
        // EM_GETSEL returns. Text already longer is not cut; the limit acts on later insertions.
        e->limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0xFFFE)) : 0xFFFE;
        return 0;
    case EM_CANUNDO: return e->canUndo;
    case EM_EMPTYUNDOBUFFER: e->canUndo = false; return 0;
    case EM_SETPASSWORDCHAR:
        e->passwordChar = static_cast<char>(wParam);
        Refresh(*e, true);
        return 0;
    case EM_SETREADONLY:
        // The style bit is the only record of this, and ReadOnly asks for it on each call, so the
        // change applies from the next key.
        SetWindowLong(hwnd, GWL_STYLE, wParam ? (StyleOf(*e) | ES_READONLY) : (StyleOf(*e) & ~ES_READONLY));
        return TRUE;
    case EM_SETTABSTOPS: return SetTabStops(*e, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case EM_FMTLINES: return FALSE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Handled before the lookup, since there is no state yet for StateOf to find.
    if (msg == WM_CREATE)
        return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    EditState* e = StateOf(hwnd);
    if (!e)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Counts nested messages. If a key press (depth 1) sends EN_UPDATE and the parent destroys the
    // control, WM_NCDESTROY arrives at depth 2 and marks the state dead; it is deleted only when
    // the key press returns and the depth reaches 0.
    ++e->depth;
    const LRESULT result = HandleMessage(e, hwnd, msg, wParam, lParam);
    if (--e->depth == 0 && e->dead)
        delete e;
    return result;
}

}  // namespace user::edit

namespace user {

void RegisterEditClass()
{
    WNDCLASS wc{};
    // Without this style the control would get no WM_LBUTTONDBLCLK and a double click would not
    // select a word.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = edit::EditProc;
    // Room for the one pointer that Create stores at offset 0 and StateOf reads.
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = edit::kClassName;
    if (RegisterClass(&wc))
        if (WindowClass* cls = FindClass(edit::kClassName, nullptr))
            cls->system = true;
}

}  // namespace user
