// What USER keeps of the host for the run: the display back end, the host
// script and its recorder, and the pacing state of the idle points.
#pragma once

#include "display/display.h"
#include "display/screenshot.h"
#include "settings/script.h"
#include "user_startup.h"

#include <memory>
#include <vector>

namespace win16 {

struct UserSession {
    std::unique_ptr<Display> display;
    std::vector<ScriptEvent> script;
    size_t nextEvent = 0;
    GifRecorder recorder;

    bool presentedOnce = false;
    uint32_t presentedSerial = 0;
    CursorState presentedCursor;
    int64_t framePeriodUs = 16667;
    int64_t presentedFrame = -1;
    bool lastPollEmpty = false, previousPollEmpty = false;
    bool drewSincePoll = false;  // the screen changed between the last two polls
    uint32_t marksAtPoll = 0;    // the screen's dirtyMarks as the last poll left them
    Region pending;              // the area to present, when more than the screen's dirty one
    bool mostlyPainting = false; // painting took a good share of the time since the last present
    int64_t presentedUs = 0;
    bool idleWait = true; // the frame wait of empty polls (benchmarks turn it off)

    Termination (*termination)() = nullptr; // the host's signals
    int64_t closeDeadlineUs = 0;
    bool terminationSeen = false, quitForced = false;

    uintptr_t mainStackLow = 0, mainStackHigh = 0;
};

UserSession& TheSession();
void RecordMainStack(UserSession& session);

} // namespace win16
