// Creation and lookup of bitmaps, brushes, pens and palettes, the stock
// objects, and discarding of discardable bitmaps.
#include "gdi_objects.h"

#include "colors.h"
#include "device_context.h"
#include "discard.h"
#include "font.h"
#include "font_face.h"
#include "gdi_internal.h"
#include "kernel/handles.h"
#include "kernel/working_set.h"
#include "region_object.h"

#include <cstring>
#include <new>
#include <unordered_set>

namespace win16 {

namespace {

// One bitmap may hold at most this many bytes: far more than any picture the
// programs use, and small enough that a lying size never allocates gigabytes.
constexpr size_t kMaxBitmapBytes = size_t(64) << 20;

HGDIOBJ stockObjects[SYSTEM_FIXED_FONT + 1];
HBITMAP defaultBitmap;
std::vector<HBITMAP> discardables;

template <class T> HGDIOBJ RegisterObject(T* object, HandleKind kind) {
    return Adopt<HGDIOBJ>(object, kind);
}

HGDIOBJ NewStockBrush(BrushStyle style, COLORREF color) {
    Brush* b = new (std::nothrow) Brush;
    if (b) {
        b->stock = Stock::Yes;
        b->style = style;
        b->color = color;
    }
    return RegisterObject(b, HandleKind::Brush);
}

HGDIOBJ NewStockPen(int style, COLORREF color) {
    Pen* p = new (std::nothrow) Pen;
    if (p) {
        p->stock = Stock::Yes;
        p->style = style;
        p->color = color;
    }
    return RegisterObject(p, HandleKind::Pen);
}

HGDIOBJ NewStockFont(const char* face, int height, int weight, BYTE pitch) {
    Font* f = new (std::nothrow) Font;
    if (!f)
        return nullptr;
    f->stock = Stock::Yes;
    f->logfont.lfHeight = SHORT(height);
    f->logfont.lfWeight = SHORT(weight);
    f->logfont.lfPitchAndFamily = pitch;
    std::strncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return RegisterObject(f, HandleKind::Font);
}

HGDIOBJ NewDefaultPalette() {
    Palette* p = new (std::nothrow) Palette;
    if (!p)
        return nullptr;
    p->stock = Stock::Yes;
    p->id = NextPaletteId();
    for (int i = 0; i < kStaticColorCount; ++i) {
        p->entries.push_back(
            PALETTEENTRY{kStaticColors[i].r, kStaticColors[i].g, kStaticColors[i].b, 0});
        p->mapping.push_back(uint8_t(StaticIndex(i)));
    }
    return RegisterObject(p, HandleKind::Palette);
}

} // namespace

Bitmap* NewBitmap(int width, int height, PixelFormat format, Discard discard) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return nullptr;
    int stride = WordAlignedStride(format, width);
    size_t bytes = size_t(stride) * size_t(height);
    if (bytes > kMaxBitmapBytes)
        return nullptr;
    Bitmap* b = new (std::nothrow) Bitmap;
    if (!b)
        return nullptr;
    // The bits start on a cache line, so that the rows of a bitmap whose
    // stride is a multiple of 64 (the screen-wide back buffer) do too and the
    // row loops never split their first store over two lines. calloc keeps
    // the pages of a large bitmap untouched until it is drawn on.
    constexpr size_t kLine = 64;
    b->block = std::calloc(bytes + kLine - 1, 1);
    if (!b->block) {
        delete b;
        return nullptr;
    }
    if (bytes >= kLargeBitmapBytes)
        TrimStartupPages(TrimPoint::LargeBitmap);
    uintptr_t at = reinterpret_cast<uintptr_t>(b->block);
    b->bits = static_cast<uint8_t*>(b->block) + ((kLine - at % kLine) % kLine);
    b->width = width;
    b->height = height;
    b->format = format;
    b->stride = stride;
    b->discard = discard;
    return b;
}

HBITMAP RegisterBitmap(Bitmap* bitmap) {
    if (!bitmap)
        return nullptr;
    HBITMAP h = static_cast<HBITMAP>(RegisterObject(bitmap, HandleKind::Bitmap));
    if (h && bitmap->discard == Discard::Allowed)
        discardables.push_back(h);
    return h;
}

Brush* BrushOf(HBRUSH h) {
    return HandleObject<Brush>(h, HandleKind::Brush);
}
Pen* PenOf(HPEN h) {
    return HandleObject<Pen>(h, HandleKind::Pen);
}
Palette* PaletteOf(HPALETTE h) {
    return HandleObject<Palette>(h, HandleKind::Palette);
}
Font::~Font() {
    DropFace(face);
}

Font* FontOf(HFONT h) {
    return HandleObject<Font>(h, HandleKind::Font);
}

HFONT RegisterFont(Font* font) {
    return static_cast<HFONT>(RegisterObject(font, HandleKind::Font));
}

HBITMAP DefaultBitmap() {
    return defaultBitmap;
}
HPALETTE DefaultPalette() {
    return static_cast<HPALETTE>(stockObjects[DEFAULT_PALETTE]);
}

HGDIOBJ StockObject(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT)
        return nullptr;
    return stockObjects[index];
}

bool CreateStockObjects() {
    stockObjects[WHITE_BRUSH] = NewStockBrush(BrushStyle::Solid, RGB(255, 255, 255));
    stockObjects[LTGRAY_BRUSH] = NewStockBrush(BrushStyle::Solid, RGB(192, 192, 192));
    stockObjects[GRAY_BRUSH] = NewStockBrush(BrushStyle::Solid, RGB(128, 128, 128));
    stockObjects[DKGRAY_BRUSH] = NewStockBrush(BrushStyle::Solid, RGB(64, 64, 64));
    stockObjects[BLACK_BRUSH] = NewStockBrush(BrushStyle::Solid, RGB(0, 0, 0));
    stockObjects[NULL_BRUSH] = NewStockBrush(BrushStyle::Null, 0);
    stockObjects[WHITE_PEN] = NewStockPen(PS_SOLID, RGB(255, 255, 255));
    stockObjects[BLACK_PEN] = NewStockPen(PS_SOLID, RGB(0, 0, 0));
    stockObjects[NULL_PEN] = NewStockPen(PS_NULL, 0);
    stockObjects[OEM_FIXED_FONT] =
        NewStockFont("Terminal", -12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    stockObjects[ANSI_FIXED_FONT] =
        NewStockFont("Courier", -12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    stockObjects[ANSI_VAR_FONT] = NewStockFont("Helv", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    stockObjects[SYSTEM_FONT] = NewStockFont("System", -14, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    stockObjects[DEVICE_DEFAULT_FONT] =
        NewStockFont("System", -14, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    stockObjects[SYSTEM_FIXED_FONT] =
        NewStockFont("Fixedsys", -14, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    stockObjects[DEFAULT_PALETTE] = NewDefaultPalette();
    Bitmap* b = NewBitmap(1, 1, PixelFormat::Mono1, Discard::Never);
    if (b)
        b->stock = Stock::Yes;
    defaultBitmap = RegisterBitmap(b);
    for (int i = 0; i <= SYSTEM_FIXED_FONT; ++i)
        if (i != 9 && !stockObjects[i])
            return false;
    return defaultBitmap != nullptr;
}

namespace {
template <class T> void DeleteAs(uintptr_t raw, HandleKind kind) {
    delete static_cast<T*>(HandleGet(raw, kind));
}
} // namespace

void DestroyObject(uintptr_t raw) {
    HandleKind kind = HandleKindOf(raw);
    switch (kind) {
    case HandleKind::Bitmap:
        DeleteAs<Bitmap>(raw, kind);
        break;
    case HandleKind::Brush:
        DeleteAs<Brush>(raw, kind);
        break;
    case HandleKind::Pen:
        DeleteAs<Pen>(raw, kind);
        break;
    case HandleKind::Font:
        DeleteAs<Font>(raw, kind);
        break;
    case HandleKind::Palette:
        DeleteAs<Palette>(raw, kind);
        break;
    case HandleKind::Region:
        DeleteAs<RegionObject>(raw, kind);
        break;
    default:
        return;
    }
    HandleDelete(raw);
    UntrackHandle(raw);
}

void DestroyStockObjects() {
    for (HGDIOBJ& h : stockObjects) {
        if (h)
            DestroyObject(reinterpret_cast<uintptr_t>(h));
        h = nullptr;
    }
    DestroyObject(reinterpret_cast<uintptr_t>(defaultBitmap));
    defaultBitmap = nullptr;
    discardables.clear();
}

namespace {
std::unordered_set<uintptr_t>& Live() {
    static std::unordered_set<uintptr_t> live;
    return live;
}
} // namespace

void TrackHandle(uintptr_t h) {
    Live().insert(h);
}
void UntrackHandle(uintptr_t h) {
    Live().erase(h);
}

void FreeLeftovers() {
    std::vector<uintptr_t> all(Live().begin(), Live().end());
    // Contexts first: they hold selections of the objects below.
    for (uintptr_t h : all)
        if (DeviceContext* dc =
                HandleObject<DeviceContext>(reinterpret_cast<void*>(h), HandleKind::Dc))
            FreeDc(dc);
    for (uintptr_t h : all) {
        HGDIOBJ object = reinterpret_cast<HGDIOBJ>(h);
        bool stock = false;
        for (HGDIOBJ s : stockObjects)
            stock = stock || s == object;
        if (!stock && object != defaultBitmap)
            DestroyObject(h);
    }
}

void ForgetDiscardable(HBITMAP h) {
    for (size_t i = 0; i < discardables.size(); ++i)
        if (discardables[i] == h) {
            discardables[i] = discardables.back();
            discardables.pop_back();
            return;
        }
}

void DiscardBitmaps() {
    for (HBITMAP h : discardables) {
        Bitmap* b = BitmapOf(h);
        if (b && !b->holder && b->uses == 0 && b->bits) {
            b->FreeBits();
        }
    }
}

} // namespace win16
