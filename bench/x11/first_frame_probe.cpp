// How long a program takes from exec to its first picture in an X window,
// seen from the X server: the probe asks the server's DAMAGE extension to
// report the first drawing into the window, starts the program, and prints
// the milliseconds from just before the exec to that report. The program is
// then ended with SIGTERM. Nothing in the program is changed or asked, and
// nothing but the one report costs the server time while it starts.
//
//   first_frame_probe WINDOW_ID PROGRAM ARGS...
//
// Xlib has no client library for DAMAGE here, so its two requests are built
// by hand from the protocol headers, and its event is taken in raw.
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

int damageMajor = 0, damageEvent = 0;

double NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Xlib drops events it has no converter for: keep the type, nothing else.
Bool TakeDamageEvent(Display*, XEvent* event, xEvent* wire) {
    event->type = wire->u.u.type & 0x7F;
    return True;
}

// Xlib's request macros name the connection `dpy`.
// The extension insists on being asked its version before anything else.
bool QueryVersion(Display* dpy) {
    LockDisplay(dpy);
    xDamageQueryVersionReq* req;
    GetReq(DamageQueryVersion, req);
    req->reqType = CARD8(damageMajor);
    req->damageReqType = X_DamageQueryVersion;
    req->majorVersion = 1;
    req->minorVersion = 1;
    xDamageQueryVersionReply reply;
    bool ok = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue);
    UnlockDisplay(dpy);
    SyncHandle();
    return ok;
}

// One report when the window's damage first becomes non-empty.
void WatchWindow(Display* dpy, Window window) {
    LockDisplay(dpy);
    xDamageCreateReq* req;
    GetReq(DamageCreate, req);
    req->reqType = CARD8(damageMajor);
    req->damageReqType = X_DamageCreate;
    req->damage = CARD32(XAllocID(dpy));
    req->drawable = CARD32(window);
    req->level = XDamageReportNonEmpty;
    XID damage = req->damage;
    // A new damage object may start out reporting the window as drawn:
    // emptied, and whatever it said before thrown away.
    xDamageSubtractReq* subtract;
    GetReq(DamageSubtract, subtract);
    subtract->reqType = CARD8(damageMajor);
    subtract->damageReqType = X_DamageSubtract;
    subtract->damage = CARD32(damage);
    subtract->repair = None;
    subtract->parts = None;
    UnlockDisplay(dpy);
    SyncHandle();
    XSync(dpy, True);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    Window window = Window(std::strtoul(argv[1], nullptr, 0));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame_probe: no X display\n");
        return 1;
    }
    int firstError = 0;
    if (!XQueryExtension(display, DAMAGE_NAME, &damageMajor, &damageEvent, &firstError) ||
        !QueryVersion(display)) {
        std::fprintf(stderr, "first_frame_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XESetWireToEvent(display, damageEvent + XDamageNotify, TakeDamageEvent);
    WatchWindow(display, window);

    pid_t child = 0;
    double start = NowMs();
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "first_frame_probe: cannot start %s\n", argv[2]);
        return 1;
    }
    double seen = -1;
    while (seen < 0 && NowMs() - start < 10000) {
        while (seen < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                seen = NowMs();
        }
        if (seen >= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 100);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_frame_probe: %s ended before drawing\n", argv[2]);
            return 1;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (seen < 0) {
        std::fprintf(stderr, "first_frame_probe: %s drew nothing in 10 s\n", argv[2]);
        return 1;
    }
    std::printf("%.1f\n", seen - start);
    return 0;
}
