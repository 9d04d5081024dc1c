// The display's connection can die under a running program (the X server
// ends). The back ends report it here, from wherever they learn of it; the
// host above decides what then happens, through the hooks it sets.
#pragma once

namespace win16 {

// The exit status of a program whose display was lost.
constexpr int kDisplayLostStatus = 4;

struct DisplayLossHooks {
    // Ends the program in order (windows closed, exit routines, lock removed).
    void (*lost)(const char* display) = nullptr;
    // Ends the process at once, where the display's library would end it itself.
    void (*exitNow)() = nullptr;
};
void DisplaySetLossHooks(const DisplayLossHooks& hooks);

// Reports the loss of `display` (its name for the message); the first report
// counts. Any thread.
void DisplayReportLost(const char* display);
// A display was lost: the back ends then no longer talk to it.
bool DisplayIsLost();
[[noreturn]] void DisplayExitLost();

} // namespace win16
