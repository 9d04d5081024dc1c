// Device contexts: the state a program sets (colours, modes, selected objects,
// origins, clipping) and where the context draws (the screen at a window's
// origin, or the bitmap selected into a memory context).
//
// The state is one value: SaveDC pushes a copy, RestoreDC pops it, and
// ResetDCState puts back a fresh one. Every drawing call maps logical points
// to the target's pixels with ToSurface and iterates the clip rectangles.
#pragma once

#include "gdi_objects.h"
#include "region.h"

#include <windows.h>

#include <span>
#include <vector>

namespace win16 {

enum class DcKind : uint8_t { Memory, Screen };

struct DcState {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_TOP | TA_LEFT;
    HBITMAP bitmap = nullptr;  // memory contexts only
    Bitmap* surface = nullptr; // the object of `bitmap`, looked up once when it is selected
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    bool paletteBackground = false;
    int viewportX = 0, viewportY = 0;
    int windowX = 0, windowY = 0;
    int penX = 0, penY = 0; // current position, logical
    bool clipped = false;   // clip holds the program's clip region
    Region clip;            // device coordinates of the context
};

struct DeviceContext {
    DcKind kind = DcKind::Memory;
    HDC handle = nullptr;
    HWND owner = nullptr;
    int originX = 0, originY = 0; // screen contexts: where device point (0, 0) lies
    Region visible;               // screen contexts: screen coordinates
    DcState state;
    std::vector<DcState> saved;

    // Logical point to target pixel.
    int ToSurfaceX(int x) const { return x - state.windowX + state.viewportX + originX; }
    int ToSurfaceY(int y) const { return y - state.windowY + state.viewportY + originY; }
};

// Inline: every drawing call looks its context up.
inline DeviceContext* DcOf(HDC handle) {
    return HandleObject<DeviceContext>(handle, HandleKind::Dc);
}

// The fresh state of a new context.
DcState DefaultDcState(DcKind kind);

// The pixels a context draws on; data null when it has none (a memory
// context whose bitmap was discarded cannot exist, since selection fails).
// Inline: every drawing call asks for it.
inline PixelView TargetOf(const DeviceContext& dc) {
    if (dc.kind == DcKind::Screen) {
        Screen& s = TheScreen();
        return PixelView{s.pixels.data(), s.width, s.height, s.stride, s.format};
    }
    // A selected bitmap cannot be deleted (its use count holds it), nor
    // discarded, so the object found at selection is still the one.
    const Bitmap* b = dc.state.surface;
    if (!b || b->Discarded())
        return PixelView{};
    return b->View();
}
inline bool IsScreen(const DeviceContext& dc) {
    return dc.kind == DcKind::Screen;
}

// The area the context may draw on, in target pixels: the bitmap or the
// visible region, cut by the program's clip region.
Region ClipOf(const DeviceContext& dc);

// Calls f(rect) for each piece of `area` (target pixels) that the context
// may draw on; screen pieces are marked dirty. Returns false when nothing is left.
template <class F> bool ForEachClipRect(const DeviceContext& dc, const Rect& area, F&& f);
// The same for a caller that holds the context's target already (TargetOf).
template <class F>
bool ForEachClipRect(const DeviceContext& dc, const PixelView& target, const Rect& area, F&& f);

// Object bookkeeping when a state starts or stops referring to its objects.
void RetainState(DeviceContext& dc, const DcState& state);
void ReleaseState(DeviceContext& dc, const DcState& state);
// The same count for one selected object (a bitmap also learns its holder).
void AccountSelected(DeviceContext& dc, HBRUSH brush, int delta);
void AccountSelected(DeviceContext& dc, HPEN pen, int delta);
void AccountSelected(DeviceContext& dc, HFONT font, int delta);
void AccountSelected(DeviceContext& dc, HBITMAP bitmap, int delta);

void MarkScreenDirty(const Rect& r);

template <class F>
bool ForEachClipRect(const DeviceContext& dc, const PixelView& target, const Rect& area, F&& f) {
    // The pieces are the visible region's rectangles cut by the clip
    // region's, met on the fly: both lists hold disjoint rectangles, so
    // their pairwise intersections cover ClipOf's area exactly, and no
    // region is copied. Nearly always both lists hold one rectangle.
    Rect bounds = Intersect(area, Rect{0, 0, target.width, target.height});
    if (bounds.Empty())
        return false;
    if (dc.kind == DcKind::Memory && !dc.state.clipped) { // a bitmap without a clip region
        f(bounds);
        return true;
    }
    std::span<const Rect> visible =
        dc.kind == DcKind::Screen ? dc.visible.Rects() : std::span<const Rect>(&bounds, 1);
    bool any = false;
    for (const Rect& v : visible) {
        Rect in = Intersect(bounds, v);
        if (in.Empty())
            continue;
        std::span<const Rect> clip =
            dc.state.clipped ? dc.state.clip.Rects() : std::span<const Rect>(&in, 1);
        for (const Rect& c : clip) {
            Rect r = dc.state.clipped
                         ? Intersect(in, Rect{c.left + dc.originX, c.top + dc.originY,
                                              c.right + dc.originX, c.bottom + dc.originY})
                         : in;
            if (r.Empty())
                continue;
            f(r);
            any = true;
            if (dc.kind == DcKind::Screen)
                MarkScreenDirty(r);
        }
    }
    return any;
}

template <class F> bool ForEachClipRect(const DeviceContext& dc, const Rect& area, F&& f) {
    return ForEachClipRect(dc, TargetOf(dc), area, f);
}

} // namespace win16
