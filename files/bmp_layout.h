// What the BMP reader and writer share: the fixed sizes of the file's parts, the rows handed to
// the platform at a time, and little-endian fields.
#pragma once

#include <windows.h>

constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kBandBytes = 256 * 1024;  // rows handed over at a time: well inside the cache

inline WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD ReadDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
inline void PutWord(BYTE* p, WORD v) { p[0] = static_cast<BYTE>(v), p[1] = static_cast<BYTE>(v >> 8); }
inline void PutDword(BYTE* p, DWORD v)
{
    PutWord(p, static_cast<WORD>(v));
    PutWord(p + 2, static_cast<WORD>(v >> 16));
}
