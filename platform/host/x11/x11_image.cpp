// The buffer of pieces on their way to the server, its shared-memory
// segment and the window's pixel layout.
#include "x11_image.h"

#include "x11_errors.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace win16 {

namespace {

void ChannelOf(unsigned long mask, int* shift, int* bits) {
    *shift = mask ? std::countr_zero(mask) : 0;
    *bits = std::popcount(mask);
}

uint32_t ScaleChannel(uint32_t value, int bits) {
    return bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
}

int64_t Area(const Rect& r) {
    return int64_t(r.Width()) * r.Height();
}

// Whether a piece around both covers at most a quarter more than they do.
bool WorthJoining(const Rect& a, int64_t aCovered, const Rect& b, int64_t bCovered) {
    return Area(Bounds(a, b)) * 4 <= (aCovered + bCovered) * 5;
}

} // namespace

void JoinPieces(std::span<const Rect> changed, Pieces* out) {
    out->count = 0;
    for (const Rect& r : changed) {
        if (r.Empty())
            continue;
        int into = -1;
        for (int i = 0; i < out->count && into < 0; ++i)
            if (WorthJoining(out->rects[i], out->covered[i], r, Area(r)))
                into = i;
        if (into < 0 && out->count < Pieces::kMax) {
            into = out->count++;
            out->rects[into] = Rect{};
            out->covered[into] = 0;
        }
        if (into < 0) {
            // More separate pieces than kept: the one that grows least takes it.
            into = 0;
            for (int i = 1; i < out->count; ++i)
                if (Area(Bounds(out->rects[i], r)) - Area(out->rects[i]) <
                    Area(Bounds(out->rects[into], r)) - Area(out->rects[into]))
                    into = i;
        }
        out->rects[into] = Bounds(out->rects[into], r);
        out->covered[into] += Area(r);
    }
    // Pieces grown this way may now be worth joining themselves.
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < out->count && !joined; ++i)
            for (int j = i + 1; j < out->count && !joined; ++j)
                if (WorthJoining(out->rects[i], out->covered[i], out->rects[j], out->covered[j])) {
                    out->rects[i] = Bounds(out->rects[i], out->rects[j]);
                    out->covered[i] += out->covered[j];
                    out->rects[j] = out->rects[--out->count];
                    out->covered[j] = out->covered[out->count];
                    joined = true;
                }
    }
}

FitMapping FitMapping::For(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    FitMapping m;
    m.screenWidth = screenWidth;
    m.screenHeight = screenHeight;
    int w = windowWidth, h = windowHeight;
    // Kept in proportion: the side that limits sets the scale.
    if (int64_t(windowWidth) * screenHeight < int64_t(windowHeight) * screenWidth)
        h = int(int64_t(screenHeight) * windowWidth / screenWidth);
    else
        w = int(int64_t(screenWidth) * windowHeight / screenHeight);
    w = std::max(w, 1);
    h = std::max(h, 1);
    int left = (windowWidth - w) / 2, top = (windowHeight - h) / 2;
    m.target = Rect{left, top, left + w, top + h};
    return m;
}

Rect FitMapping::ToWindow(const Rect& r) const {
    int64_t w = target.Width(), h = target.Height();
    Rect out{target.left + int(r.left * w / screenWidth),
             target.top + int(r.top * h / screenHeight),
             target.left + int((r.right * w + screenWidth - 1) / screenWidth),
             target.top + int((r.bottom * h + screenHeight - 1) / screenHeight)};
    return Intersect(out, target);
}

bool X11Image::Create(::Display* display, Visual* visual, int depth, ShmUse shm) {
    Release();
    connection = display;
    if (shm == ShmUse::Try && XShmQueryExtension(display)) {
        image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment, 1, 1);
        if (image) {
            segment.shmid = shmget(IPC_PRIVATE, kBufferBytes, IPC_CREAT | 0600);
            if (segment.shmid >= 0) {
                void* address = shmat(segment.shmid, nullptr, 0);
                if (address != reinterpret_cast<void*>(-1)) {
                    segment.shmaddr = buffer = static_cast<char*>(address);
                    segment.readOnly = False;
                    // A server on another machine refuses the segment with an
                    // error, not a result: wait for it to answer.
                    X11CountErrors();
                    uint64_t errors = X11ErrorCount();
                    shmAttached = XShmAttach(display, &segment) && (XSync(display, False), true) &&
                                  X11ErrorCount() == errors;
                }
                // The segment goes away once both sides have detached.
                shmctl(segment.shmid, IPC_RMID, nullptr);
            }
            if (!shmAttached) {
                if (segment.shmaddr)
                    shmdt(segment.shmaddr);
                segment = XShmSegmentInfo{};
                buffer = nullptr;
                image->data = nullptr;
                XDestroyImage(image);
                image = nullptr;
            }
        }
    }
    if (!image) {
        image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
        if (!image)
            return false;
        buffer = static_cast<char*>(std::malloc(kBufferBytes));
        if (!buffer) {
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
    }
    image->data = buffer;
    used = 0;
    completionType = shmAttached ? XShmGetEventBase(display) + ShmCompletion : -1;
    ChannelOf(image->red_mask, &shift[0], &bits[0]);
    ChannelOf(image->green_mask, &shift[1], &bits[1]);
    ChannelOf(image->blue_mask, &shift[2], &bits[2]);
    int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    unsigned long colours = image->red_mask | image->green_mask | image->blue_mask;
    opaque = depth == 32 ? uint32_t(~colours) : 0;
    hostWords = image->bits_per_pixel == 32 && image->byte_order == hostOrder;
    return true;
}

void X11Image::Release() {
    held = false;
    inFlightCount = 0;
    announcedSerial = 0;
    if (!image)
        return;
    if (shmAttached) {
        XShmDetach(connection, &segment);
        XSync(connection, False);
        shmdt(segment.shmaddr);
        shmAttached = false;
        segment = XShmSegmentInfo{};
    } else {
        std::free(buffer);
    }
    buffer = nullptr;
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
}

uint32_t X11Image::PixelOf(uint32_t rgb) const {
    uint32_t channel[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i)
        pixel |= ScaleChannel(channel[i], bits[i]) << shift[i];
    return pixel | opaque;
}

void X11Image::Store(const ImageBand& band, int x, int y, uint32_t pixel) {
    if (hostWords)
        reinterpret_cast<uint32_t*>(band.data + size_t(y - band.area.top) *
                                                    size_t(band.bytesPerLine))[x - band.area.left] =
            pixel;
    else
        XPutPixel(image, x - band.area.left, y - band.area.top, pixel);
}

bool X11Image::Reserve(const Rect& r, ImageBand* band) {
    if (!image || r.Empty())
        return false;
    int width = r.Width();
    // Rows are padded to 32 bits, as the server reads them.
    size_t bytesPerLine = (size_t(width) * size_t(image->bits_per_pixel) + 31) / 32 * 4;
    size_t rows = std::min<size_t>(size_t(r.Height()), kBufferBytes / bytesPerLine);
    if (rows == 0)
        return false;
    size_t bytes = rows * bytesPerLine;
    // A piece that does not fit before the buffer's end starts it again: Xlib
    // has copied a client-side image into its request at once, and pieces
    // of the shared ring wait until the server is past them.
    if (used + bytes > kBufferBytes)
        used = 0;
    if (shmAttached)
        Free(used, used + bytes);
    band->area = Rect{r.left, r.top, r.right, r.top + int(rows)};
    band->data = reinterpret_cast<uint8_t*>(buffer + used);
    band->bytesPerLine = int(bytesPerLine);
    used += bytes;
    // The image's shape is the band's, for XPutPixel and for the request.
    image->width = width;
    image->height = int(rows);
    image->bytes_per_line = int(bytesPerLine);
    image->data = reinterpret_cast<char*>(band->data);
    return true;
}

void X11Image::Free(size_t start, size_t end) {
    auto busy = [&] {
        if (held && heldBand.data < reinterpret_cast<uint8_t*>(buffer) + end &&
            reinterpret_cast<uint8_t*>(buffer) + start <
                heldBand.data + size_t(heldBand.bytesPerLine) * size_t(heldBand.area.Height()))
            PutHeld(Completion::Silent);
        // Pieces the server has passed are read; they leave in the order sent.
        unsigned long done = LastKnownRequestProcessed(connection);
        int k = 0;
        while (k < inFlightCount && inFlight[k].serial <= done)
            ++k;
        std::copy(inFlight + k, inFlight + inFlightCount, inFlight);
        inFlightCount -= k;
        for (int i = 0; i < inFlightCount; ++i)
            if (inFlight[i].start < end && start < inFlight[i].end)
                return true;
        return false;
    };
    if (!busy())
        return;
    // The completion event may be waiting on the connection unread.
    XEventsQueued(connection, QueuedAfterReading);
    if (!busy())
        return;
    PutHeld(Completion::Silent);
    XSync(connection, False);
    inFlightCount = 0;
}

void X11Image::Put(Drawable drawable, GC gc, const ImageBand& band) {
    const Rect& r = band.area;
    if (!shmAttached) {
        XPutImage(connection, drawable, gc, image, 0, 0, r.left, r.top, unsigned(r.Width()),
                  unsigned(r.Height()));
        return;
    }
    PutHeld(Completion::Silent);
    held = true;
    heldBand = band;
    heldDrawable = drawable;
    heldGc = gc;
}

void X11Image::PutHeld(Completion completion) {
    if (!held)
        return;
    held = false;
    if (inFlightCount == kMaxInFlight) {
        XSync(connection, False);
        inFlightCount = 0;
    }
    const Rect& r = heldBand.area;
    size_t start = size_t(heldBand.data - reinterpret_cast<uint8_t*>(buffer));
    inFlight[inFlightCount++] = InFlight{
        start, start + size_t(heldBand.bytesPerLine) * size_t(r.Height()), NextRequest(connection)};
    // The request names the piece's place in the segment by image->data.
    image->width = r.Width();
    image->height = r.Height();
    image->bytes_per_line = heldBand.bytesPerLine;
    image->data = reinterpret_cast<char*>(heldBand.data);
    if (completion == Completion::Announced)
        announcedSerial = NextRequest(connection);
    XShmPutImage(connection, heldDrawable, heldGc, image, 0, 0, r.left, r.top, unsigned(r.Width()),
                 unsigned(r.Height()), completion == Completion::Announced ? True : False);
}

void X11Image::Fill(Drawable drawable, GC gc, const Rect& r, uint32_t pixel) {
    if (!connection || r.Empty())
        return;
    PutHeld(Completion::Silent);
    XSetForeground(connection, gc, pixel);
    XFillRectangle(connection, drawable, gc, r.left, r.top, unsigned(r.Width()),
                   unsigned(r.Height()));
}

void X11Image::Finish() {
    if (!connection)
        return;
    PutHeld(Completion::Announced);
    XFlush(connection);
    if (!shmAttached)
        used = 0;
}

} // namespace win16
