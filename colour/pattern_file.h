// The four user patterns kept in the pattern file, DRAVELIN.PAT in the settings folder: a 16 x 16
// BMP picture holding pattern 1 at x 0-7, y 0-7, 2 below it, 3 to its right and 4 below that.
#pragma once

#include "frame/dravelin.h"

// The pattern file's path into `buffer`; FALSE, with the buffer empty, when the folder is
// unknown or the path does not fit in `size` characters.
BOOL GetPatFileName(LPSTR buffer, UINT size);
// BrushTbl[20..23] from the pattern file; solid white where there is no usable file.
void ReadUserPatternBrushes();
// BrushTbl[20..23] from a picture laid out as the pattern file's (0: none, all white), white
// wherever the picture has no pixels; the picture is deleted.
void MakeUserPatternBrushes(HBITMAP picture);
// The four pattern brushes written to the pattern file, whole, in place of the old one; FALSE,
// with the old file as it was, when it could not be written (the writer has said why).
BOOL WriteUserPatternBrushes();
