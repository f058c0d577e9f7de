// KERNEL: memory blocks, files, the profile, module and system information.
#pragma once

#include <cstdarg>

#include "win/types.h"

// ---- Global memory blocks ----
// Handles are opaque table values (never addresses, also for fixed blocks); GlobalLock gives the
// block's address. Sizes are DWORDs: blocks beyond 64 KB are ordinary.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// GlobalFlags results.
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
HGLOBAL WINAPI GlobalFree(HGLOBAL mem);  // null on success, the handle on failure
LPVOID WINAPI GlobalLock(HGLOBAL mem);
BOOL WINAPI GlobalUnlock(HGLOBAL mem);   // nonzero while the block stays locked
DWORD WINAPI GlobalSize(HGLOBAL mem);    // 0 for a bad handle or a discarded block
UINT WINAPI GlobalFlags(HGLOBAL mem);
HGLOBAL WINAPI GlobalHandle(LPCVOID address);  // the block starting at address, or null
inline HGLOBAL GlobalDiscard(HGLOBAL mem) { return GlobalReAlloc(mem, 0, GMEM_MOVEABLE); }

// ---- Local memory blocks (the same blocks as the global ones, with their own flag names) ----
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_NOCOMPACT = 0x0010;
constexpr UINT LMEM_NODISCARD = 0x0020;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LMEM_MODIFY = 0x0080;
constexpr UINT LMEM_DISCARDABLE = 0x0F00;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
constexpr UINT NONZEROLHND = LMEM_MOVEABLE;
constexpr UINT NONZEROLPTR = LMEM_FIXED;
// LocalFlags results.
constexpr UINT LMEM_DISCARDED = 0x4000;
constexpr UINT LMEM_LOCKCOUNT = 0x00FF;
constexpr UINT LMEM_INVALID_HANDLE = 0x8000;

HLOCAL WINAPI LocalAlloc(UINT flags, UINT bytes);
HLOCAL WINAPI LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
HLOCAL WINAPI LocalFree(HLOCAL mem);
LPVOID WINAPI LocalLock(HLOCAL mem);
BOOL WINAPI LocalUnlock(HLOCAL mem);
UINT WINAPI LocalSize(HLOCAL mem);
UINT WINAPI LocalFlags(HLOCAL mem);
HLOCAL WINAPI LocalHandle(LPCVOID address);
inline HLOCAL LocalDiscard(HLOCAL mem) { return LocalReAlloc(mem, 0, LMEM_MOVEABLE); }

// ---- Files ----
// HFILE values are positive table values (not descriptors); a closed handle is refused.
// Sharing modes are accepted and not enforced: Linux has no mandatory file sharing.
constexpr HFILE HFILE_ERROR = -1;
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_COMPAT = 0x0000;
constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_SHARE_DENY_READ = 0x0030;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_VERIFY = 0x0400;
constexpr UINT OF_SEARCH = 0x0400;
constexpr UINT OF_CANCEL = 0x0800;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_PROMPT = 0x2000;
constexpr UINT OF_EXIST = 0x4000;
constexpr UINT OF_REOPEN = 0x8000;

// Paths keep their full length and letter case and use "/"; there is no 128-character limit.
constexpr int OFS_MAXPATHNAME = 4096;

struct OFSTRUCT {
    BYTE cBytes;      // sizeof(OFSTRUCT) does not fit a byte: 255 stands for "the whole record"
    BYTE fFixedDisk;
    WORD nErrCode;    // DOS error code of a failure (ERROR_FILE_NOT_FOUND, ...)
    BYTE reserved[4];
    CHAR szPathName[OFS_MAXPATHNAME];  // the full path
};
using LPOFSTRUCT = OFSTRUCT*;

// DOS error codes left in OFSTRUCT::nErrCode.
constexpr WORD ERROR_FILE_NOT_FOUND = 2;
constexpr WORD ERROR_PATH_NOT_FOUND = 3;
constexpr WORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr WORD ERROR_ACCESS_DENIED = 5;
constexpr WORD ERROR_INVALID_HANDLE = 6;
constexpr WORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr WORD ERROR_WRITE_FAULT = 29;
constexpr WORD ERROR_READ_FAULT = 30;
constexpr WORD ERROR_FILE_EXISTS = 80;
constexpr WORD ERROR_INVALID_PARAMETER = 87;
constexpr WORD ERROR_DISK_FULL = 112;
constexpr WORD ERROR_FILENAME_EXCED_RANGE = 206;

// _lcreat attributes: read-only leaves the file without write permission; hidden and system
// have no meaning here and are accepted.
constexpr int ATTR_NORMAL = 0;
constexpr int ATTR_READONLY = 1;
constexpr int ATTR_HIDDEN = 2;
constexpr int ATTR_SYSTEM = 4;

// _llseek origins.
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Opens an existing regular file (directories, devices and pipes are refused).
HFILE WINAPI _lopen(LPCSTR path, int mode);
// Creates or truncates a file. Like every new file of this platform it is written beside its
// target and replaces it at _lclose only when every write succeeded (see DvCreateAtomic in win/dvextras.h).
HFILE WINAPI _lcreat(LPCSTR path, int attribute);
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT count);    // bytes read, or HFILE_ERROR
UINT WINAPI _lwrite(HFILE file, LPCSTR buffer, UINT count);  // a count of 0 truncates the file
LONG WINAPI _hread(HFILE file, LPVOID buffer, LONG count);
LONG WINAPI _hwrite(HFILE file, LPCSTR buffer, LONG count);
LONG WINAPI _llseek(HFILE file, LONG offset, int origin);    // the new position, or HFILE_ERROR
HFILE WINAPI _lclose(HFILE file);                             // 0, or HFILE_ERROR
// OF_EXIST returns 1 for an existing file; OF_PARSE and OF_DELETE return 0 and 1 on success.
// OF_CREATE files are atomic like _lcreat's.
HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style);

// The absolute form of path (relative to the current directory) with "." and ".." resolved
// by the text alone. A null buffer makes the result a malloc'ed string (release it with free)
// and maxlen is then ignored; the result is null when it does not fit maxlen bytes.
char* _fullpath(char* buffer, const char* path, std::size_t maxlen);

// ---- The profile (WIN.INI is $DRAVELIN_HOME/win.ini) ----
// A private profile name without "/" lies in the Windows directory.
int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                   int size, LPCSTR file);
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Libraries ----
// Only the platform's own modules load: the printer drivers "CUPS.DRV", "PDF.DRV" and "TEST.DRV"
// (the names are compared without regard to case), each exporting "DEVICEMODE", the printer's
// setup dialog. No code is ever loaded from a file: any other name fails with 2 (file not found).
// Handles of loaded modules are 32 or more; a module stays loaded until its last FreeLibrary.
using FARPROC = void(CALLBACK*)();
using DEVMODEPROC = void(CALLBACK*)(HWND owner, HINSTANCE module, LPSTR device, LPSTR port);
HINSTANCE WINAPI LoadLibrary(LPCSTR name);
void WINAPI FreeLibrary(HINSTANCE module);
FARPROC WINAPI GetProcAddress(HINSTANCE module, LPCSTR name);

// ---- Module and system information ----
int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
// The Windows directory is $DRAVELIN_HOME (made when missing). Both return the length of the
// path, or the size needed (with the terminator) when the buffer is too small.
UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);
UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size);
// Version 3.10: major 3 in the low byte, minor 10 in the next; the high word holds DOS 5.0.
DWORD WINAPI GetVersion();
DWORD WINAPI GetTickCount();
constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_80x87 = 0x0400;
DWORD WINAPI GetWinFlags();

// ---- Strings ----
// Strings are UTF-8 throughout the platform: file names, window and menu texts, typed characters
// and the clipboard's text. Lengths and positions count bytes; a byte that does not begin a
// well-formed sequence is a character by itself, read as Windows-1252, so old texts still show.
LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src);
LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size);  // at most size - 1 bytes, whole characters
LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src);
int WINAPI lstrlen(LPCSTR s);
int WINAPI lstrcmp(LPCSTR a, LPCSTR b);   // dictionary order: "a" < "A" < "b"
int WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
// printf formatting into at most 1024 bytes with the terminator, like the original; "l" sizes
// the argument as a LONG (32 bits). Returns the characters stored without the terminator.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, std::va_list args);
// Letter case in place: ASCII, Latin, Greek and Cyrillic letters (the length stays).
LPSTR WINAPI AnsiUpper(LPSTR s);
LPSTR WINAPI AnsiLower(LPSTR s);
UINT WINAPI AnsiUpperBuff(LPSTR s, UINT length);
UINT WINAPI AnsiLowerBuff(LPSTR s, UINT length);
// Stepping by characters: the next one after `current` (the terminator stays put), and the one
// before `current` within the string that begins at `start`.
LPSTR WINAPI AnsiNext(LPCSTR current);
LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR current);
