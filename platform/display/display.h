// The display back ends behind one small interface: where the screen is
// shown and where input comes from.
//
// The headless back end is the reference (every test runs on it); the SDL
// one adds only what a real screen needs. USER calls a back end from the main
// stack's idle points only, never from drawing code.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "settings/settings.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace win16 {

// What the pointer looks like on the presented screen.
struct CursorState {
    bool visible = false;
    int x = 0, y = 0; // hot spot, screen coordinates
    bool operator==(const CursorState&) const = default;
};

struct InputEvent {
    enum class Kind : uint8_t { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Close };
    Kind kind = Kind::KeyDown;
    int key = 0;      // virtual-key code (keys)
    int x = 0, y = 0; // screen coordinates (mouse movements)
    int button = 0;   // 0 left, 1 right, 2 middle
};

class Display {
  public:
    virtual ~Display() = default;
    // The screen size this display wants when WIN16_SCREEN does not say; false: no preference.
    virtual bool PreferredScreenSize(int* width, int* height) = 0;
    // Called once the screen has its final size, before anything is shown.
    virtual bool Attach(const Screen& screen) = 0;
    // Shows `area` (screen coordinates) of the screen with the cursor over it.
    virtual void Present(const Screen& screen, const Region& area, const CursorState& cursor) = 0;
    // The next input event, without waiting; false when none is waiting.
    virtual bool PollEvent(InputEvent* event) = 0;
    // Blocks until input may be waiting or `microseconds` have passed.
    virtual void Wait(int64_t microseconds) = 0;
    // Display frames per second; 0 when the display does not say.
    virtual int RefreshRate() = 0;
    // Sounds a tone where the display has a speaker; most have none.
    virtual void Beep(int /*hertz*/, int /*milliseconds*/) {}
    // false when Present shows the screen nowhere (it lives in memory only).
    virtual bool ShowsScreen() const { return true; }
};

// What the Open functions of the back ends that can fail share: the back end
// made and opened, or null with a reason in *error.
template <class BackEnd>
std::unique_ptr<Display> OpenBackEnd(const Settings& settings, std::string* error) {
    auto d = std::unique_ptr<BackEnd>(new (std::nothrow) BackEnd);
    if (!d) {
        *error = "out of memory";
        return nullptr;
    }
    if (!d->Open(settings, error))
        return nullptr;
    return d;
}

// A back end as it enters the host's table: each back end's folder defines
// one, named kDisplayBackEnd_FOLDER, and the build lists the folders.
struct DisplayBackEnd {
    const char* name; // as WIN16_DISPLAY names it
    DisplayKind kind;
    // WIN16_DISPLAY unset: the back ends with a rank are tried, highest
    // first, and the first that can run here and opens is used; 0: only
    // when asked for by name.
    int autoRank;
    // Whether it can run here; false with the reason in *why.
    bool (*available)(std::string* why);
    // Made and opened; null with a reason in *error.
    std::unique_ptr<Display> (*open)(const Settings& settings, std::string* error);
};

} // namespace win16
