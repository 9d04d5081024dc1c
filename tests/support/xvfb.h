// A private Xvfb for the tests that run programs on a real X display, and
// the little they all need around it: whether a tool is installed, a pause,
// a screenshot of the whole display.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// The command is on PATH.
bool Have(const char* tool);
void SleepMs(int ms);

class Xvfb {
  public:
    Xvfb() = default;
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Starts Xvfb with one screen of `geometry` (WxHxD) on a display it picks
    // itself and names on a pipe, so that parallel tests never share one;
    // false when it did not come up.
    bool Start(const std::string& geometry);
    void Stop();

    // ":N", once started.
    const std::string& Display() const { return display; }
    // The whole display as the PNG file `png` (xwd and convert).
    bool Screenshot(const std::string& png) const;

  private:
    pid_t pid = -1;
    std::string display;
};

} // namespace testsupport
