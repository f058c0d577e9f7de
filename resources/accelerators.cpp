// The frame's keyboard accelerators, table 400, in the order they are tried: the first match
// wins. Character entries match the typed control character; because Tab is a key entry, a Tab
// never reaches Ctrl+I (the same character 0x09) while Ctrl+I does.
#include <iterator>
#include <windows.h>

#include "resources/commands.h"
#include "resources/frame_resources.h"

namespace {

constexpr WORD kEqualsPlusKey = 0xBB;   // the key bearing = and +
constexpr WORD kMinusUnderKey = 0xBD;   // the key bearing - and _
constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrlKey = FVIRTKEY | FCONTROL;
constexpr BYTE kCtrlShiftKey = FVIRTKEY | FCONTROL | FSHIFT;

const ACCEL FrameAccelTbl[] = {
    {0, 0x13, IDM_SAVE},            // Ctrl+S
    {kKey, VK_F1, IDM_HELPINDEX},
    {0, 0x0C, IDM_LOCKAUTOSCROLL},  // Ctrl+L
    {0, 0x16, IDM_OPENVIEW},        // Ctrl+V
    {0, 0x12, IDM_REVERT},          // Ctrl+R
    {0, 0x10, IDM_PRINT},           // Ctrl+P
    {FVIRTKEY | FSHIFT, VK_DELETE, IDM_CUT},
    {kCtrlKey, VK_INSERT, IDM_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, IDM_PASTE},
    {0, 0x09, IDM_ZOOMIN},   // Ctrl+I
    {0, 0x0F, IDM_ZOOMOUT},  // Ctrl+O
    {0, 0x1A, IDM_UNDO},     // Ctrl+Z
    {0, 0x19, IDM_REDO},     // Ctrl+Y
    {kCtrlKey, kEqualsPlusKey, IDM_THICKER},
    {kCtrlKey, VK_ADD, IDM_THICKER},
    {kCtrlShiftKey, kEqualsPlusKey, IDM_THICKER},
    {kCtrlKey, kMinusUnderKey, IDM_THINNER},
    {kCtrlShiftKey, kMinusUnderKey, IDM_THINNER},
    {kKey, VK_TAB, IDM_NEXTHANDLE},  // to the view
    {FVIRTKEY | FSHIFT, VK_TAB, IDM_PREVHANDLE},
    {kCtrlKey, VK_TAB, IDM_PREVVIEW},
    {kCtrlShiftKey, VK_TAB, IDM_NEXTVIEW},
    {kCtrlKey, VK_F4, IDM_CLOSEVIEW},
    {FVIRTKEY | FALT, VK_F4, IDM_EXIT},
    {kCtrlKey, VK_SUBTRACT, IDM_THINNER},
    {kCtrlShiftKey | FNOINVERT, 'G', IDM_GRADIENT},  // without a menu highlight
};

}  // namespace

void RegisterFrameAccelerators()
{
    DvRegisterAccelerators(MAKEINTRESOURCE(400), FrameAccelTbl, static_cast<int>(std::size(FrameAccelTbl)));
}
