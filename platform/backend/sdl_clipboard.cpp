// The system clipboard. Text is UTF-8 under "text/plain;charset=utf-8" (UTF8_STRING on X11). On
// X11 our own selection owner (sdl_x11_selection.cpp) answers for every format, images too; elsewhere
// SDL's text clipboard carries the text alone.
#include <SDL.h>

#include "backend/sdl_backend.h"
#include "backend/sdl_x11_selection.h"

namespace backend {

namespace {

constexpr const char* kText = "text/plain;charset=utf-8";
using MimeOffer = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// The text of a clipboard offer: up to its terminating zero, if it has one.
std::string TextOf(const std::vector<std::uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    if (std::size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

}  // namespace

void SdlBackend::offerClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats)
{
    if (x11::StartSelection(helper_)) {
        x11::OfferSelection(std::move(formats));
        return;
    }
    // Without text the program still owns the clipboard now: the desktop must not keep showing
    // the text that was there before.
    std::string text;
    for (const auto& [type, bytes] : formats)
        if (type == kText)
            text = TextOf(bytes);
    SDL_SetClipboardText(text.c_str());
}

std::uint64_t SdlBackend::clipboardSerial() const { return x11::SelectionSerial(); }

bool SdlBackend::clipboardOffers(const std::string& mimeType)
{
    if (x11::StartSelection(helper_))
        return x11::SelectionOffers(mimeType);
    return readClipboard(mimeType).has_value();
}

std::optional<std::vector<std::uint8_t>> SdlBackend::readClipboard(const std::string& mimeType)
{
    if (x11::StartSelection(helper_))
        return x11::ReadSelection(mimeType);
    if (mimeType != kText || !SDL_HasClipboardText())
        return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw)
        return std::nullopt;
    std::string text = raw;
    SDL_free(raw);
    if (text.empty())
        return std::nullopt;
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace backend
