/* The KERNEL part of the API: modules and resources, memory, profile files,
 * files, time, and the DOS multiplex interrupt 2Fh and BIOS data the programs
 * read. A few USER and KEYBOARD functions that are services rather than
 * windows (the rectangle helpers, the tick count, LoadIcon and LoadCursor,
 * the character set conversions) live here too. */
#ifndef WIN16_KERNEL_H
#define WIN16_KERNEL_H

#include <win16/types.h>

/* Resource types, as in Windows. */
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

/* System icons and cursors of LoadIcon(NULL, ...) and LoadCursor(NULL, ...). */
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

/* Global and local memory flags. */
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

/* _lopen modes and _llseek origins. */
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

/* GetWinFlags. */
#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_ENHANCED 0x0020
#define WF_80x87 0x0400

#ifndef RC_INVOKED
#include <stdarg.h>

WIN16_BEGIN_DECLS

/* Registers of a software interrupt call, as DOS programs load them. */
typedef struct tagWIN16REGS {
    WORD ax, bx, cx, dx, si, di, ds, es;
    WORD flags; /* bit 0: carry */
} WIN16REGS;

/* INT 2Fh, the multiplex interrupt, answered as Windows 3.10 in enhanced
 * mode would (1600h, 160Ah, 1680h, 1681h, 1682h, 4680h, 4B02h, 150Bh). */
WIN16_API void Win16Int2F(WIN16REGS* regs);
/* How many calls with this AX the program made so far (tests look at it). */
WIN16_API DWORD Win16Int2FCount(WORD ax);
/* The BIOS tick count at 0040:006C: 18.2065 ticks a second since midnight,
 * 0x1800B0 ticks a day, then back to 0. */
WIN16_API DWORD Win16BiosTickCount(void);

/* Time: milliseconds since the host started (32-bit, wrapping). */
WIN16_API DWORD WINAPI GetCurrentTime(void);
WIN16_API DWORD WINAPI GetTickCount(void);

/* Version: Windows 3.10 on DOS 5.0, enhanced mode on a 386 or better. */
WIN16_API DWORD WINAPI GetVersion(void);
WIN16_API DWORD WINAPI GetWinFlags(void);

/* Modules. GetModuleFileName gives the program file as a DOS path. */
WIN16_API int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR name, int size);
WIN16_API HMODULE WINAPI GetModuleHandle(LPCSTR moduleName);
WIN16_API int WINAPI GetModuleUsage(HINSTANCE instance);
/* Starts a program (a DOS path, then its arguments); above 31 when it was
 * started, else an error code (2 file not found, 11 not a program). */
WIN16_API UINT WINAPI WinExec(LPCSTR commandLine, UINT show);
WIN16_API void WINAPI OutputDebugString(LPCSTR text);

/* Resources. Names and types compare without regard to case; "#123" and
 * MAKEINTRESOURCE(123) name the integer id 123. LoadResource gives a writable
 * copy; FreeResource returns FALSE when it freed the block. */
WIN16_API HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
WIN16_API HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource);
WIN16_API void* WINAPI LockResource(HGLOBAL loaded);
WIN16_API BOOL WINAPI FreeResource(HGLOBAL loaded);
WIN16_API DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource);
/* Copies string `id` (code page 1252) into buffer, cut to size - 1 bytes and
 * zero-ended; the number of bytes copied, 0 when there is no such string. */
WIN16_API int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
WIN16_API HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
WIN16_API HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);

/* Global and local memory. Sizes of local memory are 16-bit. */
WIN16_API HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size);
WIN16_API HGLOBAL WINAPI GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags);
WIN16_API void* WINAPI GlobalLock(HGLOBAL block);
WIN16_API BOOL WINAPI GlobalUnlock(HGLOBAL block);  /* TRUE while still locked */
WIN16_API HGLOBAL WINAPI GlobalFree(HGLOBAL block); /* null when freed */
WIN16_API DWORD WINAPI GlobalSize(HGLOBAL block);
WIN16_API UINT WINAPI GlobalFlags(HGLOBAL block); /* lock count in the low byte */
WIN16_API HLOCAL WINAPI LocalAlloc(UINT flags, UINT size);
WIN16_API HLOCAL WINAPI LocalReAlloc(HLOCAL block, UINT size, UINT flags);
WIN16_API void* WINAPI LocalLock(HLOCAL block);
WIN16_API BOOL WINAPI LocalUnlock(HLOCAL block);
WIN16_API HLOCAL WINAPI LocalFree(HLOCAL block);
WIN16_API UINT WINAPI LocalSize(HLOCAL block);
/* Free global memory: WIN16_FREE_MEMORY, 16 MiB under the virtual clock,
 * else the host's available memory, at most 0xFFFFFFFF. */
WIN16_API DWORD WINAPI GetFreeSpace(UINT flags);

/* The selector of the memory block a pointer points into (0 for none) and
 * the pointer's offset in that block, for TOOLHELP's MemoryRead and
 * MemoryWrite. The offset is 32-bit: blocks may be larger than 64 KB. */
WIN16_API WORD Win16SelectorOf(const void* pointer);
WIN16_API DWORD Win16OffsetOf(const void* pointer);
#define SELECTOROF(p) Win16SelectorOf((const void*)(p))
#define OFFSETOF(p) Win16OffsetOf((const void*)(p))

/* Profile files. A file name without a path is in the Windows directory. */
WIN16_API UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
WIN16_API int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                      int size);
WIN16_API BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
WIN16_API UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue,
                                           LPCSTR file);
WIN16_API int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                             LPSTR buffer, int size, LPCSTR file);
WIN16_API BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value,
                                                LPCSTR file);

/* The Windows directory (C:\WINDOWS) and the system directory
 * (C:\WINDOWS\SYSTEM): the length of the text, or the size needed. */
WIN16_API UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);
WIN16_API UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size);

/* Files by DOS path. _lread and _lwrite move at most 65535 bytes and give
 * HFILE_ERROR as (UINT)-1; _lwrite of 0 bytes cuts the file at the current
 * position. _lcreat creates or empties a file and never writes through an
 * existing symbolic link. */
WIN16_API HFILE WINAPI _lopen(LPCSTR path, int mode);
WIN16_API HFILE WINAPI _lcreat(LPCSTR path, int attributes);
WIN16_API UINT WINAPI _lread(HFILE file, void* buffer, UINT count);
WIN16_API UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT count);
WIN16_API LONG WINAPI _hread(HFILE file, void* buffer, LONG count);
WIN16_API LONG WINAPI _hwrite(HFILE file, const void* buffer, LONG count);
WIN16_API LONG WINAPI _llseek(HFILE file, LONG offset, int origin);
WIN16_API HFILE WINAPI _lclose(HFILE file);

/* Text. wsprintf behaves as in Windows: %d, %u, %x and %c are 16-bit, %ld,
 * %lu and %lx 32-bit, %s a string; at most 1024 bytes are written, the
 * terminating zero included, and the result is the length written. */
WIN16_API int CDECL wsprintf(LPSTR buffer, LPCSTR format, ...);
WIN16_API int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);
WIN16_API int WINAPI lstrlen(LPCSTR text);
WIN16_API LPSTR WINAPI lstrcpy(LPSTR to, LPCSTR from);
WIN16_API LPSTR WINAPI lstrcpyn(LPSTR to, LPCSTR from, int size);
WIN16_API LPSTR WINAPI lstrcat(LPSTR to, LPCSTR from);
WIN16_API int WINAPI lstrcmp(LPCSTR a, LPCSTR b);
WIN16_API int WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
WIN16_API LPSTR WINAPI AnsiUpper(LPSTR text);
WIN16_API LPSTR WINAPI AnsiLower(LPSTR text);
WIN16_API LPSTR WINAPI AnsiNext(LPCSTR text);
WIN16_API LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR text);
/* Code page 1252 to 850 and back, byte for byte (KEYBOARD). */
WIN16_API void WINAPI AnsiToOem(LPCSTR from, LPSTR to);
WIN16_API void WINAPI OemToAnsi(LPCSTR from, LPSTR to);
WIN16_API void WINAPI AnsiToOemBuff(LPCSTR from, LPSTR to, UINT count);
WIN16_API void WINAPI OemToAnsiBuff(LPCSTR from, LPSTR to, UINT count);
/* a * b / c rounded to the nearest, as 16-bit values; -1 when c is 0 or the
 * result does not fit in 16 bits. */
WIN16_API int WINAPI MulDiv(int a, int b, int c);

/* The rectangle helpers of USER. Rectangles are half-open; coordinates are
 * 16-bit. */
WIN16_API void WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
WIN16_API void WINAPI SetRectEmpty(LPRECT rect);
WIN16_API void WINAPI CopyRect(LPRECT to, LPCRECT from);
WIN16_API BOOL WINAPI IsRectEmpty(LPCRECT rect);
WIN16_API BOOL WINAPI IntersectRect(LPRECT to, LPCRECT a, LPCRECT b);
WIN16_API BOOL WINAPI UnionRect(LPRECT to, LPCRECT a, LPCRECT b);
WIN16_API void WINAPI OffsetRect(LPRECT rect, int dx, int dy);
WIN16_API void WINAPI InflateRect(LPRECT rect, int dx, int dy);
WIN16_API BOOL WINAPI PtInRect(LPCRECT rect, POINT point);
WIN16_API BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b);

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
