// Converting the screen for presentation, and the arrow cursor.
#include "frame_image.h"

#include "gdi/pixel_view.h"

#include <algorithm>

namespace win16 {

namespace {

// The standard arrow: '#' black, '.' white, ' ' transparent; hot spot top left.
const char* const kArrow[] = {
    "#",         "##",        "#.#",        "#..#",        "#...#",     "#....#",   "#.....#",
    "#......#",  "#.......#", "#........#", "#.....#####", "#..#..#",   "#.# #..#", "##  #..#",
    "#    #..#", "     #..#", "      #..#", "      #..#",  "       ##",
};
constexpr int kArrowHeight = int(sizeof kArrow / sizeof kArrow[0]);
// The longest row, "#.....#####"; most rows are shorter, so a column below this width can still
// lie past a row's end.
constexpr int kArrowWidth = 11;

// 0 transparent, 1 black, 2 white.
int ArrowPixel(int x, int y) {
    if (y < 0 || y >= kArrowHeight || x < 0)
        return 0;
    const char* row = kArrow[y];
    // Walks to column x and stops at the terminator, so row[x] is never read beyond the string. On
    // the row "##", x = 5 stops at i = 2 and gives transparent; x = 2 reads the terminator itself,
    // which is transparent too.
    for (int i = 0; i < x; ++i)
        if (!row[i])
            return 0;
    return row[x] == '#' ? 1 : row[x] == '.' ? 2 : 0;
}

Rgb PaletteColor(const Screen& s, uint8_t value) {
    if (s.format == PixelFormat::Mono1)
        return value ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    return s.palette[value];
}

// Squared distance over the palette entries in use. The largest possible value is 3 * 255 * 255 =
// 195075, well below the starting 1 << 30, so some entry is chosen; on a tie the strict comparison
// keeps the lowest index.
uint8_t NearestValue(const Screen& s, Rgb c) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < PaletteSize(s); ++i) {
        Rgb p = PaletteColor(s, uint8_t(i));
        int d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return uint8_t(best);
}

// dst stands for the top left corner of area as the caller gave it, not of the part clipped to the
// screen. Pixels of area outside the screen are left untouched in dst. convert maps a pixel value
// to the output type, and cursorColor does the same for the arrow's two colours.
template <class T, class Convert, class Cursor>
void Compose(const Screen& s, const Rect& area, const CursorState& cursor, T* dst, int pitch,
             Convert convert, Cursor cursorColor) {
    Rect r = Intersect(area, Rect{0, 0, s.width, s.height});
    if (r.Empty())
        return;
    // GDI's own unpacking reads the rows; the screen is only read here.
    PixelView view{const_cast<uint8_t*>(s.pixels.data()), s.width, s.height, s.stride, s.format};
    std::vector<uint8_t> row(size_t(r.Width()));
    for (int y = r.top; y < r.bottom; ++y) {
        UnpackRow(view, r.left, y, r.Width(), row.data());
        // Skips what clipping cut off: with area.left = -5 and r.left = 0, the row starts 5 pixels
        // into the output.
        T* out = dst + size_t(y - area.top) * size_t(pitch) + (r.left - area.left);
        for (int i = 0; i < r.Width(); ++i)
            out[i] = convert(row[size_t(i)]);
    }
    // Drawn after the pixels so that the arrow lies on top, and clipped to r so that it cannot
    // write outside the rectangle asked for.
    Rect c = Intersect(CursorArea(cursor), r);
    for (int y = c.top; y < c.bottom; ++y) {
        // Offset by area.left so that out can be indexed with the screen's own x.
        T* out = dst + size_t(y - area.top) * size_t(pitch) - area.left;
        for (int x = c.left; x < c.right; ++x)
            if (int p = ArrowPixel(x - cursor.x, y - cursor.y))
                out[x] = cursorColor(p == 2);
    }
}

} // namespace

int PaletteSize(const Screen& screen) {
    switch (screen.format) {
    case PixelFormat::Indexed8:
        return 256;
    case PixelFormat::Indexed4:
        return 16;
    case PixelFormat::Mono1:
        return 2;
    }
    return 2;
}

Rect CursorArea(const CursorState& cursor) {
    if (!cursor.visible)
        return Rect{};
    // Right and bottom are exclusive: a cursor at (10, 10) gives the rectangle from (10, 10) to
    // (21, 29).
    return Rect{cursor.x, cursor.y, cursor.x + kArrowWidth, cursor.y + kArrowHeight};
}

int CursorPixel(const CursorState& cursor, int x, int y) {
    return cursor.visible ? ArrowPixel(x - cursor.x, y - cursor.y) : 0;
}

// Entries from PaletteSize upwards are not written, so on a 16-colour screen table[16] to
// table[255] keep what they held.
void RgbTable(const Screen& screen, uint32_t table[256]) {
    for (int i = 0; i < PaletteSize(screen); ++i) {
        Rgb c = PaletteColor(screen, uint8_t(i));
        table[i] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
}

void ComposeRgb(const Screen& screen, const Rect& r, const CursorState& cursor, uint32_t* dst,
                int pitch) {
    uint32_t lut[256];
    RgbTable(screen, lut);
    Compose(
        screen, r, cursor, dst, pitch, [&](uint8_t v) { return lut[v]; },
        [](bool white) { return white ? 0x00FFFFFFu : 0u; });
}

// The output can hold only palette indices, so the arrow takes the entries nearest to black and
// white; in a palette without pure white it appears in the closest colour there is.
void ComposeIndexed(const Screen& screen, const Rect& r, const CursorState& cursor, uint8_t* dst,
                    int pitch) {
    uint8_t black = NearestValue(screen, Rgb{0, 0, 0});
    uint8_t white = NearestValue(screen, Rgb{255, 255, 255});
    Compose(
        screen, r, cursor, dst, pitch, [](uint8_t v) { return v; },
        [&](bool isWhite) { return isWhite ? white : black; });
}

} // namespace win16
