// The X11 display: the screen drawn with Xlib into an X window that someone
// else owns, as a screen-saver daemon hands one to its hacks (the window of
// XSCREENSAVER_WINDOW or --window-id; the root window when neither names one).
//
// The window is never ours: we create none, take no input from it (the
// daemon has grabbed keyboard and mouse and ends us with SIGTERM), and only
// listen for its size changes, exposures and destruction. The screen takes
// the window's size at start; a later size change scales the picture to fit
// the window, in proportion and centred. Only changed rectangles are
// converted and sent, each pixel converted once from the screen's values
// straight into the buffer the server reads (shared memory when the server
// offers it).
#include "display/display.h"
#include "display/display_loss.h"
#include "display/frame_image.h"
#include "display/x11_connection.h"
#include "gdi/pixel_view.h"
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

// Window pixels of n screen values, through the table of the palette.
void ConvertRow(uint32_t* __restrict to, const uint8_t* __restrict from, int n,
                const uint32_t* __restrict table) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t a = table[from[i]], b = table[from[i + 1]], c = table[from[i + 2]],
                 d = table[from[i + 3]];
        to[i] = a;
        to[i + 1] = b;
        to[i + 2] = c;
        to[i + 3] = d;
    }
    for (; i < n; ++i)
        to[i] = table[from[i]];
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
        if (screen.format != PixelFormat::Indexed8)
            row_.assign(size_t(screen.width), 0);
        if (!image_.Create(x_, visual_, depth_, shm_)) {
            std::fprintf(stderr, "WIN16_DISPLAY=x11: no image for window %s\n",
                         WindowName(window_).c_str());
            return false;
        }
        Layout();
        return true;
    }

    void Present(const Screen& screen, const Region& area, const CursorState& cursor) override {
        cursor_ = cursor;
        if (gone_ || DisplayIsLost())
            return;
        uint64_t errors = X11ErrorCount();
        Prepare(screen);
        for (const Rect& r : area.Rects())
            Send(screen, map_.ToWindow(r));
        Finish(errors);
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
        if (repaint && screen_ && !DisplayIsLost())
            Layout();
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
    // Paints the whole window for its current size: black bars beside the
    // screen kept in proportion, and the screen.
    void Layout() {
        if (!screen_ || gone_ || DisplayIsLost())
            return;
        uint64_t errors = X11ErrorCount();
        int w = std::max(windowWidth_, 1), h = std::max(windowHeight_, 1);
        map_ = FitMapping::For(screen_->width, screen_->height, w, h);
        Region bars(Rect{0, 0, w, h});
        bars.Subtract(map_.target);
        uint32_t black = image_.PixelOf(0);
        for (const Rect& r : bars.Rects())
            image_.Send(window_, gc_, r, [&](const ImageBand& band) {
                for (int y = band.area.top; y < band.area.bottom; ++y)
                    for (int x = band.area.left; x < band.area.right; ++x)
                        image_.Store(band, x, y, black);
            });
        Prepare(*screen_);
        Send(*screen_, map_.target);
        Finish(errors);
    }

    // The window's pixel values of the screen's colours, for this present.
    void Prepare(const Screen& screen) {
        if (prepared_ && preparedSerial_ == screen.paletteSerial)
            return;
        prepared_ = true;
        preparedSerial_ = screen.paletteSerial;
        uint32_t rgb[256];
        RgbTable(screen, rgb);
        for (int i = 0; i < PaletteSize(screen); ++i)
            pixel_[i] = image_.PixelOf(rgb[i]);
        white_ = image_.PixelOf(0xFFFFFF);
        black_ = image_.PixelOf(0);
    }

    // The screen's pixel values of row y, one byte each.
    const uint8_t* SourceRow(const Screen& screen, int y) {
        if (screen.format == PixelFormat::Indexed8)
            return screen.pixels.data() + size_t(y) * size_t(screen.stride);
        // GDI's own unpacking reads the rows; the screen is only read here.
        PixelView view{const_cast<uint8_t*>(screen.pixels.data()), screen.width, screen.height,
                       screen.stride, screen.format};
        UnpackRow(view, 0, y, screen.width, row_.data());
        return row_.data();
    }

    // Converts window rectangle w (inside the screen's place) and sends it.
    void Send(const Screen& screen, const Rect& w) {
        bool identity = map_.Identity();
        Rect cursor =
            map_.ToWindow(Intersect(CursorArea(cursor_), Rect{0, 0, screen.width, screen.height}));
        image_.Send(window_, gc_, w, [&](const ImageBand& band) {
            const Rect& b = band.area;
            for (int y = b.top; y < b.bottom; ++y) {
                const uint8_t* from = SourceRow(screen, identity ? y : map_.SourceY(y));
                if (image_.HostWords()) {
                    auto* to = reinterpret_cast<uint32_t*>(
                        band.data + size_t(y - b.top) * size_t(band.bytesPerLine));
                    if (identity)
                        ConvertRow(to, from + b.left, b.Width(), pixel_);
                    else
                        for (int x = b.left; x < b.right; ++x)
                            to[x - b.left] = pixel_[from[map_.SourceX(x)]];
                } else {
                    for (int x = b.left; x < b.right; ++x)
                        image_.Store(band, x, y, pixel_[from[identity ? x : map_.SourceX(x)]]);
                }
            }
            // The cursor over it, in the copy only.
            Rect c = Intersect(cursor, b);
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x) {
                    int sx = identity ? x : map_.SourceX(x), sy = identity ? y : map_.SourceY(y);
                    if (int p = CursorPixel(cursor_, sx, sy))
                        image_.Store(band, x, y, p == 2 ? white_ : black_);
                }
        });
    }

    // The buffer is written again only once the server has read it. A
    // destroyed window shows as errors since `errors`.
    void Finish(uint64_t errors) {
        image_.Finish();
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
    std::vector<uint8_t> row_; // a row of a screen of fewer than 8 bits, unpacked
    uint32_t pixel_[256] = {}; // the window's pixel value of each screen value
    uint32_t white_ = 0, black_ = 0;
    bool prepared_ = false; // pixel_ holds the palette of preparedSerial_
    uint32_t preparedSerial_ = 0;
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
