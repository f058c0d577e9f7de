// What the readers and writers call to show a message (see SetFileMessageProc).
#pragma once

#include "files/files.h"

void FileMessage(LPCSTR text);
