// What the block-transfer functions need from the layers above them.
#pragma once

#include "win/types.h"

namespace gdi {

// FillRect and FrameRect accept a system colour index + 1 in place of a brush, as in
// (HBRUSH)(COLOR_WINDOW + 1). The window layer, which owns the system colours, registers here
// how to get the brush of index i; until it does, such a value fails like a stale handle.
using SysColorBrushSource = HBRUSH (*)(int index);
void SetSysColorBrushSource(SysColorBrushSource source);

}  // namespace gdi
