// A window-class description that registers and unregisters itself, so that
// a class exists exactly as long as its description object.
#pragma once

#include <windows.h>

#include <cstddef>
#include <new>

class WindowClass {
  public:
    // Style 0, no extra bytes, the engine's instance, the arrow cursor, no
    // icon, brush or menu; the caller may change fields before Register.
    WindowClass(LPCSTR className, WNDPROC windowProc);
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    // Unregisters the class.
    ~WindowClass();

    ATOM Register();
    BOOL Unregister();

    WNDCLASS description;

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
};
