// The pieces of the X window's picture on their way to the X server: one
// buffer, shared with the server through MIT-SHM where it offers that, a
// plain client-side one otherwise, in the window's own pixel format.
//
// The buffer holds only the rectangles of one present, packed one after
// the other, never the whole window: memory does not grow with the screen.
// A present larger than the buffer goes in bands, waiting for the server
// to have read each fill before the next.
#pragma once

#include "gdi/region.h"

// Xlib's names live at global scope; ::Display is the X connection, never
// the layer's display back end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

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
    // Waits until the server has read what was sent: the buffer is free again.
    void Finish();

  private:
    static constexpr size_t kBufferBytes = size_t(256) << 10;

    // The next free part of the buffer for as many rows of r as fit.
    bool Reserve(const Rect& r, ImageBand* band);
    void Put(Drawable drawable, GC gc, const ImageBand& band);

    ::Display* connection = nullptr;
    XImage* image = nullptr; // its shape is set for each band
    char* buffer = nullptr;
    size_t used = 0; // bytes of the buffer sent since the last Finish
    XShmSegmentInfo segment{};
    bool shmAttached = false;
    bool hostWords = false;
    // Bits outside the colour channels of a 32-bit visual: its alpha, which
    // a compositing server would otherwise take for fully transparent.
    uint32_t opaque = 0;
    // Shift and width of each colour channel in a pixel.
    int shift[3] = {}, bits[3] = {};
};

} // namespace win16
