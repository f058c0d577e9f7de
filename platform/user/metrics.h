// The system colours as brushes, and the class background brushes that name a system colour.
#pragma once

#include "win/user.h"

namespace user {

// The number of system colours (COLOR_SCROLLBAR ... COLOR_BTNHIGHLIGHT).
constexpr int kSysColorCount = COLOR_BTNHIGHLIGHT + 1;

// A solid brush of a system colour, made on first use and never deleted (DeleteObject refuses
// it like a stock object); null for an index out of range.
HBRUSH SysColorBrush(int index);

// A class background may be a system colour index + 1 (COLOR_WINDOW + 1, ...) in place of a
// brush: those small values become the colour's brush, real brushes pass unchanged.
HBRUSH ResolveClassBrush(HBRUSH brush);

}  // namespace user
