// The last common dialog's failure, kept for CommDlgExtendedError.
#pragma once

#include <windows.h>

// Every common dialog sets this on entry (0) and on each failure it returns FALSE for.
void SetCommDlgError(DWORD error);
