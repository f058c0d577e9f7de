// The platform's API, under the published names of the classic 16-bit desktop services.
// The program includes this header and nothing else of the platform.
#pragma once

#include "win/types.h"
#include "win/kernel.h"
#include "win/gdi.h"
#include "win/user.h"
#include "win/dvextras.h"
#include "win/shell.h"
#include "win/commdlg.h"
