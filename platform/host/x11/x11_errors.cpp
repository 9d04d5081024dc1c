// The counting Xlib error handler, and the one for a lost connection.

// The host's header before Xlib's: Xlib's macros (None) would break its names.
#include "host/host.h"

#include "x11_errors.h"

#include <atomic>

namespace win16 {

namespace {

std::atomic<uint64_t> errorCount{0};
std::atomic<int> lastErrorCode{0};

int CountError(::Display*, XErrorEvent* event) {
    lastErrorCode = event->error_code;
    errorCount.fetch_add(1);
    return 0;
}

// The connections whose loss the program survives until it has ended in order.
constexpr int kMaxWatched = 4;
std::atomic<::Display*> watched[kMaxWatched];

bool Watched(::Display* display) {
    for (auto& w : watched)
        if (w.load() == display)
            return true;
    return false;
}

int OnConnectionLost(::Display* display) {
    // Xlib then calls the display's exit handler: ours returns for a watched
    // display, Xlib's own would end the process with nothing cleaned up.
    if (!Watched(display))
        HostExitOnDisplayLoss();
    HostDisplayLost(DisplayString(display));
    return 0;
}

void KeepRunning(::Display*, void*) {
}

} // namespace

void X11CatchConnectionLoss() {
    static std::atomic<bool> installed{false};
    if (!installed.exchange(true))
        XSetIOErrorHandler(OnConnectionLost);
}

void X11WatchConnection(::Display* display) {
    X11CatchConnectionLoss();
    for (auto& w : watched) {
        ::Display* empty = nullptr;
        if (w.load() == display || w.compare_exchange_strong(empty, display))
            break;
    }
    XSetIOErrorExitHandler(display, KeepRunning, nullptr);
}

void X11CountErrors() {
    static std::atomic<bool> installed{false};
    if (!installed.exchange(true))
        XSetErrorHandler(CountError);
}

uint64_t X11ErrorCount() {
    return errorCount.load();
}

int X11LastErrorCode() {
    return lastErrorCode.load();
}

} // namespace win16
