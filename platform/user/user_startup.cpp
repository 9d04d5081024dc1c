// Start-up and shut-down of USER: the host script is read and checked, the
// display back end opened, the screen sized to it, and the desktop created.
#include "user_startup.h"

#include "desktop.h"
#include "gdi/screen_dc.h"
#include "gdi/surface.h"
#include "input.h"
#include "message_queue.h"
#include "session.h"
#include "user_state.h"
#include "window_class.h"

#include <cstdio>

namespace win16 {

UserState& TheUser() {
    static UserState user;
    return user;
}

UserSession& TheSession() {
    static UserSession session;
    return session;
}

void UserFinishRecording() {
    TheSession().recorder.Close();
}

bool UserStartup(const Settings& settings, const UserHostHooks& host, int* failureStatus) {
    UserSession& s = TheSession();
    s.termination = host.termination;
    SetSystemPaletteChangedHook(UserSystemPaletteChanged);
    if (!settings.script.empty()) {
        std::string error;
        if (!LoadScript(settings.script, &s.script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            *failureStatus = 2;
            return false;
        }
    }
    s.display = host.openDisplay(settings, failureStatus);
    if (!s.display)
        return false;
    int width, height;
    if (settings.screenWidth == 0 && s.display->PreferredScreenSize(&width, &height))
        ScreenCreate(width, height, TheScreen().format);
    if (!s.display->Attach(TheScreen())) {
        *failureStatus = 3;
        return false;
    }
    int rate = s.display->RefreshRate();
    s.framePeriodUs = 1000000 / (rate > 0 ? rate : 60);
    RecordMainStack(s);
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
