// The system clipboard on SDL's own X connection, for what SDL2 leaves out (images, INCR).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace backend::x11 {

// The CLIPBOARD selection, owned by a window of our own for every target (text and images), so
// that no second owner (SDL's text clipboard) answers for part of it.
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
