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
    bool ShowsScreen() const override { return false; }
};

bool Available(std::string*) {
    return true;
}

std::unique_ptr<Display> Open(const Settings&, std::string* error) {
    auto d = std::unique_ptr<Display>(new (std::nothrow) HeadlessDisplay);
    if (!d)
        *error = "out of memory";
    return d;
}

} // namespace

// Memory is always there: the last one tried when no display opens.
extern const DisplayBackEnd kDisplayBackEnd_headless{"headless", DisplayKind::Headless, 1,
                                                     Available, Open};

} // namespace win16
