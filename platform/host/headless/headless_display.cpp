// The headless display: the screen lives in memory only, no input arrives,
// and waiting is sleeping.
#include "display/display.h"

#include <chrono>
#include <thread>

namespace win16 {

namespace {

class HeadlessDisplay final : public Display {
  public:
    bool PreferredScreenSize(int*, int*) override { return false; }
    bool Attach(const Screen&) override { return true; }
    void Present(const Screen&, const Region&, const CursorState&) override {}
    bool PollEvent(InputEvent*) override { return false; }
    void Wait(int64_t microseconds) override {
        if (microseconds > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
    int RefreshRate() override { return 0; }
};

} // namespace

std::unique_ptr<Display> OpenHeadlessDisplay() {
    return std::unique_ptr<Display>(new (std::nothrow) HeadlessDisplay);
}

} // namespace win16
