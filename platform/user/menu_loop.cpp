// The modal menu loop: from a click on the menu bar or the system-menu box, from Alt, F10 or
// Alt and a letter, or from TrackPopupMenu, until an item is chosen or the menu is left.
// The loop holds the mouse capture on its owner window and reads every mouse and key message
// itself; everything else (painting, timers, posted messages) is dispatched as usual. It
// waits in GetMessage, telling the owner with WM_ENTERIDLE first.
#include <strings.h>

#include <algorithm>
#include <cctype>

#include "user/internal.h"
#include "user/menu_tracking.h"

namespace user {
namespace {

constexpr int kNoSlot = -2;
constexpr int kSystemSlot = -1;  // the system-menu box in the caption, before the bar's first item
constexpr std::uint32_t kDoubleClickTime = 500;

// One open popup. levels_[0] hangs from the bar slot or from TrackPopupMenu, and each later entry
// is the cascade of an item in the entry before it. The last one takes the keyboard, and selected
// stays -1 until an item in it is highlighted.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;  // the popup window showing it
    int selected = -1;
};

enum class MouseAction { None, Move, Down, Up };

// Left, right and middle buttons count alike, and a double-click message counts as a press, so the
// second of two quick presses is not lost. Anything that gives None goes on to the key handling or
// to DispatchMessage in run().
MouseAction ActionOf(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: return MouseAction::Move;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return MouseAction::Down;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP: return MouseAction::Up;
    }
    return MouseAction::None;
}

// Either flag bars choosing an item and opening its popup, but not highlighting it: upDown() still
// stops on such an item and selectItem() still reports it to the owner.
bool Unavailable(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

bool loopRunning = false;  // one menu loop at a time

class MenuLoop {
public:
    MenuLoop(Window* owner, bool trackPopup)
        : owner_(owner->handle), trackPopup_(trackPopup), startTime_(static_cast<std::uint32_t>(GetMessageTime()))
    {
        // A minimised owner, or one without a menu bar, leaves bar_ null. The system slot depends
        // only on WS_SYSMENU, so such a window can still offer its system menu.
        if (!trackPopup && HasMenuBar(*owner) && FindMenu(owner->menu) && !(owner->style & WS_MINIMIZE))
            bar_ = owner->menu;
        hasSystemSlot_ = !trackPopup && (owner->style & WS_SYSMENU);
    }

    HMENU bar() const { return bar_; }
    bool hasSystemSlot() const { return hasSystemSlot_; }
    int barCount() const
    {
        const Menu* m = FindMenu(bar_);
        return m ? static_cast<int>(m->items.size()) : 0;
    }
    MenuItem* barItem(int slot) const { return slot >= 0 ? FindMenuItem(bar_, static_cast<UINT>(slot), MF_BYPOSITION) : nullptr; }

    // The bar's item whose mnemonic a character is, or kNoSlot.
    int barSlotOfMnemonic(int ch) const
    {
        // The comparison is exact, so callers lower-case the character first. When two items share
        // a mnemonic, the leftmost wins.
        for (int i = 0; i < barCount(); ++i)
            if (MnemonicOf(barItem(i)->text) == ch)
                return i;
        return kNoSlot;
    }

    // Every begin() needs its finish(), which clears loopRunning again; until then MenuSysCommand
    // and TrackPopupMenu refuse to start another loop. The capture is taken before the first
    // message goes out because alive() tests it: a handler that moves the capture away or destroys
    // the owner thereby ends the loop.
    void begin(HMENU initMenu)
    {
        loopRunning = true;
        CancelCaptureMode(nullptr);  // a drag elsewhere ends before the menu takes the mouse
        SetCapture(owner_);
        send(WM_ENTERMENULOOP, trackPopup_, 0);
        send(WM_INITMENU, reinterpret_cast<WPARAM>(initMenu), 0);
    }

    // Call this after begin() and before the first selectSlot(). It tells the loop that a button
    // is already down, so that its release, which arrives inside run(), is taken as the end of
    // this press.
    void pressedToStart(bool onSystemBox)
    {
        mouseHeld_ = mouseMode_ = true;
        pressedSystemBox_ = onSystemBox;
    }
    // Without a rectangle dismissRect_ stays empty, and since no point lies in an empty rectangle,
    // a press outside the menus then ends the loop.
    void setDismissRect(const RECT* r)
    {
        if (r)
            dismissRect_ = *r;
    }

    void selectSlot(int slot, bool byMouse);
    bool openSlotPopup(bool selectFirst);
    void openLevel(HMENU menu, const PopupPlacement& where, bool selectFirst);
    void chooseBarItem(int slot);
    // Check this again after anything that sends a message: the handler may have destroyed the
    // owner or taken the capture, and either one ends the loop just as end() does.
    bool alive() const { return !done_ && IsWindow(owner_) && GetCapture() == owner_; }
    void run();
    void finish();

private:
    // The owner is kept as a handle and looked up at each use, since a Window pointer held across
    // a sent message could outlive its window.
    Window* owner() const { return Find(owner_); }
    LRESULT send(UINT msg, WPARAM wParam, LPARAM lParam) const { return Send(owner(), msg, wParam, lParam); }
    // WM_MENUSELECT: the menu's handle does not fit in 16 bits, so it goes from bit 16 up.
    void notifySelect(WPARAM id, UINT flags, HMENU menu) const
    {
        send(WM_MENUSELECT, id, static_cast<LPARAM>(LOWORD(flags)) | static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(menu) << 16));
    }
    bool isSystem(HMENU menu) const
    {
        const Menu* m = FindMenu(menu);
        return m && m->system;
    }
    // A system menu is brought up to date first, so the owner's WM_INITMENUPOPUP handler sees the
    // current items and has the last word on them. The high word of lParam is 1 for a system menu.
    void initPopup(HMENU popup, int position)
    {
        const Menu* m = FindMenu(popup);
        if (m && m->system)
            if (Window* of = Find(m->systemOf))
                UpdateSystemMenu(of);
        send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), m && m->system ? 1 : 0));
    }
    RECT systemAnchor() const;
    void highlightSlot(int slot, bool on);
    std::vector<int> slots() const;
    void moveSlot(int step);
    void closeLevels(std::size_t from);
    void selectItem(std::size_t level, int index, bool byMouse);
    void openCascade(std::size_t level, int index, bool selectFirst);
    void choose(std::size_t level, int index);
    void end() { done_ = true; }

    struct Hit {
        enum Kind { None, Bar, Item, Frame } kind = None;
        int level = 0;
        int index = 0;  // the bar slot or the item
    };
    Hit hitAt(POINT p) const;
    void mouse(MouseAction action, POINT p, std::uint32_t time);
    void hover(const Hit& hit);
    void key(const MSG& msg);
    void character(int ch);
    void menuChar(int ch);
    void escape();
    void sideways(int step);
    void upDown(int step);
    void enter();

    HWND owner_;
    HMENU bar_ = nullptr;
    bool hasSystemSlot_ = false;
    bool trackPopup_;
    int barSlot_ = kNoSlot;
    std::vector<Level> levels_;
    bool mouseHeld_ = false;  // a press opened the loop or came inside it, and is still down
    bool mouseMode_ = false;  // the pointer leads: moving over the bar opens what it passes
    bool pressedSystemBox_ = false;  // a press on the system-menu box opened the loop
    bool done_ = false;
    RECT dismissRect_{};      // TrackPopupMenu: presses here keep the menu
    std::uint32_t startTime_;
    MSG result_{};            // the command posted when the loop ends
    LPARAM choicePoint_ = 0;  // a system command chosen with the mouse carries the pointer's place
};

// The rectangle the system menu hangs from, in screen coordinates: the item in the frame's bar for
// a merged child, otherwise the box in the caption. A window without a visible box gets an empty
// rectangle at its origin, so the menu opens at the window's corner.
RECT MenuLoop::systemAnchor() const
{
    Window* w = owner();
    // A maximised MDI child shows its system menu as the first item of the frame's bar.
    if (IsMdiChild(*w) && (w->style & WS_MAXIMIZE)) {
        Window* frame = TopLevelOf(w);
        const MenuItem* first = FindMenuItem(frame->menu, 0, MF_BYPOSITION);
        if (HasMenuBar(*frame) && first && IsSystemMenuBarItem(*first, 0) && first->popup == SystemMenuOf(w->handle))
            return MenuBarItemScreenRect(frame, 0);
    }
    RECT box = SystemMenuBoxScreenRect(w);
    if (box.right <= box.left) {
        const gfx::Point o = WindowOrigin(*w);
        box = {o.x, o.y, o.x, o.y};
    }
    return box;
}

void MenuLoop::highlightSlot(int slot, bool on)
{
    Window* w = owner();
    if (!w || slot == kNoSlot)
        return;
    if (slot == kSystemSlot) {
        w->pressedBox = on ? HTSYSMENU : 0;
        InvalidateFrame(w);
        PaintFrame(w);
    } else if (MenuItem* item = barItem(slot)) {
        item->flags = on ? (item->flags | MF_HILITE) : (item->flags & ~MF_HILITE);
        RedrawMenuBar(w);
    }
}

// Popups close before the highlight moves, as they belong to the old slot. Choosing the current
// slot again does nothing, not even a notification, which is why escape() resets barSlot_ before
// calling this. With kNoSlot the old highlight goes and no WM_MENUSELECT is sent.
void MenuLoop::selectSlot(int slot, bool byMouse)
{
    if (slot == barSlot_)
        return;
    closeLevels(0);
    highlightSlot(barSlot_, false);
    barSlot_ = slot;
    highlightSlot(slot, true);
    const UINT mouse = byMouse ? MF_MOUSESELECT : 0;
    if (slot == kSystemSlot) {
        HMENU system = SystemMenuOf(owner_);
        notifySelect(reinterpret_cast<WPARAM>(system), MF_POPUP | MF_SYSMENU | mouse, system);
    } else if (const MenuItem* item = barItem(slot)) {
        // An item with a popup is reported by its popup's handle, a plain item by its command id.
        // A merged child's system menu is also marked MF_SYSMENU, though it sits in the bar as an
        // ordinary item.
        const UINT flags = item->flags | mouse | (isSystem(item->popup) ? MF_SYSMENU : 0);
        notifySelect(item->popup ? reinterpret_cast<WPARAM>(item->popup) : item->id, flags, bar_);
    }
}

// False means that the slot has no popup to open, its item is unavailable, or the loop or the menu
// ended during WM_INITMENUPOPUP. The slot stays highlighted in that case as long as the loop runs.
bool MenuLoop::openSlotPopup(bool selectFirst)
{
    closeLevels(0);
    PopupPlacement where;
    HMENU popup = nullptr;
    if (barSlot_ == kSystemSlot) {
        popup = SystemMenuOf(owner_);
        initPopup(popup, 0);
        where.anchor = systemAnchor();
    } else if (const MenuItem* item = barItem(barSlot_); item && item->popup && !Unavailable(*item)) {
        popup = item->popup;
        initPopup(popup, barSlot_);
        where.anchor = MenuBarItemScreenRect(owner(), barSlot_);
    }
    if (!popup || !alive() || !FindMenu(popup))
        return false;
    // The popup's top line lies on the bar's bottom line (or the box's).
    where.at = {where.anchor.left, where.anchor.bottom};
    openLevel(popup, where, selectFirst);
    return true;
}

void MenuLoop::openLevel(HMENU menu, const PopupPlacement& where, bool selectFirst)
{
    HWND window = OpenPopupWindow(owner_, menu, where);
    if (!window)
        return;
    // The level must be on the stack before upDown(), which works on the last level; with an empty
    // stack it would call openSlotPopup() again instead.
    levels_.push_back({menu, window, -1});
    if (selectFirst)
        upDown(+1);
}

// The argument is the number of levels to keep, and the deepest closes first. With three levels
// open, closeLevels(1) closes levels 2 and 1 and leaves level 0; closeLevels(0) closes them all.
void MenuLoop::closeLevels(std::size_t from)
{
    while (levels_.size() > from) {
        ClosePopupWindow(levels_.back().window);
        levels_.pop_back();
    }
}

// An index of -1 clears the highlight without a WM_MENUSELECT. An unchanged index returns early,
// so moving the pointer within one item does not flood the owner with notifications.
void MenuLoop::selectItem(std::size_t level, int index, bool byMouse)
{
    Level& l = levels_[level];
    if (l.selected == index)
        return;
    l.selected = index;
    SetPopupSelection(l.window, index);
    const MenuItem* item = index >= 0 ? FindMenuItem(l.menu, static_cast<UINT>(index), MF_BYPOSITION) : nullptr;
    if (!item)
        return;
    const UINT flags = item->flags | (byMouse ? MF_MOUSESELECT : 0) | (isSystem(l.menu) ? MF_SYSMENU : 0);
    notifySelect(item->popup ? reinterpret_cast<WPARAM>(item->popup) : item->id, flags, l.menu);
}

void MenuLoop::openCascade(std::size_t level, int index, bool selectFirst)
{
    const MenuItem* item = FindMenuItem(levels_[level].menu, static_cast<UINT>(index), MF_BYPOSITION);
    if (!item || !item->popup || Unavailable(*item))
        return;
    // The handle is copied out because the steps below send messages, and a handler may change the
    // menu that item points into. For the same reason the loop and the popup are checked again
    // before a window is opened.
    HMENU popup = item->popup;
    closeLevels(level + 1);
    initPopup(popup, index);
    if (!alive() || !FindMenu(popup))
        return;
    PopupPlacement where;
    GetWindowRect(levels_[level].window, &where.anchor);
    const RECT row = PopupItemScreenRect(levels_[level].window, index);
    where.at = {where.anchor.right, row.top - 1};
    where.cascade = true;
    openLevel(popup, where, selectFirst);
}

// Choosing only records the command in result_ and ends the loop; finish() posts it once the
// popups are closed and the capture is released. An item with a popup opens its cascade instead,
// with the first item selected.
void MenuLoop::choose(std::size_t level, int index)
{
    const MenuItem* item = FindMenuItem(levels_[level].menu, static_cast<UINT>(index), MF_BYPOSITION);
    if (!item || (item->flags & MF_SEPARATOR) || Unavailable(*item))
        return;  // grayed items cannot be chosen; the menu stays
    if (item->popup) {
        openCascade(level, index, true);
        return;
    }
    const Menu* m = FindMenu(levels_[level].menu);
    // A system command goes to the window the menu belongs to, which need not be the loop's owner:
    // a maximised MDI child's system menu opens from its frame's bar, yet its commands must reach
    // the child.
    if (m->system)
        result_ = {IsWindow(m->systemOf) ? m->systemOf : owner_, WM_SYSCOMMAND, item->id, choicePoint_, 0, {}};
    else
        result_ = {owner_, WM_COMMAND, item->id, 0, 0, {}};
    end();
}

// Handles bar items that are commands themselves. An item with a popup is left alone, so releasing
// the button over the bar item just opened keeps its popup open. Negative slots have no item and
// do nothing.
void MenuLoop::chooseBarItem(int slot)
{
    const MenuItem* item = barItem(slot);
    if (!item || item->popup || Unavailable(*item))
        return;
    // The restore box needs WM_SYSCOMMAND. The pointer's place travels with it, because the MDI
    // frame decides from that point whether the child or the frame itself is meant; with 0 the
    // frame asks GetMessagePos instead.
    if (IsRestoreBarItem(*item))
        result_ = {owner_, WM_SYSCOMMAND, SC_RESTORE, choicePoint_, 0, {}};
    else
        result_ = {owner_, WM_COMMAND, item->id, 0, 0, {}};
    end();
}

std::vector<int> MenuLoop::slots() const
{
    std::vector<int> all;
    if (hasSystemSlot_)
        all.push_back(kSystemSlot);
    for (int i = 0; i < barCount(); ++i)
        if (!(barItem(i)->flags & MF_SEPARATOR))
            all.push_back(i);
    return all;
}

void MenuLoop::moveSlot(int step)
{
    const std::vector<int> all = slots();
    if (all.empty())
        return;
    auto at = std::find(all.begin(), all.end(), barSlot_);
    const int n = static_cast<int>(all.size());
    const int from = at == all.end() ? 0 : static_cast<int>(at - all.begin());
    // Wraps at both ends. With the slots -1, 0 and 1 and the system box current, a step of -1
    // gives ((0 - 1) % 3 + 3) % 3 = 2, the last item. The extra + n is needed because % keeps the
    // sign of a negative number.
    selectSlot(all[((from + step) % n + n) % n], false);
}

// The deepest popup is asked first because cascades can overlap their parents. An index of -1
// means the popup's own frame: it selects nothing, but it still counts as inside the menus, so a
// press there does not end the loop.
MenuLoop::Hit MenuLoop::hitAt(POINT p) const
{
    for (int level = static_cast<int>(levels_.size()) - 1; level >= 0; --level) {
        const int index = PopupItemAt(levels_[level].window, p);
        if (index >= 0)
            return {Hit::Item, level, index};
        if (index == -1)
            return {Hit::Frame, level, 0};
    }
    Window* w = owner();
    if (trackPopup_ || !w)
        return {};
    if (bar_) {
        const int index = MenuBarItemAt(w, p);
        if (index >= 0)
            return {Hit::Bar, 0, index};
    }
    const RECT box = SystemMenuBoxScreenRect(w);
    if (hasSystemSlot_ && PtInRect(&box, p))
        return {Hit::Bar, 0, kSystemSlot};
    return {};
}

void MenuLoop::hover(const Hit& hit)
{
    if (hit.kind == Hit::Bar) {
        // Merely passing over the bar opens nothing when the loop was started from the keyboard
        // and no popup is open; a press or an open popup makes the bar follow the pointer.
        if (hit.index != barSlot_ && (mouseHeld_ || mouseMode_ || !levels_.empty())) {
            selectSlot(hit.index, true);
            openSlotPopup(false);
        }
        return;
    }
    if (hit.kind != Hit::Item)
        return;
    const std::size_t level = static_cast<std::size_t>(hit.level);
    const MenuItem* item = FindMenuItem(levels_[level].menu, static_cast<UINT>(hit.index), MF_BYPOSITION);
    if (!item)
        return;
    // Without this check each small movement over the parent item would close its cascade and open
    // it again.
    if (levels_.size() > level + 1 && levels_[level].selected == hit.index)
        return;  // its cascade is open already
    // Read before selectItem() sends WM_MENUSELECT, whose handler may change the menu; item is not
    // used after that call. A separator selects -1, which clears the old highlight.
    const bool cascade = item->popup != nullptr;
    closeLevels(level + 1);
    selectItem(level, (item->flags & MF_SEPARATOR) ? -1 : hit.index, true);
    if (cascade && alive())
        openCascade(level, hit.index, false);
}

void MenuLoop::mouse(MouseAction action, POINT p, std::uint32_t time)
{
    const Hit hit = hitAt(p);
    if (action == MouseAction::Move) {
        hover(hit);
        return;
    }
    if (action == MouseAction::Down) {
        mouseMode_ = true;
        if (hit.kind == Hit::None) {
            if (!PtInRect(&dismissRect_, p))
                end();  // a press outside every menu leaves it, and goes nowhere else
            return;
        }
        mouseHeld_ = true;
        if (hit.kind == Hit::Bar && hit.index == barSlot_ && !levels_.empty()) {
            // A second press on the open item closes the menu; on the system-menu box soon
            // after the first, it closes the window.
            if (hit.index == kSystemSlot && pressedSystemBox_ && time - startTime_ <= kDoubleClickTime)
                result_ = {owner_, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}};
            end();
            return;
        }
        // This slot is current but has no popup open, and hover() ignores the current slot, so its
        // popup must be opened here.
        if (hit.kind == Hit::Bar && hit.index == barSlot_)
            openSlotPopup(false);  // the item was highlighted from the keyboard
        else
            hover(hit);
        return;
    }
    // A release chooses the item under it; off the menus it ends a drag that began in them.
    const bool held = mouseHeld_;
    mouseHeld_ = false;
    choicePoint_ = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    if (hit.kind == Hit::Item) {
        const MenuItem* item = FindMenuItem(levels_[hit.level].menu, static_cast<UINT>(hit.index), MF_BYPOSITION);
        // Popup items already opened when the pointer reached them, so a release over one leaves
        // the cascade as it is.
        if (item && !item->popup)
            choose(static_cast<std::size_t>(hit.level), hit.index);
    } else if (hit.kind == Hit::Bar && hit.index == barSlot_) {
        chooseBarItem(hit.index);  // only items without a popup
    } else if (hit.kind == Hit::None && held) {
        // Only a release whose press was made in the menus ends the loop, so a stray release
        // cannot dismiss a menu opened from the keyboard or by TrackPopupMenu.
        end();
    }
}

// Leaves one stage at a time: the deepest popup, then the bar, then the loop. A tracked popup has
// no bar to return to, so closing its last level ends the loop.
void MenuLoop::escape()
{
    if (levels_.empty()) {
        end();
        return;
    }
    closeLevels(levels_.size() - 1);
    if (!levels_.empty())
        return;
    if (trackPopup_) {
        end();
        return;
    }
    // Back on the bar, its item still highlighted, now led by the keyboard.
    mouseMode_ = false;
    // barSlot_ is cleared so that selectSlot() does not return early; it then highlights the slot
    // again and sends a WM_MENUSELECT for the bar item now that its popup is gone.
    const int slot = barSlot_;
    barSlot_ = kNoSlot;
    highlightSlot(slot, false);
    selectSlot(slot, false);
}

void MenuLoop::sideways(int step)
{
    // Left first backs out of a cascade, and right first enters the selected item's cascade; only
    // when neither applies does the arrow move along the bar.
    if (step < 0 && levels_.size() >= 2) {
        closeLevels(levels_.size() - 1);
        return;
    }
    if (step > 0 && !levels_.empty()) {
        const Level& l = levels_.back();
        const MenuItem* item = l.selected >= 0 ? FindMenuItem(l.menu, static_cast<UINT>(l.selected), MF_BYPOSITION) : nullptr;
        if (item && item->popup && !Unavailable(*item)) {
            openCascade(levels_.size() - 1, l.selected, true);
            return;
        }
    }
    if (trackPopup_ || barSlot_ == kNoSlot)
        return;
    // Noted before moveSlot(), since selecting another slot closes every level. The neighbour's
    // popup opens only if one was open before.
    const bool reopen = !levels_.empty();
    moveSlot(step);
    if (reopen)
        openSlotPopup(true);
}

void MenuLoop::upDown(int step)
{
    if (levels_.empty()) {
        if (barSlot_ != kNoSlot)
            openSlotPopup(true);
        return;
    }
    Level& l = levels_.back();
    const Menu* m = FindMenu(l.menu);
    const int n = m ? static_cast<int>(m->items.size()) : 0;
    // With nothing selected, down starts from -1 and lands on 0, while up starts from n: with five
    // items, (5 - 1) % 5 = 4, the last one. Separators are skipped, and the count of tries ends
    // the search in a menu that holds nothing else.
    int index = l.selected < 0 && step < 0 ? n : l.selected;
    for (int tries = 0; tries < n; ++tries) {
        index = ((index + step) % n + n) % n;
        if (!(m->items[index].flags & MF_SEPARATOR)) {
            selectItem(levels_.size() - 1, index, false);
            return;
        }
    }
}

void MenuLoop::enter()
{
    if (levels_.empty()) {
        if (barSlot_ == kSystemSlot || (barItem(barSlot_) && barItem(barSlot_)->popup))
            openSlotPopup(true);
        else
            chooseBarItem(barSlot_);
        return;
    }
    if (levels_.back().selected >= 0)
        choose(levels_.size() - 1, levels_.back().selected);
}

void MenuLoop::menuChar(int ch)
{
    // The owner may know what the character means (WM_MENUCHAR); else it beeps.
    HMENU menu = levels_.empty() ? (barSlot_ == kSystemSlot ? SystemMenuOf(owner_) : bar_) : levels_.back().menu;
    const UINT flags = (levels_.empty() ? 0 : MF_POPUP) | (isSystem(menu) ? MF_SYSMENU : 0);
    const LRESULT answer =
        send(WM_MENUCHAR, static_cast<WPARAM>(ch), static_cast<LPARAM>(flags) | static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(menu) << 16));
    // The high word is the owner's verdict: 1 leaves the menu, 2 chooses the item whose position
    // is in the low word, anything else beeps. An MDI frame answers 1 after posting SC_KEYMENU to
    // its child; that message is fetched after this loop has ended, when MenuSysCommand accepts it
    // again.
    switch (HIWORD(static_cast<DWORD>(answer))) {
    case 1: end(); return;
    case 2:
        if (levels_.empty())
            chooseBarItem(LOWORD(static_cast<DWORD>(answer)));
        else
            choose(levels_.size() - 1, LOWORD(static_cast<DWORD>(answer)));
        return;
    }
    MessageBeep(0);
}

void MenuLoop::character(int ch)
{
    ch = std::tolower(ch);
    // With a popup open only its own mnemonics count, not the bar's. The first match is selected
    // and chosen in one go; a grayed match stays highlighted, and nothing else happens.
    if (!levels_.empty()) {
        const std::size_t level = levels_.size() - 1;
        const Menu* m = FindMenu(levels_[level].menu);
        for (int i = 0; m && i < static_cast<int>(m->items.size()); ++i) {
            if (MnemonicOf(m->items[i].text) != ch)
                continue;
            selectItem(level, i, false);
            choose(level, i);
            return;
        }
    } else if (const int slot = barSlotOfMnemonic(ch); slot != kNoSlot) {
        selectSlot(slot, false);
        if (barItem(slot)->popup)
            openSlotPopup(true);
        else
            chooseBarItem(slot);
        return;
    }
    menuChar(ch);
}

void MenuLoop::key(const MSG& msg)
{
    // A command chosen from the keyboard must not carry the place of an earlier mouse release.
    choicePoint_ = 0;
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        character(static_cast<int>(msg.wParam & 0xFF));
        return;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return;  // releases change nothing
    switch (static_cast<int>(msg.wParam)) {
    case VK_MENU:
        // Bit 30 of lParam says the key was already down, so the auto-repeat of the Alt press that
        // opened the menu does not close it again.
        if (!(msg.lParam & (1 << 30)))
            end();  // Alt again leaves the menu (its repeats do not)
        return;
    case VK_F10: end(); return;
    case VK_ESCAPE: escape(); return;
    case VK_LEFT: sideways(-1); return;
    case VK_RIGHT: sideways(+1); return;
    case VK_UP: upDown(-1); return;
    case VK_DOWN: upDown(+1); return;
    case VK_RETURN: enter(); return;
    }
    TranslateMessage(&msg);  // letters come back as WM_CHAR for their mnemonics
}

void MenuLoop::run()
{
    while (alive()) {
        MSG msg;
        // The queue is only peeked at here, so WM_ENTERIDLE goes out just when GetMessage is about
        // to wait. Its handler may end the loop, hence the check before waiting.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            send(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(levels_.empty() ? nullptr : levels_.back().window));
            if (!alive())
                break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue, so it must be posted again or the
            // program would miss its order to quit.
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
            break;
        }
        if (!alive())
            break;
        if (const MouseAction action = ActionOf(msg.message); action != MouseAction::None) {
            mouse(action, msg.pt, static_cast<std::uint32_t>(msg.time));
        } else if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) {
            key(msg);
        } else {
            DispatchMessage(&msg);
        }
    }
}

// The order matters: the popups and the highlight go first, then the capture, and then the owner
// hears that the menu is over. loopRunning falls only after those messages, so their handlers
// cannot start another menu loop, and the chosen command is posted last.
void MenuLoop::finish()
{
    closeLevels(0);
    highlightSlot(barSlot_, false);
    barSlot_ = kNoSlot;
    if (GetCapture() == owner_)
        ReleaseCapture();
    if (IsWindow(owner_)) {
        send(WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
        send(WM_EXITMENULOOP, trackPopup_, 0);
    }
    loopRunning = false;
    if (result_.message && IsWindow(result_.hwnd))
        PostMessage(result_.hwnd, result_.message, result_.wParam, result_.lParam);
}

// Alt and '-': the active MDI child's system menu, which the child opens itself.
void OpenActiveChildSystemMenu(Window* frame)
{
    for (Window* child : frame->children) {
        if (strcasecmp(child->cls->name.c_str(), "MDIClient") != 0)
            continue;
        const LRESULT active = Send(child, WM_MDIGETACTIVE, 0, 0);
        // The low word of the answer is the active child's handle. Without a live child there, the
        // search goes on to the next MDI client, and ends in a beep if none has one.
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(static_cast<DWORD>(active))));
        if (IsWindow(h)) {
            SendMessage(h, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return;
        }
    }
    MessageBeep(0);
}

// SC_KEYMENU: lParam 0 highlights the bar's first item (or the system-menu box), ' ' and '-'
// open a system menu, another character the bar item it is the mnemonic of.
void KeyMenu(Window* w, int ch)
{
    if (ch == '-' && !w->parent) {
        OpenActiveChildSystemMenu(w);
        return;
    }
    MenuLoop loop(w, false);
    const bool system = ch == ' ' || ch == '-';
    int slot = kNoSlot;
    if (system) {
        slot = loop.hasSystemSlot() ? kSystemSlot : kNoSlot;
    } else if (ch == 0) {
        // Bitmap items are passed over because a maximised MDI child's merged system menu stands
        // first in the bar. If the bar holds nothing else its item 0 is taken, and without bar
        // items the system box.
        for (int i = 0; i < loop.barCount() && slot == kNoSlot; ++i)
            if (!(loop.barItem(i)->flags & (MF_BITMAP | MF_SEPARATOR)))
                slot = i;
        if (slot == kNoSlot)
            slot = loop.barCount() > 0 ? 0 : loop.hasSystemSlot() ? kSystemSlot : kNoSlot;
    } else {
        slot = loop.barSlotOfMnemonic(std::tolower(ch));
    }
    // Decided before begin(), so a character that fits nothing only beeps and the owner never sees
    // WM_ENTERMENULOOP.
    if (slot == kNoSlot) {
        if (ch != 0)
            MessageBeep(0);
        return;
    }
    loop.begin(loop.bar() ? loop.bar() : SystemMenuOf(w->handle));
    loop.selectSlot(slot, false);
    // A plain Alt or F10 (ch 0) only highlights the slot. If chooseBarItem() ends the loop here,
    // run() returns at once and finish() still posts the command.
    if (ch != 0 && loop.alive()) {
        const MenuItem* item = loop.barItem(slot);
        if (slot == kSystemSlot || (item && item->popup))
            loop.openSlotPopup(true);
        else
            loop.chooseBarItem(slot);
    }
    loop.run();
    loop.finish();
}

void MouseMenu(Window* w, LRESULT hit, POINT screen)
{
    MenuLoop loop(w, false);
    int slot = kNoSlot;
    if (hit == HTSYSMENU && loop.hasSystemSlot())
        slot = kSystemSlot;
    else if (const int index = hit == HTMENU && loop.bar() ? MenuBarItemAt(w, screen) : -1; index >= 0)
        slot = index;
    if (slot == kNoSlot)
        return;
    loop.begin(loop.bar() ? loop.bar() : SystemMenuOf(w->handle));
    loop.pressedToStart(slot == kSystemSlot);
    loop.selectSlot(slot, true);
    if (loop.alive())
        loop.openSlotPopup(false);
    loop.run();
    loop.finish();
}

}  // namespace

void MenuSysCommand(Window* w, WPARAM command, LPARAM lParam)
{
    if (!w || loopRunning || (w->style & WS_DISABLED))
        return;
    if ((command & 0xFFF0) == SC_KEYMENU) {
        KeyMenu(w, static_cast<int>(lParam & 0xFF));
    } else if ((command & 0xFFF0) == SC_MOUSEMENU) {
        const DWORD point = static_cast<DWORD>(lParam);
        // The low four bits of the command carry the hit-test code: 0xF095 is SC_MOUSEMENU
        // (0xF090) with HTMENU (5). The SHORT casts keep the sign of coordinates left of or above
        // the primary screen, so 0xFFF6 becomes -10.
        MouseMenu(w, static_cast<LRESULT>(command & 0x000F),
                  POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))});
    }
}

}  // namespace user

using namespace user;

// Returns only when the menu is gone. TRUE means that the menu was run, not that an item was
// chosen; the choice reaches the owner as a posted WM_COMMAND.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND ownerHandle, const RECT* rect)
{
    Window* owner = Find(ownerHandle);
    if (!owner || !FindMenu(menu) || loopRunning)
        return FALSE;
    MenuLoop loop(owner, true);
    loop.begin(menu);
    loop.setDismissRect(rect);
    if (loop.alive()) {
        Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, 0));
        // Measured after WM_INITMENUPOPUP, since the owner may add or rename items there. For x =
        // 500 and a width of 120, right alignment starts the popup at 380 and centring at 440.
        const SIZE size = MeasurePopupMenu(menu);
        if (flags & TPM_RIGHTALIGN)
            x -= size.cx;
        else if (flags & TPM_CENTERALIGN)
            x -= size.cx / 2;
        if (loop.alive() && FindMenu(menu))
            loop.openLevel(menu, PopupPlacement{{x, y}, {}, false}, false);
    }
    loop.run();
    loop.finish();
    return TRUE;
}
