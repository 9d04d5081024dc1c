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
#include "kernel/clock.h"
#include "x11_errors.h"
#include "x11_image.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
        image.Release();
        if (gc)
            XFreeGC(connection, gc);
        if (connection)
            XCloseDisplay(connection);
    }

    bool Open(const Settings& settings, std::string* error) {
        const char* name = std::getenv("DISPLAY");
        connection = XOpenDisplay(nullptr);
        if (!connection) {
            *error = std::string("cannot open the X display '") + (name ? name : "") + "'";
            return false;
        }
        X11CountErrors();
        errorsSeen = X11ErrorCount();
        X11WatchConnection(connection);
        window = settings.x11Window ? settings.x11Window : DefaultRootWindow(connection);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(connection, window, &attributes)) {
            *error = "there is no X window " + WindowName(window);
            return false;
        }
        if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) {
            *error = "X window " + WindowName(window) +
                     ": visuals other than TrueColor and DirectColor are not supported";
            return false;
        }
        visual = attributes.visual;
        depth = attributes.depth;
        windowWidth = attributes.width;
        windowHeight = attributes.height;
        // Structure and exposure only: button and key events on this window
        // belong to the daemon, which may select them itself.
        XSelectInput(connection, window, StructureNotifyMask | ExposureMask);
        gc = XCreateGC(connection, window, 0, nullptr);
        return gc != nullptr;
    }

    bool PreferredScreenSize(int* width, int* height) override {
        *width = windowWidth;
        *height = windowHeight;
        return true;
    }

    bool Attach(const Screen& screen) override {
        attachedScreen = &screen;
        if (screen.format != PixelFormat::Indexed8)
            row.assign(size_t(screen.width), 0);
        if (!image.Create(connection, visual, depth, shmUse)) {
            std::fprintf(stderr, "WIN16_DISPLAY=x11: no image for window %s\n",
                         WindowName(window).c_str());
            return false;
        }
        Layout();
        return true;
    }

    void Present(const Screen& screen, const Region& area, const CursorState& cursor) override {
        shownCursor = cursor;
        if (gone || DisplayIsLost())
            return;
        Prepare(screen);
        JoinPieces(area.Rects(), &pieces);
        for (int i = 0; i < pieces.count; ++i)
            Send(screen, map.ToWindow(pieces.rects[i]));
        Finish();
    }

    bool PollEvent(InputEvent* event) override {
        bool repaint = false;
        ReadWhenDue();
        NoteErrors();
        while (!DisplayIsLost() && QLength(connection) > 0) {
            XEvent e;
            XNextEvent(connection, &e);
            if (e.xany.window != window)
                continue;
            if (e.type == DestroyNotify) {
                gone = true;
            } else if (e.type == ConfigureNotify && !gone &&
                       (e.xconfigure.width != windowWidth || e.xconfigure.height != windowHeight)) {
                windowWidth = e.xconfigure.width;
                windowHeight = e.xconfigure.height;
                Layout();
            } else if (e.type == Expose && e.xexpose.count == 0) {
                repaint = true;
            }
        }
        if (gone || DisplayIsLost()) {
            // The daemon's preview went away under us (seen as the event or
            // as errors of our drawing): end as if closed, once.
            if (closed)
                return false;
            closed = true;
            *event = InputEvent{InputEvent::Kind::Close};
            return true;
        }
        if (repaint && attachedScreen && !DisplayIsLost())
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
        ReadWhenDue();
        int64_t now = HostSteadyMicroseconds(), end = now + microseconds;
        while (now < end && !ForProgram()) {
            // Right after a present the socket turns readable with the
            // server's word that it has read the pieces, which is no reason
            // to wake: until that word is in, the connection is not watched
            // but read when due (by the next present's flush, as a rule).
            bool watch = !image.CompletionPending();
            int64_t span = watch ? end - now : std::min(end, readUs + kReadPauseUs) - now;
            pollfd fd{ConnectionNumber(connection), POLLIN, 0};
            timespec timeout{time_t(span / 1000000), long(span % 1000000) * 1000};
            // A signal ends the wait early (EINTR); the idle loop then sees it.
            int ready = span > 0 ? ppoll(&fd, watch ? 1 : 0, &timeout, nullptr) : 0;
            if (ready < 0 || (ready == 0 && watch) || DisplayIsLost())
                return;
            now = HostSteadyMicroseconds();
            if (ready > 0) {
                readUs = now;
                XEventsQueued(connection, QueuedAfterReading);
            } else {
                ReadWhenDue();
            }
        }
    }

    int RefreshRate() override { return 0; }

  private:
    // The idle loop asks for events thousands of times a second, and none
    // of ours is urgent (size changes, exposures, the window's end): the
    // connection is read by the wait when it is readable, and otherwise
    // after a pause (events that Xlib took in with a reply wait that long
    // at most), never in an empty read at every ask. Between reads the
    // queue's length is looked at without taking Xlib's lock.
    void ReadWhenDue() {
        int64_t now = HostSteadyMicroseconds();
        if (now - readUs < kReadPauseUs)
            return;
        readUs = now;
        if (!DisplayIsLost())
            XEventsQueued(connection, QueuedAfterReading);
    }

    // Whether an event of the window waits in the queue. The server's word
    // that it has read a piece of the image is no reason to end a wait: it
    // is taken out of the queue here.
    bool ForProgram() {
        int completion = image.CompletionEventType();
        while (QLength(connection) > 0) {
            XEvent e;
            XPeekEvent(connection, &e);
            if (e.type != completion || completion < 0)
                return true;
            XNextEvent(connection, &e);
        }
        return false;
    }

    // Paints the whole window for its current size: black bars beside the
    // screen kept in proportion, and the screen.
    void Layout() {
        if (!attachedScreen || gone || DisplayIsLost())
            return;
        int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
        map = FitMapping::For(attachedScreen->width, attachedScreen->height, w, h);
        Region bars(Rect{0, 0, w, h});
        bars.Subtract(map.target);
        for (const Rect& r : bars.Rects())
            image.Fill(window, gc, r, image.PixelOf(0));
        Prepare(*attachedScreen);
        Send(*attachedScreen, map.target);
        Finish();
    }

    // The window's pixel values of the screen's colours, for this present.
    void Prepare(const Screen& screen) {
        if (prepared && preparedSerial == screen.paletteSerial)
            return;
        prepared = true;
        preparedSerial = screen.paletteSerial;
        uint32_t rgb[256];
        RgbTable(screen, rgb);
        for (int i = 0; i < PaletteSize(screen); ++i)
            pixel[i] = image.PixelOf(rgb[i]);
        whitePixel = image.PixelOf(0xFFFFFF);
        blackPixel = image.PixelOf(0);
    }

    // The screen's pixel values of row y, one byte each.
    const uint8_t* SourceRow(const Screen& screen, int y) {
        if (screen.format == PixelFormat::Indexed8)
            return screen.pixels.data() + size_t(y) * size_t(screen.stride);
        // GDI's own unpacking reads the rows; the screen is only read here.
        PixelView view{const_cast<uint8_t*>(screen.pixels.data()), screen.width, screen.height,
                       screen.stride, screen.format};
        UnpackRow(view, 0, y, screen.width, row.data());
        return row.data();
    }

    // Converts window rectangle w (inside the screen's place) and sends it.
    void Send(const Screen& screen, const Rect& w) {
        bool identity = map.Identity();
        Rect cursor = map.ToWindow(
            Intersect(CursorArea(shownCursor), Rect{0, 0, screen.width, screen.height}));
        // The screen is one colour when it is made and when a program has
        // just cleared it: a large piece of one value goes as a fill.
        if (identity && screen.format == PixelFormat::Indexed8 && Area(w) >= kFillCheckPixels &&
            Intersect(cursor, w).Empty()) {
            if (int value = UniformValue(screen, w); value >= 0) {
                image.Fill(window, gc, w, pixel[value]);
                return;
            }
        }
        image.Send(window, gc, w, [&](const ImageBand& band) {
            const Rect& b = band.area;
            // The screen's rows were drawn before the wait that comes ahead
            // of a present, and other programs have had the processor since:
            // the conversion would wait for their lines one after another,
            // where asked for together first the misses overlap.
            // (In the lambda itself: a function of its own holding only the
            // prefetches would be found free of effects and its call dropped.)
            if (identity && screen.format == PixelFormat::Indexed8)
                for (int y = b.top; y < b.bottom; ++y) {
                    const uint8_t* from = SourceRow(screen, y);
                    auto line = reinterpret_cast<uintptr_t>(from + b.left) & ~uintptr_t(63);
                    for (auto end = reinterpret_cast<uintptr_t>(from + b.right); line < end;
                         line += 64)
                        __builtin_prefetch(reinterpret_cast<const void*>(line));
                }
            for (int y = b.top; y < b.bottom; ++y) {
                const uint8_t* from = SourceRow(screen, identity ? y : map.SourceY(y));
                if (image.HostWords()) {
                    auto* to = reinterpret_cast<uint32_t*>(
                        band.data + size_t(y - b.top) * size_t(band.bytesPerLine));
                    if (identity)
                        ConvertRow(to, from + b.left, b.Width(), pixel);
                    else
                        for (int x = b.left; x < b.right; ++x)
                            to[x - b.left] = pixel[from[map.SourceX(x)]];
                } else {
                    for (int x = b.left; x < b.right; ++x)
                        image.Store(band, x, y, pixel[from[identity ? x : map.SourceX(x)]]);
                }
            }
            // The cursor over it, in the copy only.
            Rect c = Intersect(cursor, b);
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x) {
                    int sx = identity ? x : map.SourceX(x), sy = identity ? y : map.SourceY(y);
                    if (int p = CursorPixel(shownCursor, sx, sy))
                        image.Store(band, x, y, p == 2 ? whitePixel : blackPixel);
                }
        });
    }

    static constexpr int64_t kFillCheckPixels = int64_t(1) << 16;
    static int64_t Area(const Rect& r) { return int64_t(r.Width()) * r.Height(); }

    // The one value of rectangle r of an 8-bit screen; -1 when it has more.
    static int UniformValue(const Screen& screen, const Rect& r) {
        const uint8_t* first =
            screen.pixels.data() + size_t(r.top) * size_t(screen.stride) + r.left;
        size_t width = size_t(r.Width());
        if (std::count(first, first + width, first[0]) != ptrdiff_t(width))
            return -1;
        const uint8_t* row = first;
        for (int y = r.top + 1; y < r.bottom; ++y)
            if (std::memcmp(row += screen.stride, first, width) != 0)
                return -1;
        return first[0];
    }

    void Finish() {
        image.Finish();
        // Xlib's flush reads the connection as well.
        readUs = HostSteadyMicroseconds();
        NoteErrors();
    }

    // A destroyed window shows as errors of our drawing, which come back
    // some time after it.
    void NoteErrors() {
        uint64_t errors = X11ErrorCount();
        if (errors == errorsSeen)
            return;
        errorsSeen = errors;
        if (X11LastErrorCode() == BadWindow || X11LastErrorCode() == BadDrawable)
            gone = true;
    }

    ::Display* connection = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    ShmUse shmUse = ShmUse::Try;
    int windowWidth = 0, windowHeight = 0;
    const Screen* attachedScreen = nullptr;
    CursorState shownCursor;
    std::vector<uint8_t> row; // a row of a screen of fewer than 8 bits, unpacked
    uint32_t pixel[256] = {}; // the window's pixel value of each screen value
    uint32_t whitePixel = 0, blackPixel = 0;
    bool prepared = false; // pixel holds the palette of preparedSerial
    uint32_t preparedSerial = 0;
    X11Image image;
    Pieces pieces; // of the present being sent
    FitMapping map;
    static constexpr int64_t kReadPauseUs = 25000;
    int64_t readUs = 0; // when the connection was last read
    uint64_t errorsSeen = 0;
    bool gone = false;   // the window is destroyed
    bool closed = false; // and the program was told so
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
