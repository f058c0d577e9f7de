// A little Xlib on SDL's own X connection, for what SDL2 leaves out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/geometry.h"

struct SDL_Window;
union SDL_Event;

namespace backend::x11 {

// Ends the program at once (exit code 1) when the X connection is lost: Xlib's default ends it
// through the exit handlers, and the backend's clean-up there waits on the dead connection for
// ever. Other X errors are told on standard error and ignored instead of ending the program.
void HandleConnectionErrors();

// The pointer's screen position as the X server has it now (SDL's own idea follows only the
// events of some input devices and misses synthetic moves); nullopt when not on X11.
std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow);

// ---- The CLIPBOARD selection, owned by a window of our own for every target (text and
// images), so that no second owner (SDL's text clipboard) answers for part of it ----
using MimeData = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Starts the selection on the X connection of anyWindow; false when not on X11.
bool StartSelection(SDL_Window* anyWindow);
// Owns CLIPBOARD with these formats (MIME types; text as UTF-8 under "text/plain;charset=utf-8").
bool OfferSelection(MimeData formats);
// Reads a MIME type from the CLIPBOARD's owner (waiting up to a second and a half for each
// step); nullopt when nobody offers it.
std::optional<std::vector<std::uint8_t>> ReadSelection(const std::string& mimeType);
// Whether the CLIPBOARD's owner lists the MIME type among its targets (text: any text target).
bool SelectionOffers(const std::string& mimeType);
// Counts the times another client took CLIPBOARD from us.
std::uint64_t SelectionSerial();
// Answers the selection's X events (SDL_SYSWMEVENT); true when the event was ours.
bool HandleSelectionEvent(const SDL_Event& e);
// Hands what we own to the clipboard manager, if one runs, then stops.
void StopSelection();

}  // namespace backend::x11
