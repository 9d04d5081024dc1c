// Start-up and shut-down of USER: the host script is read and checked, the
// display back end opened, the screen sized to it, and the desktop created.
#include "desktop.h"
#include "gdi/surface.h"
#include "host/host.h"
#include "host/subsystems.h"
#include "input.h"
#include "message_queue.h"
#include "session.h"
#include "user_state.h"
#include "window_class.h"

#include <cstdio>
#include <cstdlib>

namespace win16 {

UserState& TheUser() {
    static UserState user;
    return user;
}

UserSession& TheSession() {
    static UserSession session;
    return session;
}

namespace {

bool Named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

bool HasHostDisplay() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

std::unique_ptr<Display> OpenDisplay(const Settings& settings) {
    std::string error;
    switch (settings.display) {
    case DisplayKind::Headless: return OpenHeadlessDisplay();
    case DisplayKind::Sdl:
    case DisplayKind::X11: {
        bool x11 = settings.display == DisplayKind::X11;
        auto d = x11 ? OpenX11Display(settings, &error) : OpenSdlDisplay(settings, &error);
        if (!d) {
            std::fprintf(stderr, "WIN16_DISPLAY=%s: %s\n", x11 ? "x11" : "sdl", error.c_str());
            HostSetStartupFailureStatus(3);
        }
        return d;
    }
    case DisplayKind::Auto: break;
    }
    if (HasHostDisplay())
        if (auto d = OpenSdlDisplay(settings, &error))
            return d;
    const char* reason = HasHostDisplay() ? error.c_str() : "DISPLAY is not set";
    // Headless, a program with nothing to end it would run unseen for ever.
    if (settings.script.empty() && settings.timeoutSeconds <= 0) {
        const char* name = settings.programName.c_str();
        std::fprintf(stderr,
                     "%s: no display (%s). To run it headless, say so and give it an end, "
                     "e.g.\n  WIN16_DISPLAY=headless WIN16_TIMEOUT=10 %s\n"
                     "or a host script (WIN16_SCRIPT, see %s --help).\n",
                     name, reason, name, name);
        HostSetStartupFailureStatus(3);
        return nullptr;
    }
    std::fprintf(stderr, "no display could be opened (%s): running headless\n", reason);
    return OpenHeadlessDisplay();
}

void FinishRecording() { TheSession().recorder.Close(); }

} // namespace

bool UserStartup(const Settings& settings) {
    UserSession& s = TheSession();
    if (!settings.script.empty()) {
        std::string error;
        if (!LoadScript(settings.script, &s.script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            HostSetStartupFailureStatus(2);
            return false;
        }
    }
    s.display = OpenDisplay(settings);
    if (!s.display)
        return false;
    int width, height;
    if (settings.screenWidth == 0 && s.display->PreferredScreenSize(&width, &height))
        ScreenCreate(width, height, TheScreen().format);
    if (!s.display->Attach(TheScreen())) {
        HostSetStartupFailureStatus(3);
        return false;
    }
    int rate = s.display->RefreshRate();
    s.framePeriodUs = 1000000 / (rate > 0 ? rate : 60);
    RecordMainStack(s);
    HostAddFlushHook(FinishRecording);
    if (!DesktopCreate() || !RunLayerClassRoutines())
        return false;
    InputReset();
    TheUser().cursor = LoadCursor(nullptr, IDC_ARROW);
    return true;
}

void UserShutdown() {
    UserSession& s = TheSession();
    s.recorder.Close();
    DesktopDestroy();
    ClassRemoveAll();
    TheQueue().Clear();
    s.display.reset();
    s.script.clear();
    s.nextEvent = 0;
    TheUser() = UserState{};
}

} // namespace win16
