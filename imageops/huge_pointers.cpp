// Byte addressing in memory blocks: a block may be of any size, and a position in it is a byte
// offset from its start, forwards or backwards.
#include "frame/dravelin.h"

BYTE* IncHuge(BYTE* pointer, long count) { return pointer + count; }

BYTE* IncHugeRec(BYTE* pointer, long recordSize, long index) { return IncHuge(pointer, recordSize * index); }
