// The frame's keyboard accelerators, table 400, in the order they are tried: the first match
// wins. Character entries match the typed control character; because Tab is a key entry, a Tab
// never reaches Ctrl+I (the same character 0x09) while Ctrl+I does.
#include <iterator>
#include <windows.h>

#include "resources/frame_resources.h"

namespace {

constexpr WORD kEqualsPlusKey = 0xBB;   // the key bearing = and +
constexpr WORD kMinusUnderKey = 0xBD;   // the key bearing - and _
constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrlKey = FVIRTKEY | FCONTROL;
constexpr BYTE kCtrlShiftKey = FVIRTKEY | FCONTROL | FSHIFT;

const ACCEL FrameAccelTbl[] = {
    {0, 0x13, 103},                        // Ctrl+S: Save
    {kKey, VK_F1, 491},                    // Help Index
    {0, 0x0C, 306},                        // Ctrl+L: Lock Auto-Scroll
    {0, 0x16, 109},                        // Ctrl+V: Open Another View
    {0, 0x12, 105},                        // Ctrl+R: Revert
    {0, 0x10, 106},                        // Ctrl+P: Print
    {FVIRTKEY | FSHIFT, VK_DELETE, 201},   // Cut
    {kCtrlKey, VK_INSERT, 202},            // Copy
    {FVIRTKEY | FSHIFT, VK_INSERT, 203},   // Paste
    {0, 0x09, 307},                        // Ctrl+I: Zoom In
    {0, 0x0F, 308},                        // Ctrl+O: Zoom Out
    {kCtrlKey, kEqualsPlusKey, 351},       // Thicker
    {kCtrlKey, VK_ADD, 351},
    {kCtrlShiftKey, kEqualsPlusKey, 351},
    {kCtrlKey, kMinusUnderKey, 352},       // Thinner
    {kCtrlShiftKey, kMinusUnderKey, 352},
    {kKey, VK_TAB, 471},                   // to the view
    {FVIRTKEY | FSHIFT, VK_TAB, 472},
    {kCtrlKey, VK_TAB, 473},               // the previous view
    {kCtrlShiftKey, VK_TAB, 474},          // the next view
    {kCtrlKey, VK_F4, 475},                // close the current view
    {FVIRTKEY | FALT, VK_F4, 107},         // Exit
    {kCtrlKey, VK_SUBTRACT, 352},          // Thinner
    {kCtrlShiftKey | FNOINVERT, 'G', 90},  // gradient fill, without a menu highlight
};

}  // namespace

void RegisterFrameAccelerators()
{
    DvRegisterAccelerators(MAKEINTRESOURCE(400), FrameAccelTbl, static_cast<int>(std::size(FrameAccelTbl)));
}
