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

// The same area when it is a single rectangle (or nothing), which it is for
// nearly every call: true with *out set (empty when nothing may be drawn),
// false when the area has several pieces and ClipOf must be asked.
inline bool OneClipRect(const DeviceContext& dc, const PixelView& target, Rect* out) {
    Rect r{0, 0, target.width, target.height};
    if (dc.kind == DcKind::Screen) {
        std::span<const Rect> v = dc.visible.Rects();
        if (v.size() > 1)
            return false;
        r = v.empty() ? Rect{} : Intersect(r, v[0]);
    }
    if (dc.state.clipped) {
        std::span<const Rect> c = dc.state.clip.Rects();
        if (c.size() > 1)
            return false;
        if (c.empty()) {
            r = Rect{};
        } else {
            Rect clip = c[0];
            r = Intersect(r, Rect{clip.left + dc.originX, clip.top + dc.originY,
                                  clip.right + dc.originX, clip.bottom + dc.originY});
        }
    }
    *out = r;
    return true;
}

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
    if (area.Empty())
        return false;
    Rect one;
    if (OneClipRect(dc, target, &one)) {
        Rect r = Intersect(area, one);
        if (r.Empty())
            return false;
        f(r);
        if (dc.kind == DcKind::Screen)
            MarkScreenDirty(r);
        return true;
    }
    bool any = false;
    Region clip = ClipOf(dc);
    for (const Rect& c : clip.Rects()) {
        Rect r = Intersect(area, c);
        if (r.Empty())
            continue;
        f(r);
        any = true;
        if (dc.kind == DcKind::Screen)
            MarkScreenDirty(r);
    }
    return any;
}

template <class F> bool ForEachClipRect(const DeviceContext& dc, const Rect& area, F&& f) {
    return ForEachClipRect(dc, TargetOf(dc), area, f);
}

} // namespace win16
