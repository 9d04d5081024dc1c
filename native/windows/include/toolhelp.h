/* TOOLHELP's timer count and checked memory access, for a Win32 program. */
#ifndef TARVELIN_NATIVE_TOOLHELP_H
#define TARVELIN_NATIVE_TOOLHELP_H

#include <windows.h>

#ifndef RC_INVOKED
WIN16_BEGIN_DECLS

typedef struct tagTIMERINFO {
    DWORD dwSize; /* must be sizeof(TIMERINFO) */
    DWORD dwmsSinceStart;
    DWORD dwmsThisVM;
} TIMERINFO;

WIN16_API BOOL WINAPI TimerCount(TIMERINFO* info);

/* Copies between a block (its selector) and a buffer, cut at the block's
 * end; 0 for a selector that names no block or an offset past its end. */
WIN16_API DWORD WINAPI MemoryRead(WORD selector, DWORD offset, void* buffer, DWORD count);
WIN16_API DWORD WINAPI MemoryWrite(WORD selector, DWORD offset, const void* buffer, DWORD count);

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
