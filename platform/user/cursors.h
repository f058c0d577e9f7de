// The program's own cursor pictures, and what a cursor handle shows.
#pragma once

#include "backend/backend.h"
#include "win/user.h"

namespace user {

// The program's resources register their cursors by name or number; LoadCursor with the
// program's instance finds them.
void RegisterCursorPicture(LPCSTR name, backend::CursorImage image);
const backend::CursorImage* CursorPicture(HCURSOR cursor);

}  // namespace user
