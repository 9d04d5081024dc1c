// Xlib's I/O error handler and the per-connection exit handler.
#include "x11_connection.h"

#include "display_loss.h"

#include <atomic>
#include <csetjmp>

namespace win16 {
namespace {

// The connections whose loss the program survives until it has ended in order.
constexpr int kMaxWatched = 4;
std::atomic<::Display*> watched[kMaxWatched];

// Where X11Guarded waits on this thread, if anywhere.
thread_local sigjmp_buf* escape = nullptr;

bool Watched(::Display* display) {
    for (auto& w : watched)
        if (w.load() == display)
            return true;
    return false;
}

int OnConnectionLost(::Display* display) {
    // Xlib then calls the connection's exit handler: ours returns for a
    // watched one, Xlib's own would end the process with nothing cleaned up.
    if (!Watched(display))
        DisplayExitLost();
    DisplayReportLost(DisplayString(display));
    // Xlib's documented way out of this handler: not returning to the caller.
    if (sigjmp_buf* target = escape) {
        escape = nullptr;
        siglongjmp(*target, 1);
    }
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

bool X11Guarded(void (*call)(void*), void* data) {
    sigjmp_buf here;
    sigjmp_buf* outer = escape;
    if (sigsetjmp(here, 0)) {
        escape = outer;
        return false;
    }
    escape = &here;
    call(data);
    escape = outer;
    return true;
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

} // namespace win16
