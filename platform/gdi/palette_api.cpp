// Logical palettes and the palette manager of the 8-bit screen.
//
// The system palette has 236 free entries between the static colours. A
// palette realized in the foreground takes entries first: when a different
// palette becomes the foreground one, every entry that other palettes held
// becomes free again (their colours stay until overwritten). A background
// realization only takes entries that are free, and otherwise maps to the
// nearest colour in use. Each palette keeps the system index every entry got
// at its last realization, so PALETTEINDEX colours and DIB conversions hold
// in memory contexts as well.
#include "color_map.h"
#include "colors.h"
#include "device_context.h"
#include "gdi_internal.h"
#include "kernel/handles.h"
#include "screen_dc.h"

#include <cstring>
#include <new>

namespace win16 {
namespace {

void (*systemPaletteChanged)(HWND realizer) = nullptr;

constexpr uint32_t kStaticOwner = 0xFFFFFFFF;
constexpr size_t kMaxEntries = 1024;

uint32_t owner[256];   // palette id holding each system entry; 0 free
uint32_t foregroundId; // the palette realized in the foreground last
Rgb beforeChange[256]; // the system palette before its last change (UpdateColors)

bool InUse(int i) {
    return owner[i] != 0;
}

Rgb EntryRgb(const PALETTEENTRY& e) {
    return Rgb{e.peRed, e.peGreen, e.peBlue};
}

// The in-use system entry nearest to c.
int NearestInUse(const Rgb* colors, Rgb c) {
    int best = 0, bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        if (!InUse(i))
            continue;
        int d = ColorDistance(colors[i], c);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Maps one entry, taking a free system entry when it needs one; counts the
// system entries whose colour changed.
uint8_t MapEntry(const Palette& p, const PALETTEENTRY& e, bool background, int* changed) {
    Rgb* sys = TheScreen().palette;
    Rgb c = EntryRgb(e);
    if (e.peFlags & PC_EXPLICIT)
        return e.peRed;
    bool own = (e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) != 0;
    if (!own)
        for (int i = 0; i < 256; ++i)
            if (InUse(i) && (owner[i] == p.id || owner[i] == kStaticOwner || background) &&
                sys[i] == c)
                return uint8_t(i);
    int freeSlot = -1;
    for (int i = 10; i < 246; ++i) {
        if (InUse(i))
            continue;
        if (sys[i] == c) {
            freeSlot = i;
            break;
        }
        if (freeSlot < 0)
            freeSlot = i;
    }
    if (freeSlot >= 0) {
        if (!(sys[freeSlot] == c)) {
            if (*changed == 0)
                std::memcpy(beforeChange, sys, sizeof beforeChange);
            sys[freeSlot] = c;
            ++*changed;
        }
        owner[freeSlot] = p.id;
        return uint8_t(freeSlot);
    }
    return uint8_t(NearestInUse(sys, c));
}

UINT Realize(DeviceContext& dc, Palette& p) {
    Screen& s = TheScreen();
    if (s.format != PixelFormat::Indexed8 || p.stock == Stock::Yes)
        return 0;
    bool background = dc.state.paletteBackground;
    if (!background && p.id != foregroundId) {
        for (uint32_t& o : owner)
            if (o != kStaticOwner && o != p.id)
                o = 0;
        foregroundId = p.id;
    }
    int changed = 0;
    UINT remapped = 0;
    std::vector<uint8_t> mapping(p.entries.size());
    for (size_t i = 0; i < p.entries.size(); ++i) {
        mapping[i] = MapEntry(p, p.entries[i], background, &changed);
        if (i >= p.mapping.size() || p.mapping[i] != mapping[i])
            ++remapped;
    }
    p.mapping.swap(mapping);
    if (changed) {
        ++s.paletteSerial;
        // Windows hear of it when a window's (or the screen's) context did it.
        if (dc.kind == DcKind::Screen && systemPaletteChanged)
            systemPaletteChanged(dc.owner);
    }
    return remapped;
}

} // namespace

void SetSystemPaletteChangedHook(void (*hook)(HWND realizer)) {
    systemPaletteChanged = hook;
}

// A palette going away gives up the system entries it held.
void ReleasePaletteEntries(uint32_t id) {
    for (uint32_t& o : owner)
        if (o == id)
            o = 0;
    if (foregroundId == id)
        foregroundId = 0;
}

void ResetPaletteManager() {
    for (int i = 0; i < 256; ++i)
        owner[i] = IsStaticIndex(i) ? kStaticOwner : 0;
    foregroundId = 0;
    std::memcpy(beforeChange, TheScreen().palette, sizeof beforeChange);
}

} // namespace win16

using namespace win16;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0 || lp->palNumEntries > kMaxEntries)
        return nullptr;
    Palette* p = new (std::nothrow) Palette;
    if (!p)
        return nullptr;
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    p->id = NextPaletteId();
    return Adopt<HPALETTE>(p, HandleKind::Palette);
}

BOOL WINAPI ResizePalette(HPALETTE h, UINT n) {
    Palette* p = PaletteOf(h);
    if (!p || p->stock == Stock::Yes || n == 0 || n > kMaxEntries)
        return FALSE;
    p->entries.resize(n, PALETTEENTRY{0, 0, 0, 0});
    if (p->mapping.size() > n)
        p->mapping.resize(n);
    return TRUE;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color) {
    Palette* p = PaletteOf(h);
    if (!p)
        return 0xFFFF;
    return UINT(NearestEntry(*p, RgbOf(color)));
}

UINT WINAPI GetPaletteEntries(HPALETTE h, UINT start, UINT count, PALETTEENTRY* entries) {
    Palette* p = PaletteOf(h);
    if (!p)
        return 0;
    if (!entries)
        return UINT(p->entries.size());
    if (start >= p->entries.size())
        return 0;
    UINT n = UINT(std::min<size_t>(count, p->entries.size() - start));
    std::memcpy(entries, &p->entries[start], n * sizeof(PALETTEENTRY));
    return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE h, UINT start, UINT count, const PALETTEENTRY* entries) {
    Palette* p = PaletteOf(h);
    if (!p || !entries || p->stock == Stock::Yes || start >= p->entries.size())
        return 0;
    UINT n = UINT(std::min<size_t>(count, p->entries.size() - start));
    std::memcpy(&p->entries[start], entries, n * sizeof(PALETTEENTRY));
    return n;
}

UINT WINAPI GetSystemPaletteEntries(HDC h, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!DcOf(h) || TheScreen().format != PixelFormat::Indexed8)
        return 0;
    if (!entries)
        return 256;
    if (start >= 256)
        return 0;
    UINT n = count < 256 - start ? count : 256 - start;
    for (UINT i = 0; i < n; ++i) {
        Rgb c = TheScreen().palette[start + i];
        entries[i] = PALETTEENTRY{c.r, c.g, c.b, 0};
    }
    return n;
}

HPALETTE WINAPI SelectPalette(HDC h, HPALETTE palette, BOOL forceBackground) {
    DeviceContext* dc = DcOf(h);
    if (!dc || !PaletteOf(palette))
        return nullptr;
    HPALETTE old = dc->state.palette;
    PaletteOf(palette)->uses++;
    if (Palette* o = PaletteOf(old))
        o->uses--;
    dc->state.palette = palette;
    dc->state.paletteBackground = forceBackground != FALSE;
    return old;
}

UINT WINAPI RealizePalette(HDC h) {
    DeviceContext* dc = DcOf(h);
    Palette* p = dc ? PaletteOf(dc->state.palette) : nullptr;
    return p ? Realize(*dc, *p) : 0;
}

int WINAPI UpdateColors(HDC h) {
    DeviceContext* dc = DcOf(h);
    Screen& s = TheScreen();
    if (!dc || dc->kind != DcKind::Screen)
        return FALSE;
    if (s.format != PixelFormat::Indexed8)
        return TRUE;
    uint8_t lut[256];
    for (int v = 0; v < 256; ++v)
        lut[v] = s.palette[v] == beforeChange[v]
                     ? uint8_t(v)
                     : uint8_t(NearestInUse(s.palette, beforeChange[v]));
    Region clip = ClipOf(*dc);
    for (const Rect& r : clip.Rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* row = s.pixels.data() + size_t(y) * size_t(s.stride);
            for (int x = r.left; x < r.right; ++x)
                row[x] = lut[row[x]];
        }
        s.MarkDirty(r);
    }
    return TRUE;
}
