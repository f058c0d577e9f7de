// The fixture of the program's file tests: the readers and writers used without a frame (no
// frame window, no palette of its own), their messages recorded as the frame would show them.
#pragma once

#include <windows.h>

#include "files/files.h"
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "support/image_files.h"

namespace filetest {

class FileTest : public dvtest::ImageFileTest {
protected:
    void SetUp() override
    {
        ImageFileTest::SetUp();
        previousHook = SetMetalMsgBoxHook(dvtest::RecordMessage);
        // The readers' own messages, also where they are called directly.
        SetFileMessageProc([](LPCSTR text) { dvtest::RecordMessage(nullptr, text, nullptr, MB_ICONHAND); });
        hMain = nullptr;
        h256Pal = nullptr;
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(previousHook);
        ImageFileTest::TearDown();
    }
    // A file's bytes read from memory by a reader, through the display's DC.
    using SourceReader = HBITMAP (*)(const tagBYTESOURCE&, const tagFILEDISPLAY&, int*);
    static HBITMAP FromMemory(SourceReader read, const dvtest::Bytes& bytes)
    {
        HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HBITMAP bm = read(MemorySource(bytes.data(), DWORD(bytes.size())), {display, nullptr}, nullptr);
        DeleteDC(display);
        return bm;
    }
    // A bitmap of the display's format whose pixel (x, y) is pixel(x, y).
    template <typename Pixel>
    static HBITMAP DisplayBitmap(int width, int height, Pixel pixel)
    {
        HDC dc = GetDC(nullptr);
        HBITMAP bm = CreateBitmap(width, height, UINT(GetDeviceCaps(dc, PLANES)), UINT(GetDeviceCaps(dc, BITSPIXEL)), nullptr);
        ReleaseDC(nullptr, dc);
        gfx::Surface& s = const_cast<gfx::Surface&>(dvtest::SurfaceOf(bm));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                s.setPixel(x, y, pixel(x, y));
        return bm;
    }

private:
    METALMSGHOOK previousHook = nullptr;
};

}  // namespace filetest
