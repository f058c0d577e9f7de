// What the tests of the image files share: a file's bytes, little-endian fields, the folder of
// other programs' files, and a fixture that records the readers' and writers' messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace gfx {
class Surface;
}

namespace dvtest {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const Bytes& bytes);
void Put16(Bytes& b, std::size_t at, unsigned v);
void Put32(Bytes& b, std::size_t at, std::uint32_t v);
// Pseudo-random bytes, the same for the same seed.
Bytes Noise(std::size_t n, unsigned seed);

std::filesystem::path TestDataPath();  // ../shared/testdata; may not exist

// The surface of a bitmap (the platform's own pixels).
const gfx::Surface& SurfaceOf(HBITMAP bitmap);
// Two bitmaps of the same format, size and pixels; a failure names the first row that differs.
void ExpectSamePixels(HBITMAP want, HBITMAP got);

// The messages of the program's message box, recorded (the program's tests install it).
int RecordMessage(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
// The messages recorded since the last call, which clears them.
std::vector<std::string> TakeMessages();
// Every style the recorded messages were shown with, in order.
std::vector<UINT> TakeMessageStyles();

// A headless platform, the display mode, memory ceiling and write failures put back at the end,
// and a folder of the case's own. The program's tests record its messages with
// SetMetalMsgBoxHook(RecordMessage).
class ImageFileTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return folder.file(name); }

    dvtest::CaseFolder folder;
    std::filesystem::path dir = folder.path();
};

}  // namespace dvtest
