// The CLIPBOARD selection on SDL's own X connection: one owner of ours for every target, INCR
// transfers both ways, and the hand-over to a clipboard manager at exit.
#include "backend/sdl_x11_selection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <map>

#include "kernel/utf8.h"

namespace backend::x11 {

namespace {

// Data above this size goes out in pieces, since a single X request has a limited length. 150,000
// bytes make pieces of 65,536, 65,536 and 18,928 bytes, then an empty one.
constexpr std::size_t kChunk = 64 * 1024;            // INCR pieces
constexpr std::size_t kReadLimit = 512u * 1024 * 1024;  // what we accept from another owner
// The limit for one wait, not for a whole read: each piece of an INCR transfer starts a new one.
constexpr int kStepTimeoutMs = 1500;

struct Transfer {  // an INCR transfer to a requestor
    Window requestor;
    Atom property, type;
    std::vector<std::uint8_t> data;
    // Bytes already written to the requestor; once it equals data.size(), the next piece is the
    // empty one that ends the transfer.
    std::size_t at = 0;
};

struct Selection {
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard, targets, incr, utf8, string, timestamp, manager, saveTargets, property;
    MimeData offered;
    // While true, reads are answered from `offered` without asking the X server. Handle clears it
    // when another client takes the selection.
    bool owned = false;
    Time ownedSince = CurrentTime;
    std::uint64_t serial = 0;
    std::vector<Transfer> transfers;
};

// Null before StartSelection and after StopSelection. The public functions test it; the helpers
// here use it unchecked, so they may run only in between.
Selection* state = nullptr;

Atom Intern(const char* name) { return XInternAtom(state->display, name, False); }

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Runs requests on a requestor's window: a requestor that gave up and went meanwhile makes them
// fail (BadWindow), which must not end the program as Xlib's default handler would.
template <typename Requests>
void OnRequestorsWindow(Requests requests)
{
    // X errors arrive later than the requests that cause them. This sync lets errors of earlier
    // requests reach the previous handler, and the one after requests() brings in the new errors
    // while IgnoreError is still set.
    XSync(state->display, False);
    auto previous = XSetErrorHandler(IgnoreError);
    requests();
    XSync(state->display, False);
    XSetErrorHandler(previous);
}

// The bytes offered for an X target; UTF8_STRING and STRING come from the UTF-8 text.
const std::vector<std::uint8_t>* DataFor(Atom target, std::vector<std::uint8_t>& scratch)
{
    // The result points into `offered` or into the caller's scratch, so it lasts only until either
    // changes.
    auto find = [](const std::string& mime) -> const std::vector<std::uint8_t>* {
        for (const auto& [type, bytes] : state->offered)
            if (type == mime)
                return &bytes;
        return nullptr;
    };
    if (target == state->utf8)
        return find("text/plain;charset=utf-8");
    // STRING is Latin-1, whose byte values equal the first 256 code points: é (U+00E9) becomes the
    // byte E9, while € (U+20AC) does not fit and becomes '?'.
    if (target == state->string) {
        const auto* utf8 = find("text/plain;charset=utf-8");
        if (!utf8)
            return nullptr;
        scratch.clear();  // ISO 8859-1
        std::string_view text(reinterpret_cast<const char*>(utf8->data()), utf8->size());
        for (kernel::utf8::Char c : kernel::utf8::Chars(text))
            scratch.push_back(c.code < 0x100 ? static_cast<std::uint8_t>(c.code) : '?');
        return &scratch;
    }
    // Other targets are matched by the atom's name, which for our formats is the MIME type itself.
    // An invalid atom from the requestor is an X error, ignored because Answer runs this inside
    // OnRequestorsWindow.
    char* name = XGetAtomName(state->display, target);
    if (!name)
        return nullptr;
    std::string mime = name;
    XFree(name);
    return find(mime);
}

std::vector<Atom> OfferedTargets()
{
    std::vector<Atom> atoms = {state->targets, state->timestamp};
    for (const auto& [type, bytes] : state->offered) {
        atoms.push_back(XInternAtom(state->display, type.c_str(), False));
        if (type == "text/plain;charset=utf-8") {
            atoms.push_back(state->utf8);
            atoms.push_back(state->string);
        }
    }
    return atoms;
}

void AnswerOnRequestorsWindow(const XSelectionRequestEvent& r)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = r.display;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = None;
    // Old clients may name no property; by the ICCCM convention the target's atom then serves as
    // the property.
    Atom property = r.property != None ? r.property : r.target;
    std::vector<std::uint8_t> scratch;
    // Nothing is written here, and the reply keeps property None, which tells the requestor that
    // it is refused. A target without data ends the same way.
    if (!state->owned || r.selection != state->clipboard) {
    } else if (r.target == state->targets) {
        // Xlib takes format 32 data as an array of long, whatever the width of long, and Atom has
        // that width, so the vector can be passed as it is.
        std::vector<Atom> atoms = OfferedTargets();
        XChangeProperty(state->display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        reply.xselection.property = property;
    } else if (r.target == state->timestamp) {
        long since = static_cast<long>(state->ownedSince);
        XChangeProperty(state->display, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        reply.xselection.property = property;
    } else if (const auto* data = DataFor(r.target, scratch)) {
        if (data->size() > kChunk) {
            long size = static_cast<long>(data->size());
            // Each deletion of the property by the requestor asks for the next piece. The events
            // must be selected before the property is written, or a quick first deletion would go
            // unseen and the transfer would stall.
            XSelectInput(state->display, r.requestor, PropertyChangeMask);
            XChangeProperty(state->display, r.requestor, property, state->incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
            // The transfer keeps its own copy of the bytes, as losing the selection clears
            // `offered` while the requestor may still be reading.
            state->transfers.push_back({r.requestor, property, r.target, *data, 0});
        } else {
            XChangeProperty(state->display, r.requestor, property, r.target, 8, PropModeReplace, data->data(),
                            static_cast<int>(data->size()));
        }
        reply.xselection.property = property;
    }
    // Sent after the property is written, because the requestor reads the property as soon as this
    // arrives.
    XSendEvent(state->display, r.requestor, False, NoEventMask, &reply);
}

void Answer(const XSelectionRequestEvent& r)
{
    OnRequestorsWindow([&] { AnswerOnRequestorsWindow(r); });
}

// The requestor took a piece of an INCR transfer: the next one (an empty one ends it).
bool ContinueTransfer(const XPropertyEvent& p)
{
    // Our own writes to the property are reported too, as new values; only a deletion means that
    // the piece was taken.
    if (p.state != PropertyDelete)
        return false;
    auto it = std::find_if(state->transfers.begin(), state->transfers.end(),
                           [&](const Transfer& t) { return t.requestor == p.window && t.property == p.atom; });
    if (it == state->transfers.end())
        return false;
    // Gives 0 once everything is sent. The zero-length write still has to happen, since it is the
    // end mark the requestor waits for.
    std::size_t n = std::min(kChunk, it->data.size() - it->at);
    OnRequestorsWindow([&] {
        XChangeProperty(state->display, it->requestor, it->property, it->type, 8, PropModeReplace,
                        it->data.data() + it->at, static_cast<int>(n));
        if (n == 0)
            XSelectInput(state->display, it->requestor, NoEventMask);
    });
    it->at += n;
    if (n == 0)
        state->transfers.erase(it);
    return true;
}

bool Handle(const XEvent& e)
{
    switch (e.type) {
    case SelectionRequest:
        // SDL's windows share this connection, so an event counts as ours only when it names our
        // window.
        if (e.xselectionrequest.owner != state->window)
            return false;
        Answer(e.xselectionrequest);
        return true;
    case SelectionClear:
        if (e.xselectionclear.window != state->window || e.xselectionclear.selection != state->clipboard)
            return false;
        state->owned = false;
        state->offered.clear();
        // Only a loss to another owner counts here; our own offers leave the serial as it is.
        ++state->serial;
        return true;
    case PropertyNotify: return ContinueTransfer(e.xproperty);
    default: return false;
    }
}

// Picks events for XCheckIfEvent, which leaves the others in the queue for SDL. Transfers need the
// second test because their events carry the requestor's window. Xlib forbids calling its
// functions from here.
Bool ForUs(Display*, XEvent* e, XPointer)
{
    if (e->xany.window == state->window)
        return True;
    if (e->type == PropertyNotify)
        for (const Transfer& t : state->transfers)
            if (t.requestor == e->xproperty.window)
                return True;
    return False;
}

// Serves our own selection while waiting for `wanted` (SelectionNotify or a new value of our
// property); false at the time-out.
bool WaitFor(int wanted, XEvent& out)
{
    // Set once, so that a stream of other events cannot prolong the wait.
    std::uint32_t deadline = SDL_GetTicks() + kStepTimeoutMs;
    for (;;) {
        XEvent e;
        while (XCheckIfEvent(state->display, &e, ForUs, nullptr)) {
            // Deleting our property also raises PropertyNotify, hence the test for a new value.
            if (e.xany.window == state->window && e.type == wanted &&
                (wanted != PropertyNotify || (e.xproperty.atom == state->property && e.xproperty.state == PropertyNewValue))) {
                out = e;
                return true;
            }
            // Requests from other clients are answered during the wait. StopSelection depends on
            // this: the clipboard manager fetches the data from us before it replies.
            Handle(e);
        }
        // The signed difference stays right when the tick counter wraps: with a deadline of 500
        // and a clock at 4294966796, 1000 ms are left.
        std::int32_t left = static_cast<std::int32_t>(deadline - SDL_GetTicks());
        if (left <= 0)
            return false;
        // XCheckIfEvent has flushed our requests and found nothing, so sleeping until the socket
        // has data is fine. Data for another window only causes one more round.
        pollfd fd{ConnectionNumber(state->display), POLLIN, 0};
        poll(&fd, 1, left);
    }
}

// Takes our property's value off our window.
bool TakeProperty(std::vector<std::uint8_t>& out, Atom* type)
{
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 4-byte units, hence the division. True deletes the property once it
    // is read to its end, and in an INCR transfer that deletion asks the owner for the next piece.
    if (XGetWindowProperty(state->display, state->window, state->property, 0, static_cast<long>(kReadLimit / 4), True,
                           AnyPropertyType, type, &format, &count, &after, &data) != Success)
        return false;
    // Format 32 items arrive as longs: where long has 8 bytes, ten atoms give 80 bytes here.
    // SelectionOffers relies on this when it reads them as Atom.
    std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (data && out.size() + count * unit <= kReadLimit)
        out.insert(out.end(), data, data + count * unit);
    if (data)
        XFree(data);
    return after == 0;
}

std::optional<std::vector<std::uint8_t>> Convert(Atom target)
{
    // Removes a value left by an earlier conversion, so that it cannot be taken for this answer.
    XDeleteProperty(state->display, state->window, state->property);
    XConvertSelection(state->display, state->clipboard, target, state->property, state->window, CurrentTime);
    XFlush(state->display);
    XEvent e;
    // The owner writes the property before it sends SelectionNotify, so this wait also uses up the
    // event of that first write. Otherwise the INCR loop would count it as a piece.
    if (!WaitFor(SelectionNotify, e) || e.xselection.property == None)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    Atom type = None;
    if (!TakeProperty(bytes, &type))
        return std::nullopt;
    if (type != state->incr)
        return bytes;
    // With type INCR the value was only a size announcement, not data. Reading it has deleted the
    // property, which starts the pieces.
    bytes.clear();
    for (;;) {  // INCR: a piece at each new value, an empty one at the end
        if (!WaitFor(PropertyNotify, e))
            return std::nullopt;
        std::size_t before = bytes.size();
        if (!TakeProperty(bytes, &type) || bytes.size() >= kReadLimit)
            return std::nullopt;
        if (bytes.size() == before)
            return bytes;
    }
}

std::string Latin1ToUtf8(const std::vector<std::uint8_t>& latin1)
{
    std::string out;
    // A Latin-1 byte is its own code point, so E9 is appended as C3 A9.
    for (std::uint8_t c : latin1)
        kernel::utf8::Append(out, c);
    return out;
}

}  // namespace

bool StartSelection(SDL_Window* anyWindow)
{
    if (state)
        return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!anyWindow || !SDL_GetWindowWMInfo(anyWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    state = new Selection;
    state->display = info.info.x11.display;
    // Never mapped: it exists only to own the selection and to hold the property that answers
    // arrive in.
    state->window = XCreateSimpleWindow(state->display, DefaultRootWindow(state->display), -10, -10, 1, 1, 0, 0, 0);
    // Without this mask WaitFor would never see the new values of an INCR transfer.
    XSelectInput(state->display, state->window, PropertyChangeMask);
    state->clipboard = Intern("CLIPBOARD");
    state->targets = Intern("TARGETS");
    state->incr = Intern("INCR");
    state->utf8 = Intern("UTF8_STRING");
    state->string = XA_STRING;
    state->timestamp = Intern("TIMESTAMP");
    state->manager = Intern("CLIPBOARD_MANAGER");
    state->saveTargets = Intern("SAVE_TARGETS");
    state->property = Intern("DRAVELIN_SELECTION");
    // SDL keeps these events off by default, and HandleSelectionEvent gets its X events through
    // them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

bool OfferSelection(MimeData formats)
{
    if (!state)
        return false;
    state->offered = std::move(formats);
    state->transfers.clear();
    state->ownedSince = CurrentTime;
    XSetSelectionOwner(state->display, state->clipboard, state->window, CurrentTime);
    // XSetSelectionOwner returns no verdict, so the server is asked who owns the selection now.
    state->owned = XGetSelectionOwner(state->display, state->clipboard) == state->window;
    XFlush(state->display);
    return state->owned;
}

std::optional<std::vector<std::uint8_t>> ReadSelection(const std::string& mimeType)
{
    if (!state)
        return std::nullopt;
    if (state->owned) {
        for (const auto& [type, bytes] : state->offered)
            if (type == mimeType)
                return bytes;
        return std::nullopt;
    }
    if (XGetSelectionOwner(state->display, state->clipboard) == None)
        return std::nullopt;
    if (mimeType == "text/plain;charset=utf-8") {
        // The UTF-8 targets come first because Latin-1 loses characters. Each attempt may wait for
        // its own time-out when the owner does not answer.
        for (Atom target : {state->utf8, Intern("text/plain;charset=utf-8")})
            if (auto text = Convert(target))
                return text;
        if (auto latin1 = Convert(state->string)) {
            std::string utf8 = Latin1ToUtf8(*latin1);
            return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
        }
        return std::nullopt;
    }
    return Convert(Intern(mimeType.c_str()));
}

bool SelectionOffers(const std::string& mimeType)
{
    if (!state)
        return false;
    const bool text = mimeType == "text/plain;charset=utf-8";
    // Our own list is matched by exact MIME type; the wider test for text targets below applies to
    // other owners.
    if (state->owned) {
        for (const auto& [type, bytes] : state->offered)
            if (type == mimeType)
                return true;
        return false;
    }
    if (XGetSelectionOwner(state->display, state->clipboard) == None)
        return false;
    auto targets = Convert(state->targets);
    if (!targets)  // an owner that lists nothing: ask for the data itself
        return ReadSelection(mimeType).has_value();
    const Atom wanted = XInternAtom(state->display, mimeType.c_str(), False);
    const auto* atoms = reinterpret_cast<const Atom*>(targets->data());
    for (std::size_t i = 0; i < targets->size() / sizeof(Atom); ++i)
        if (atoms[i] == wanted || (text && (atoms[i] == state->utf8 || atoms[i] == state->string)))
            return true;
    return false;
}

std::uint64_t SelectionSerial() { return state ? state->serial : 0; }

bool HandleSelectionEvent(const SDL_Event& e)
{
    // The message pointer belongs to SDL and is read only during this call.
    if (!state || e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    return Handle(e.syswm.msg->msg.x11.event);
}

void StopSelection()
{
    if (!state)
        return;
    if (state->owned && XGetSelectionOwner(state->display, state->manager) != None) {
        // By convention SAVE_TARGETS with property None asks the manager to save everything we
        // list in TARGETS.
        XConvertSelection(state->display, state->manager, state->saveTargets, None, state->window, CurrentTime);
        XFlush(state->display);
        XEvent e;
        WaitFor(SelectionNotify, e);  // the manager copies every target meanwhile
    }
    // Destroying the window gives up CLIPBOARD, so it must follow the hand-over. A manager that
    // does not answer delays this by 1.5 seconds at most.
    XDestroyWindow(state->display, state->window);
    XFlush(state->display);
    delete state;
    // Later calls then find nothing started, and StartSelection can begin afresh with the serial
    // at 0.
    state = nullptr;
}

}  // namespace backend::x11
