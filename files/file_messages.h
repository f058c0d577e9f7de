// What the readers and writers call to show a message (see SetFileMessageProc) and to say why a
// read failed (see GetReadFailure).
#pragma once

#include "files/files.h"

void FileMessage(LPCSTR text);
void SetReadFailure(int failure);
