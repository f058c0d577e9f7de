// The readers' and writers' messages: one function, installed by the frame, shows them.
#include "files/file_messages.h"

namespace {

FILEMESSAGEPROC MessageProc;

}  // namespace

void SetFileMessageProc(FILEMESSAGEPROC proc) { MessageProc = proc; }

void FileMessage(LPCSTR text)
{
    if (MessageProc)
        MessageProc(text);
}
