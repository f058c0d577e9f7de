#include "commdlg/common_errors.h"

#include <win/commdlg.h>

namespace {
DWORD lastCommDlgError = 0;  // one program thread runs the dialogs
}

void SetCommDlgError(DWORD error) { lastCommDlgError = error; }

DWORD WINAPI CommDlgExtendedError() { return lastCommDlgError; }
