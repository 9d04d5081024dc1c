// Holders of device contexts, so that a context borrowed from a window or
// the screen is released when the holder goes out of scope.
#pragma once

#include <windows.h>

class DeviceContext {
  public:
    explicit DeviceContext(HDC context) : context(context) {}
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    virtual ~DeviceContext();

    HDC Handle() const { return context; }

  protected:
    HDC context;
};

// The context of a window, from GetDC; released with ReleaseDC.
class WindowDC : public DeviceContext {
  public:
    explicit WindowDC(HWND window);
    ~WindowDC() override;

  protected:
    HWND window;
};

// The context of the whole screen (GetDC of window 0).
class ScreenDC : public WindowDC {
  public:
    ScreenDC() : WindowDC(nullptr) {}
};
