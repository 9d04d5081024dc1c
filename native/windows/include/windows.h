/* The real Win32 API, plus what the programs use of the Windows 3.1 API that
 * Win32 dropped or changed: the DOS multiplex interrupt and the BIOS tick
 * count, selectors, GetFreeSpace, SetViewportOrg and the Windows 3.1 device
 * capability CAPS1. Everything here is implemented by the native support
 * library beside this header. */
#ifndef TARVELIN_NATIVE_WINDOWS_H
#define TARVELIN_NATIVE_WINDOWS_H

#include_next <windows.h>

#ifndef WIN16_BEGIN_DECLS
#ifdef __cplusplus
#define WIN16_EXTERN_C extern "C"
#define WIN16_BEGIN_DECLS extern "C" {
#define WIN16_END_DECLS }
#else
#define WIN16_EXTERN_C
#define WIN16_BEGIN_DECLS
#define WIN16_END_DECLS
#endif
#endif
/* The support library is linked into each program and library statically. */
#define WIN16_API WIN16_EXTERN_C

/* Windows 3.1 display drivers could report transparent blits; no Win32 one does. */
#ifndef CAPS1
#define CAPS1 94
#endif
#ifndef NEWTRANSPARENT
#define NEWTRANSPARENT 3
#endif
#ifndef C1_TRANSPARENT
#define C1_TRANSPARENT 0x0001
#endif

#ifndef RC_INVOKED
WIN16_BEGIN_DECLS

/* Registers of a software interrupt call, as DOS programs load them. */
typedef struct tagWIN16REGS {
    WORD ax, bx, cx, dx, si, di, ds, es;
    WORD flags; /* bit 0: carry */
} WIN16REGS;

/* INT 2Fh does not exist for a Win32 program: every call gets the answer of a
 * DOS without Windows or task switcher (registers returned unchanged). */
WIN16_API void Win16Int2F(WIN16REGS* regs);
/* The BIOS tick count's scale (18.2065 ticks a second since midnight, back
 * to 0 after 0x1800B0 ticks), from the local time of day. */
WIN16_API DWORD Win16BiosTickCount(void);

/* The free memory a program can still allocate, bounded to 32 bits; the
 * headers' GetFreeSpace is a constant 1 MiB. */
#undef GetFreeSpace
WIN16_API DWORD WINAPI GetFreeSpace(UINT flags);

/* A selector of a locked global memory block: a small number that names the
 * block's start, for MemoryRead and MemoryWrite (toolhelp.h). */
WIN16_API WORD Win16SelectorOf(const void* pointer);
#define SELECTOROF(p) Win16SelectorOf((const void*)(p))
#define OFFSETOF(p) ((WORD)0)

/* Win32 keeps only the Ex forms: SetViewportOrgEx, GetTextExtentPoint32. */
WIN16_API DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count);
WIN16_API DWORD WINAPI SetViewportOrg(HDC dc, int x, int y);

/* The screen's size is the preview window's while a saver draws a preview. */
WIN16_API int WINAPI Win16GetSystemMetrics(int index);
#define GetSystemMetrics Win16GetSystemMetrics

/* PeekMessage that, like the layer on Linux, waits for input or the next
 * display frame when a program polls an empty queue in a tight loop. */
WIN16_API BOOL WINAPI Win16PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
#undef PeekMessage
#define PeekMessage Win16PeekMessage

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
