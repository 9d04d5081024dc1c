// The lost-display state and the host's hooks.
#include "display_loss.h"

#include <atomic>
#include <unistd.h>

namespace win16 {
namespace {

// A process-wide flag that is set once and stays set, with the hooks that the first report and the
// final exit call; all three are atomic, so threads can report and ask without a lock.
std::atomic<bool> lost{false};
std::atomic<void (*)(const char*)> lostHook{nullptr};
std::atomic<void (*)()> exitHook{nullptr};

} // namespace

void DisplaySetLossHooks(const DisplayLossHooks& hooks) {
    lostHook = hooks.lost;
    exitHook = hooks.exitNow;
}

void DisplayReportLost(const char* display) {
    if (lost.exchange(true))
        return;
    if (auto hook = lostHook.load())
        hook(display);
}

bool DisplayIsLost() {
    return lost.load();
}

void DisplayExitLost() {
    lost = true;
    if (auto hook = exitHook.load())
        hook();
    // Reached when no exit hook is set or the hook returns; _exit runs no atexit handlers or
    // static destructors.
    _exit(kDisplayLostStatus);
}

} // namespace win16
