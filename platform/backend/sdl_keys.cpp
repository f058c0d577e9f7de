/*
 * Translates SDL key presses into Windows virtual key codes, a modifier bit set and ASCII control
 * characters, holding no state between calls. VirtualKeyOf tries the letter, digit and function
 * key ranges by arithmetic, then the keypad, then a table for the remaining keys. Its result,
 * together with the bits ModifiersOf builds, is the form of input that ControlCharOf expects.
 */
#include "backend/sdl_keys.h"

#include <SDL.h>

#include "backend/backend.h"

namespace backend {

namespace {

struct KeyOfScancode {
    SDL_Scancode scancode;
    unsigned vkey;
};

// Several scancodes may share a code: both Shift keys give 0x10 and the keypad's Enter gives 0x0D
// like Return, so the side or place of such a key is lost. The two GUI keys stay apart.
constexpr KeyOfScancode KeyTbl[] = {
    {SDL_SCANCODE_RETURN, 0x0D},      {SDL_SCANCODE_ESCAPE, 0x1B},       {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},         {SDL_SCANCODE_SPACE, 0x20},        {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xBB},      {SDL_SCANCODE_LEFTBRACKET, 0xDB},  {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_BACKSLASH, 0xDC},   {SDL_SCANCODE_NONUSHASH, 0xDC},    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},  {SDL_SCANCODE_GRAVE, 0xC0},        {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_PERIOD, 0xBE},      {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    {SDL_SCANCODE_CAPSLOCK, 0x14},    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_PAUSE, 0x13},       {SDL_SCANCODE_INSERT, 0x2D},       {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_PAGEUP, 0x21},      {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_PAGEDOWN, 0x22},    {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_DOWN, 0x28},        {SDL_SCANCODE_UP, 0x26},           {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},   {SDL_SCANCODE_KP_MULTIPLY, 0x6A},  {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PLUS, 0x6B},     {SDL_SCANCODE_KP_ENTER, 0x0D},     {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_LCTRL, 0x11},       {SDL_SCANCODE_RCTRL, 0x11},        {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},      {SDL_SCANCODE_LALT, 0x12},         {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_LGUI, 0x5B},        {SDL_SCANCODE_RGUI, 0x5C},
};

// The keypad from 1 to 9, then 0 and the decimal point: with Num Lock, and without it.
constexpr SDL_Scancode KeypadTbl[] = {
    SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6,
    SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD,
};
// Both code tables run parallel to KeypadTbl, so an entry added to one has to be added to all
// three at the same index. Keypad 7 sits at index 6 and gives 0x67 with Num Lock, 0x24 (Home)
// without it.
constexpr unsigned KeypadNumTbl[] = {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x60, 0x6E};
constexpr unsigned KeypadCursorTbl[] = {0x23, 0x28, 0x22, 0x25, 0x0C, 0x27, 0x24, 0x26, 0x21, 0x2D, 0x2E};

}  // namespace

unsigned VirtualKeyOf(int scancode, int keycode, bool numLock)
{
    // The layout's letter has to be tried before the scancode: on a French keyboard the key at the
    // US Q place arrives with keycode 'a' and must give 'A'.
    if (keycode >= 'a' && keycode <= 'z')
        return static_cast<unsigned>(keycode - 'a' + 'A');
    // Reached when the layout gives no Latin letter, as on a Cyrillic one; the key then counts as
    // the US letter at its place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<unsigned>(scancode - SDL_SCANCODE_A + 'A');
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<unsigned>(scancode - SDL_SCANCODE_1 + '1');
    // SDL numbers the digit row 1 to 9 and then 0, so 0 does not fit the arithmetic above.
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<unsigned>(scancode - SDL_SCANCODE_F1 + 0x70);
    // SDL's scancodes jump between F12 and F13 although the virtual keys run on from 0x7B to 0x7C,
    // hence two ranges.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return static_cast<unsigned>(scancode - SDL_SCANCODE_F13 + 0x7C);
    for (int i = 0; i < static_cast<int>(std::size(KeypadTbl)); ++i)
        if (KeypadTbl[i] == scancode)
            return numLock ? KeypadNumTbl[i] : KeypadCursorTbl[i];
    for (const KeyOfScancode& key : KeyTbl)
        if (key.scancode == scancode)
            return key.vkey;
    return 0;
}

unsigned ModifiersOf(unsigned sdlModifiers)
{
    return ((sdlModifiers & KMOD_SHIFT) ? kShift : 0) | ((sdlModifiers & KMOD_CTRL) ? kControl : 0) |
           ((sdlModifiers & KMOD_ALT) ? kAlt : 0);
}

unsigned char ControlCharOf(unsigned vkey, unsigned modifiers)
{
    // Control held together with Alt, which is how Windows reports AltGr, does not count as
    // Control: Ctrl+Alt+A gives 0, not 0x01.
    bool control = (modifiers & kControl) && !(modifiers & kAlt);
    switch (vkey) {
    case 0x0D: return control ? 0x0A : 0x0D;
    case 0x1B: return 0x1B;
    case 0x08: return control ? 0x7F : 0x08;
    case 0x09: return control ? 0 : 0x09;
    case 0xDB: return control ? 0x1B : 0;  // [
    case 0xDC: return control ? 0x1C : 0;  // backslash
    case 0xDD: return control ? 0x1D : 0;  // ]
    default: break;
    }
    // Control with C (0x43) gives 0x03.
    if (control && vkey >= 'A' && vkey <= 'Z')
        return static_cast<unsigned char>(vkey - 'A' + 1);
    return 0;
}

}  // namespace backend
