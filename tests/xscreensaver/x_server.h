// A private Xvfb server for the XScreenSaver tests and the hack's benchmark,
// and pictures read back from it with XGetImage (what the server shows, not
// what a program believes it drew).
#pragma once

#include "xvfb.h"

#include <X11/Xlib.h>

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xsstest {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0x00RRGGBB, row by row
    size_t translucent = 0;    // pixels of a 32-bit drawable whose alpha is not opaque
    uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

class XServer {
  public:
    ~XServer() { Stop(); }
    // Starts Xvfb at display `number` with one screen of `geometry`
    // (WxHxD) and `extra` arguments, logging to `dir`, and connects to it.
    bool Start(int number, const std::string& geometry, const std::vector<std::string>& extra,
               const std::string& dir);
    void Stop();

    const std::string& Name() const { return name; }
    ::Display* Connection() const { return connection; }
    ::Window Root() const { return DefaultRootWindow(connection); }
    // Rectangle (x, y, w, h) of `drawable` as the server shows it.
    bool Grab(::Window drawable, int x, int y, int w, int h, Shot* shot) const;

  private:
    pid_t pid = -1;
    std::string name;
    ::Display* connection = nullptr;
};

using testsupport::Have;
using testsupport::SleepMs;
// Pixels of the smileys' yellow faces.
bool IsFaceYellow(uint32_t rgb);

} // namespace xsstest
