// The counting Xlib error handler.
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

} // namespace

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
