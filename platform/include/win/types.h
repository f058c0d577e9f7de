// Basic types, handle types and helper macros of the API.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define PASCAL
#define FAR
#define NEAR
#define FALSE 0
#define TRUE 1

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using UINT = unsigned int;
using INT = int;
using SHORT = std::int16_t;
using CHAR = char;
using WCHAR = wchar_t;
using ATOM = WORD;

// Message parameters carry pointers and handles, so they are pointer-sized here.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using PSTR = char*;
using NPSTR = char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;

using COLORREF = DWORD;
using LPCOLORREF = COLORREF*;

// Handles are opaque and of distinct types; their values are table indexes with a generation
// number, never addresses, so a stale handle is detected instead of followed.
#define DV_DECLARE_HANDLE(name) \
    struct name##__;            \
    using name = name##__*

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HGDIOBJ = HANDLE;
// Each use makes a pointer to its own incomplete struct, so the compiler refuses an HWND where an
// HDC is wanted, while each still converts to the untyped HANDLE without a cast.
DV_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
DV_DECLARE_HANDLE(HWND);
DV_DECLARE_HANDLE(HDC);
DV_DECLARE_HANDLE(HBITMAP);
DV_DECLARE_HANDLE(HBRUSH);
DV_DECLARE_HANDLE(HPEN);
DV_DECLARE_HANDLE(HFONT);
DV_DECLARE_HANDLE(HPALETTE);
DV_DECLARE_HANDLE(HRGN);
DV_DECLARE_HANDLE(HMENU);
DV_DECLARE_HANDLE(HICON);
DV_DECLARE_HANDLE(HACCEL);
DV_DECLARE_HANDLE(HDROP);
DV_DECLARE_HANDLE(HRSRC);
using HCURSOR = HICON;
using HFILE = int;

struct POINT {
    int x;
    int y;
};
using LPPOINT = POINT*;
using NPPOINT = POINT*;

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using NPRECT = RECT*;

struct SIZE {
    int cx;
    int cy;
};
using LPSIZE = SIZE*;

// The parameter is 32 bits wide, so a 64-bit WPARAM or LPARAM passed here silently loses its upper
// half. The result is unsigned: a packed -5 comes back as 65531 and must go through SHORT to be
// negative again.
constexpr WORD LOWORD(DWORD l) { return static_cast<WORD>(l & 0xFFFF); }
constexpr WORD HIWORD(DWORD l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// hi is widened to DWORD before the shift; as a promoted int, 0x8000 << 16 would run into the sign
// bit. MAKELONG(0x5678, 0x1234) is 0x12345678.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
// Goes through the unsigned DWORD, so with 64-bit pointers the upper half is zero: MAKELPARAM(0,
// 0x8000) is 0x80000000, not a negative number.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) { return static_cast<LRESULT>(MAKELONG(lo, hi)); }

// Red sits in the lowest byte and the top byte stays 0: RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// A top byte of 1 marks a palette index held in the low 16 bits, so GetRValue and its siblings
// give no colour for it: PALETTEINDEX(5) is 0x01000005.
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
