// Keys as the program knows them: virtual key codes, modifier bits and the control characters
// that typing produces besides text.
#pragma once

#include <cstdint>

namespace backend {

// The virtual key of an SDL key: letters by the character the layout gives them, every other key
// by its place on the keyboard (punctuation where the US layout has it); the keypad's digits are
// cursor keys while Num Lock is off. 0 for a key without one.
unsigned VirtualKeyOf(int scancode, int keycode, bool numLock);

// kShift, kControl and kAlt of SDL's modifier state.
unsigned ModifiersOf(unsigned sdlModifiers);

// The character a key press types that SDL's text input leaves out (Enter, Esc, Backspace, Tab
// and Control with a letter or bracket); 0 for none.
unsigned char ControlCharOf(unsigned vkey, unsigned modifiers);

}  // namespace backend
