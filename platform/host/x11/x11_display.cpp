// The X11 display: the screen drawn with Xlib into an X window that someone
// else owns, as a screen-saver daemon hands one to its hacks (the window of
// XSCREENSAVER_WINDOW or --window-id; the root window when neither names one).
//
// The window is never ours: we create none, take no input from it (the
// daemon has grabbed keyboard and mouse and ends us with SIGTERM), and only
// listen for its size changes, exposures and destruction. The screen takes
// the window's size at start; a later size change scales the picture to fit
// the window, in proportion and centred. Only changed rectangles are
// converted and sent, through shared memory when the server offers it.
#include "display/display.h"
#include "display/display_loss.h"
#include "display/frame_image.h"
#include "display/x11_connection.h"
#include "x11_errors.h"
#include "x11_image.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace win16 {

namespace {

std::string WindowName(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

class X11Display final : public Display {
  public:
    ~X11Display() override {
        // A lost connection takes the server's side with it; ours ends with the process.
        if (DisplayIsLost())
            return;
        image_.Release();
        if (gc_)
            XFreeGC(x_, gc_);
        if (x_)
            XCloseDisplay(x_);
    }

    bool Open(const Settings& settings, std::string* error) {
        const char* name = std::getenv("DISPLAY");
        x_ = XOpenDisplay(nullptr);
        if (!x_) {
            *error = std::string("cannot open the X display '") + (name ? name : "") + "'";
            return false;
        }
        X11CountErrors();
        X11WatchConnection(x_);
        window_ = settings.x11Window ? settings.x11Window : DefaultRootWindow(x_);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x_, window_, &attributes)) {
            *error = "there is no X window " + WindowName(window_);
            return false;
        }
        if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) {
            *error = "X window " + WindowName(window_) +
                     ": visuals other than TrueColor and DirectColor are not supported";
            return false;
        }
        visual_ = attributes.visual;
        depth_ = attributes.depth;
        windowWidth_ = attributes.width;
        windowHeight_ = attributes.height;
        // Structure and exposure only: button and key events on this window
        // belong to the daemon, which may select them itself.
        XSelectInput(x_, window_, StructureNotifyMask | ExposureMask);
        gc_ = XCreateGC(x_, window_, 0, nullptr);
        return gc_ != nullptr;
    }

    bool PreferredScreenSize(int* width, int* height) override {
        *width = windowWidth_;
        *height = windowHeight_;
        return true;
    }

    bool Attach(const Screen& screen) override {
        screen_ = &screen;
        rgb_.assign(size_t(screen.width) * size_t(screen.height), 0);
        return Layout();
    }

    void Present(const Screen& screen, const Region& area, const CursorState& cursor) override {
        cursor_ = cursor;
        if (gone_ || DisplayIsLost())
            return;
        for (const Rect& r : area.Rects())
            ComposeRgb(screen, r, cursor,
                       rgb_.data() + size_t(r.top) * size_t(screen.width) + r.left, screen.width);
        for (const Rect& r : area.Rects()) {
            Rect w = map_.ToWindow(r);
            image_.Fill(w, rgb_.data(), screen.width, map_);
            image_.Put(window_, gc_, w);
        }
        Finish();
    }

    bool PollEvent(InputEvent* event) override {
        bool repaint = false;
        while (!DisplayIsLost() && XPending(x_)) {
            XEvent e;
            XNextEvent(x_, &e);
            if (e.xany.window != window_)
                continue;
            if (e.type == DestroyNotify) {
                gone_ = true;
            } else if (e.type == ConfigureNotify && !gone_ &&
                       (e.xconfigure.width != windowWidth_ ||
                        e.xconfigure.height != windowHeight_)) {
                windowWidth_ = e.xconfigure.width;
                windowHeight_ = e.xconfigure.height;
                Layout();
            } else if (e.type == Expose && e.xexpose.count == 0) {
                repaint = true;
            }
        }
        if (gone_ || DisplayIsLost()) {
            // The daemon's preview went away under us (seen as the event or
            // as errors of our drawing): end as if closed, once.
            if (closed_)
                return false;
            closed_ = true;
            *event = InputEvent{InputEvent::Kind::Close};
            return true;
        }
        if (repaint && !DisplayIsLost()) {
            image_.Put(window_, gc_, Rect{0, 0, image_.Width(), image_.Height()});
            Finish();
        }
        return false;
    }

    void Wait(int64_t microseconds) override {
        if (DisplayIsLost()) {
            // Nothing will come from a dead connection: wait, don't spin.
            timespec pause{0, long(std::min<int64_t>(microseconds, 10000)) * 1000};
            if (microseconds > 0)
                nanosleep(&pause, nullptr);
            return;
        }
        if (microseconds <= 0 || XPending(x_))
            return;
        pollfd fd{ConnectionNumber(x_), POLLIN, 0};
        timespec timeout{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
        // A signal ends the wait early (EINTR); the idle loop then sees it.
        ppoll(&fd, 1, &timeout, nullptr);
    }

    int RefreshRate() override { return 0; }

  private:
    // Rebuilds the window's picture for its current size from the screen as
    // last presented.
    bool Layout() {
        if (!screen_)
            return true;
        int w = std::max(windowWidth_, 1), h = std::max(windowHeight_, 1);
        if (!image_.Create(x_, visual_, depth_, w, h, shm_)) {
            std::fprintf(stderr, "WIN16_DISPLAY=x11: no image of %d x %d for window %s\n", w, h,
                         WindowName(window_).c_str());
            return false;
        }
        map_ = FitMapping::For(screen_->width, screen_->height, w, h);
        Rect all{0, 0, w, h};
        image_.Clear(all);
        Rect screenRect{0, 0, screen_->width, screen_->height};
        ComposeRgb(*screen_, screenRect, cursor_, rgb_.data(), screen_->width);
        image_.Fill(map_.target, rgb_.data(), screen_->width, map_);
        image_.Put(window_, gc_, all);
        Finish();
        return true;
    }

    // Shared memory is read by the server after the request: wait for it
    // before the image is written again. A destroyed window shows as errors.
    void Finish() {
        uint64_t errors = X11ErrorCount();
        if (image_.Shared())
            XSync(x_, False);
        else
            XFlush(x_);
        if (X11ErrorCount() != errors &&
            (X11LastErrorCode() == BadWindow || X11LastErrorCode() == BadDrawable))
            gone_ = true;
    }

    ::Display* x_ = nullptr;
    ::Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    ShmUse shm_ = ShmUse::Try;
    int windowWidth_ = 0, windowHeight_ = 0;
    const Screen* screen_ = nullptr;
    CursorState cursor_;
    std::vector<uint32_t> rgb_; // the screen as shown, 0x00RRGGBB
    X11Image image_;
    FitMapping map_;
    bool gone_ = false;   // the window is destroyed
    bool closed_ = false; // and the program was told so
};

bool Available(std::string*) {
    return true;
}

// Draws into the X window settings.x11Window (the root window when 0).
std::unique_ptr<Display> Open(const Settings& settings, std::string* error) {
    return OpenBackEnd<X11Display>(settings, error);
}

} // namespace

// Only when asked for: a window given by a screen-saver daemon.
extern const DisplayBackEnd kDisplayBackEnd_x11{"x11", DisplayKind::X11, 0, Available, Open};

} // namespace win16
