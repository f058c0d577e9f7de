// Files dropped on the demonstration's frame: their full names in the status line.
#include <string>

#include "windows_demo/windows_demo.h"

namespace {

POINT LastDropPoint;

}  // namespace

POINT DemoLastDropPoint() { return LastDropPoint; }

void DemoDropFiles(HWND, HDROP drop)
{
    UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    std::string text = "Dropped " + std::to_string(count) + ":";
    for (UINT i = 0; i < count; ++i) {
        std::string name(DragQueryFile(drop, i, nullptr, 0), '\0');
        DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        text += " " + name;
    }
    POINT at{};
    DragQueryPoint(drop, &at);
    LastDropPoint = at;
    DragFinish(drop);
    SetDemoStatus(text.c_str());
}
