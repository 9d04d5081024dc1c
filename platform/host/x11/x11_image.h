// The pieces of the X window's picture on their way to the X server: one
// buffer, shared with the server through MIT-SHM where it offers that, a
// plain client-side one otherwise, in the window's own pixel format.
//
// The buffer holds only rectangles on their way, packed one after the
// other round a ring, never the whole window: memory does not grow with the
// screen. A part of the ring is written again only once the server has
// read what was put there: the last piece of each present asks for the
// server's completion event, which tells it without a round trip; only a
// piece that catches up with unread ones waits (XSync). A present larger
// than the buffer goes in bands.
#pragma once

#include "gdi/region.h"

// Xlib's names live at global scope; ::Display is the X connection, never
// the layer's display back end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace win16 {

// Where the screen lands in a window: kept in proportion, centred, as large
// as fits.
struct FitMapping {
    int screenWidth = 0, screenHeight = 0;
    Rect target; // the screen's place in the window

    static FitMapping For(int screenWidth, int screenHeight, int windowWidth, int windowHeight);
    bool Identity() const {
        return target.left == 0 && target.top == 0 && target.Width() == screenWidth &&
               target.Height() == screenHeight;
    }
    // The window pixels that show screen rectangle r (rounded outwards).
    Rect ToWindow(const Rect& r) const;
    // The screen pixel that window column x (row y) shows; x inside target.
    int SourceX(int x) const { return (x - target.left) * screenWidth / target.Width(); }
    int SourceY(int y) const { return (y - target.top) * screenHeight / target.Height(); }
};

// The rectangles one present sends for a changed area: a piece costs the
// server a request, a clip and a damage report whatever its size, so
// neighbours are joined where the rectangle around them is at most a
// quarter larger than what they cover, as the bands of one moved sprite are.
struct Pieces {
    static constexpr int kMax = 32;
    Rect rects[kMax];
    int64_t covered[kMax] = {}; // changed pixels inside each
    int count = 0;
};
void JoinPieces(std::span<const Rect> changed, Pieces* out);

enum class ShmUse : uint8_t { Try, Never };

// Rows of a band being filled: `rows` rows of `width` pixels, `bytesPerLine`
// apart, for window rectangle `area`.
struct ImageBand {
    Rect area;
    uint8_t* data = nullptr;
    int bytesPerLine = 0;
};

class X11Image {
  public:
    X11Image() = default;
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;
    ~X11Image() { Release(); }

    // A buffer for drawables of the given visual and depth.
    bool Create(::Display* display, Visual* visual, int depth, ShmUse shm);
    void Release();

    bool Shared() const { return shmAttached; }
    // The type of the server's event that a piece was read; -1 without one.
    int CompletionEventType() const { return completionType; }
    int BitsPerPixel() const { return image ? image->bits_per_pixel : 0; }
    // Pixels of 32 bits in the host's byte order, written as plain words.
    bool HostWords() const { return hostWords; }

    // The window pixel value of an 0xRRGGBB colour.
    uint32_t PixelOf(uint32_t rgb) const;
    // Stores pixel value `pixel` at column x of a band's row (any layout).
    void Store(const ImageBand& band, int x, int y, uint32_t pixel);

    // Sends window rectangle r to the drawable, in bands that fit the
    // buffer; fill(band) writes each band's pixels first.
    template <class Fill> void Send(Drawable drawable, GC gc, const Rect& r, Fill fill) {
        for (int top = r.top; top < r.bottom;) {
            ImageBand band;
            if (!Reserve(Rect{r.left, top, r.right, r.bottom}, &band))
                return;
            fill(band);
            Put(drawable, gc, band);
            top = band.area.bottom;
        }
    }
    // Fills window rectangle r with pixel value `pixel`, after what was sent.
    void Fill(Drawable drawable, GC gc, const Rect& r, uint32_t pixel);
    // Ends a present: what was sent goes to the server.
    void Finish();
    // Whether the server's word that it has read the last announced piece
    // has not been taken in yet.
    bool CompletionPending() const {
        return shmAttached && LastKnownRequestProcessed(connection) < announcedSerial;
    }

  private:
    static constexpr size_t kBufferBytes = size_t(256) << 10;
    static constexpr int kMaxInFlight = 64;

    // A piece sent from the ring and perhaps not read yet: bytes
    // [start, end) of the buffer, read once the server is past `serial`.
    struct InFlight {
        size_t start = 0, end = 0;
        unsigned long serial = 0;
    };

    // The next free part of the buffer for as many rows of r as fit.
    bool Reserve(const Rect& r, ImageBand* band);
    // Waits until no piece in flight uses bytes [start, end).
    void Free(size_t start, size_t end);
    void Put(Drawable drawable, GC gc, const ImageBand& band);
    // Whether the server is asked to report that it has read a piece.
    enum class Completion : uint8_t { Silent, Announced };
    // Sends the held piece.
    void PutHeld(Completion completion);

    ::Display* connection = nullptr;
    XImage* image = nullptr; // its shape is set for each band
    char* buffer = nullptr;
    size_t used = 0; // the ring's next free byte (client-side: bytes since Finish)
    // The last piece of shared memory is held back until the next or the
    // present's end, so that only the present's last one is announced.
    bool held = false;
    ImageBand heldBand;
    Drawable heldDrawable = 0;
    GC heldGc = nullptr;
    unsigned long announcedSerial = 0; // the request of the last announced piece
    InFlight inFlight[kMaxInFlight];
    int inFlightCount = 0;
    XShmSegmentInfo segment{};
    bool shmAttached = false;
    int completionType = -1;
    bool hostWords = false;
    // Bits outside the colour channels of a 32-bit visual: its alpha, which
    // a compositing server would otherwise take for fully transparent.
    uint32_t opaque = 0;
    // Shift and width of each colour channel in a pixel.
    int shift[3] = {}, bits[3] = {};
};

} // namespace win16
