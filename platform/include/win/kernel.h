// KERNEL: memory blocks, files, the profile, module and system information.
#pragma once

#include "win/types.h"
