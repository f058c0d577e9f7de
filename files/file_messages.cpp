// The readers' and writers' reports: one function, installed by the frame, shows their messages,
// and the last read's failure is kept for the caller that adds its own word about it.
#include "files/file_messages.h"

namespace {

FILEMESSAGEPROC MessageProc;
int ReadFailure = kReadDone;

}  // namespace

void SetFileMessageProc(FILEMESSAGEPROC proc) { MessageProc = proc; }

void FileMessage(LPCSTR text)
{
    if (MessageProc)
        MessageProc(text);
}

int GetReadFailure() { return ReadFailure; }
void SetReadFailure(int failure) { ReadFailure = failure; }
