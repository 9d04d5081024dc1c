// The Windows 3.1 kernel services a Win32 program does not have: the
// multiplex interrupt, the BIOS tick count, TOOLHELP's timer and memory
// access through selectors, the free memory, and the GDI calls that Win32
// keeps only in their Ex forms.
#include <toolhelp.h>

#include <cstring>

void Win16Int2F(WIN16REGS*) {
    // No DOS multiplex under Win32: the registers come back as they went in,
    // which is what a DOS without Windows answers to every function used.
}

DWORD Win16BiosTickCount(void) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const double seconds =
        now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
    const DWORD ticks = DWORD(seconds * 18.2065);
    return ticks < 0x1800B0 ? ticks : 0x1800B0 - 1;
}

BOOL WINAPI TimerCount(TIMERINFO* info) {
    if (!info || info->dwSize != sizeof(TIMERINFO))
        return FALSE;
    info->dwmsSinceStart = GetTickCount();
    info->dwmsThisVM = info->dwmsSinceStart;
    return TRUE;
}

DWORD WINAPI GetFreeSpace(UINT) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    const DWORDLONG free =
        status.ullAvailPhys < status.ullAvailVirtual ? status.ullAvailPhys : status.ullAvailVirtual;
    return free > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(free);
}

DWORD WINAPI SetViewportOrg(HDC dc, int x, int y) {
    POINT old{};
    if (!SetViewportOrgEx(dc, x, y, &old))
        return 0;
    return DWORD(WORD(old.x)) | DWORD(WORD(old.y)) << 16;
}

DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc, text, count, &size))
        return 0;
    return DWORD(WORD(size.cx)) | DWORD(WORD(size.cy)) << 16;
}

namespace {

// Selectors name the start of a locked block; number 0 is never given out.
constexpr int kSelectors = 4096;
const void* selectorBase[kSelectors];
int selectorsUsed = 1;

// The block's size, or 0 when the pointer is not the start of a live block.
SIZE_T BlockBytes(const void* base) {
    HGLOBAL block = GlobalHandle(base);
    return block ? GlobalSize(block) : 0;
}

const void* Base(WORD selector) {
    return selector > 0 && selector < selectorsUsed ? selectorBase[selector] : nullptr;
}

} // namespace

WORD Win16SelectorOf(const void* pointer) {
    if (!pointer)
        return 0;
    for (int i = 1; i < selectorsUsed; ++i)
        if (selectorBase[i] == pointer)
            return WORD(i);
    // A slot whose block is gone is given out again.
    for (int i = 1; i < selectorsUsed; ++i)
        if (BlockBytes(selectorBase[i]) == 0) {
            selectorBase[i] = pointer;
            return WORD(i);
        }
    if (selectorsUsed == kSelectors)
        return 0;
    selectorBase[selectorsUsed] = pointer;
    return WORD(selectorsUsed++);
}

namespace {

DWORD Clip(WORD selector, DWORD offset, DWORD count, const void** base) {
    *base = Base(selector);
    const SIZE_T bytes = *base ? BlockBytes(*base) : 0;
    if (offset >= bytes)
        return 0;
    return count < bytes - offset ? count : DWORD(bytes - offset);
}

} // namespace

DWORD WINAPI MemoryRead(WORD selector, DWORD offset, void* buffer, DWORD count) {
    const void* base = nullptr;
    const DWORD n = Clip(selector, offset, count, &base);
    if (n)
        std::memcpy(buffer, static_cast<const char*>(base) + offset, n);
    return n;
}

DWORD WINAPI MemoryWrite(WORD selector, DWORD offset, const void* buffer, DWORD count) {
    const void* base = nullptr;
    const DWORD n = Clip(selector, offset, count, &base);
    if (n)
        std::memcpy(const_cast<char*>(static_cast<const char*>(base)) + offset, buffer, n);
    return n;
}
