// The system clipboard. Text goes both ways in two flavours: "text/plain" is the program's
// (Windows-1252, lines ending in CR LF), "text/plain;charset=utf-8" the desktop's own. On X11
// our own selection owner (sdl_x11_selection.cpp) answers for every format, images too; elsewhere SDL's
// text clipboard carries the text alone.
#include <SDL.h>

#include "backend/sdl_backend.h"
#include "backend/sdl_x11_selection.h"
#include "kernel/charset.h"

namespace backend {

namespace {

constexpr const char* kProgramText = "text/plain";
constexpr const char* kDesktopText = "text/plain;charset=utf-8";
using MimeOffer = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// The text of a clipboard offer: up to its terminating zero, if it has one.
std::string TextOf(const std::vector<std::uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    if (std::size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

std::string WithoutCarriageReturns(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

std::string WithCarriageReturns(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

void SdlBackend::offerClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats)
{
    std::optional<std::string> text;
    for (const auto& [type, bytes] : formats) {
        if (type == kDesktopText)
            text = TextOf(bytes);
        else if (type == kProgramText && !text)
            text = WithoutCarriageReturns(kernel::Cp1252ToUtf8(TextOf(bytes)));
    }
    if (x11::StartSelection(helper_)) {
        MimeOffer offer;
        if (text)
            offer.emplace_back(kDesktopText, std::vector<std::uint8_t>(text->begin(), text->end()));
        for (auto& [type, bytes] : formats)
            if (type != kDesktopText && type != kProgramText)
                offer.emplace_back(type, std::move(bytes));
        x11::OfferSelection(std::move(offer));
        return;
    }
    // Without text the program still owns the clipboard now: the desktop must not keep showing
    // the text that was there before.
    SDL_SetClipboardText(text ? text->c_str() : "");
}

std::uint64_t SdlBackend::clipboardSerial() const { return x11::SelectionSerial(); }

bool SdlBackend::clipboardOffers(const std::string& mimeType)
{
    if (x11::StartSelection(helper_))
        return x11::SelectionOffers(mimeType == kProgramText ? kDesktopText : mimeType);
    return readClipboard(mimeType).has_value();
}

std::optional<std::vector<std::uint8_t>> SdlBackend::readClipboard(const std::string& mimeType)
{
    if (x11::StartSelection(helper_)) {
        bool programText = mimeType == kProgramText;
        auto bytes = x11::ReadSelection(programText ? kDesktopText : mimeType);
        if (!bytes || !programText)
            return bytes;
        std::string text = WithCarriageReturns(kernel::Utf8ToCp1252(TextOf(*bytes), '?'));
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    if ((mimeType != kProgramText && mimeType != kDesktopText) || !SDL_HasClipboardText())
        return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw)
        return std::nullopt;
    std::string text = raw;
    SDL_free(raw);
    if (text.empty())
        return std::nullopt;
    if (mimeType == kProgramText)
        text = WithCarriageReturns(kernel::Utf8ToCp1252(text, '?'));
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace backend
