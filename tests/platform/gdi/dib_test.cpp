// CreateDIBitmap: every bit depth, both row orders and biClrUsed, converted
// through the realized palette on the 8-bit screen and to the nearest VGA
// colour on the 4-bit screen; and headers that lie.
#include "gdi_fixture.h"

#include "gdi/screen_dc.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win16;

namespace {

// A packed DIB built from colour indices, with its header (40 bytes, or the
// 108 and 124 of the later versions), colour table and rows (padded to 32
// bits) in one buffer.
struct Dib {
    std::vector<uint8_t> bytes;
    int headerSize = 40;
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    const uint8_t* Bits(int colors) { return bytes.data() + headerSize + 4 * colors; }
};

const RGBQUAD kTable[6] = {{0, 0, 0, 0},          {0, 0, 0xFF, 0},       {0xFF, 0xFF, 0xFF, 0},
                           {0xC0, 0x80, 0x40, 0}, {0x80, 0x80, 0x80, 0}, {0, 0xFF, 0xFF, 0}};
// Picture as table indices, top row first.
const int kPicture[2][3] = {{1, 2, 3}, {4, 5, 0}};

// The size of a test picture and the table index of each of its pixels.
struct Shape {
    int width, height;
    int (*index)(int x, int y);
};
const Shape kSmall{3, 2, [](int x, int y) { return kPicture[y][x]; }};

Dib MakeDib(int bits, bool topDown, int clrUsed, int tableSize, int headerSize = 40,
            const Shape& shape = kSmall) {
    const int width = shape.width, height = shape.height;
    int stride = ((width * bits + 31) / 32) * 4;
    Dib d;
    d.headerSize = headerSize;
    d.bytes.assign(size_t(headerSize + 4 * tableSize + stride * height), 0);
    // The later headers' own fields (masks, colour space) stay zero: for
    // uncompressed pixels nothing reads them.
    BITMAPINFOHEADER h{};
    h.biSize = DWORD(headerSize);
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bits);
    h.biClrUsed = DWORD(clrUsed);
    std::memcpy(d.bytes.data(), &h, 40);
    for (int i = 0; i < tableSize; ++i)
        std::memcpy(&d.bytes[size_t(headerSize + 4 * i)], &kTable[i % 6], 4);
    uint8_t* rows = d.bytes.data() + headerSize + 4 * tableSize;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            int v = shape.index(x, y);
            switch (bits) {
            case 1:
                row[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= uint8_t(v << ((x & 1) ? 0 : 4));
                break;
            case 8:
                row[x] = uint8_t(v);
                break;
            case 24:
                row[3 * x] = kTable[v].rgbBlue;
                row[3 * x + 1] = kTable[v].rgbGreen;
                row[3 * x + 2] = kTable[v].rgbRed;
                break;
            }
        }
    }
    return d;
}

COLORREF Ref(const RGBQUAD& q) {
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

struct Case {
    const char* name;
    int bits;
    bool topDown;
    int clrUsed, tableSize;
    int headerSize = 40;
};
const Case kCases[] = {
    {"4-bit bottom-up, full table", 4, false, 0, 16},
    {"4-bit top-down", 4, true, 0, 16},
    {"4-bit, biClrUsed 6", 4, false, 6, 6},
    {"8-bit, biClrUsed 6", 8, false, 6, 6},
    {"8-bit top-down, full table", 8, true, 0, 256},
    {"24-bit bottom-up", 24, false, 0, 0},
    {"24-bit top-down", 24, true, 0, 0},
    {"8-bit, 108-byte header", 8, false, 6, 6, 108},
    {"4-bit top-down, 124-byte header", 4, true, 0, 16, 124},
};

// Converts the case on the current screen with a palette of the six colours
// realized in a screen context, and returns GetPixel of each pixel, row by
// row.
std::vector<COLORREF> Convert(const Case& c, const Shape& shape = kSmall) {
    LOGPALETTE* lp =
        static_cast<LOGPALETTE*>(std::calloc(1, sizeof(LOGPALETTE) + 6 * sizeof(PALETTEENTRY)));
    lp->palVersion = 0x300;
    lp->palNumEntries = 6;
    for (int i = 0; i < 6; ++i)
        lp->palPalEntry[i] =
            PALETTEENTRY{kTable[i].rgbRed, kTable[i].rgbGreen, kTable[i].rgbBlue, 0};
    HPALETTE pal = CreatePalette(lp);
    std::free(lp);
    HDC screen = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, 64, 48}));
    HPALETTE old = SelectPalette(screen, pal, FALSE);
    RealizePalette(screen);
    Dib d = MakeDib(c.bits, c.topDown, c.clrUsed, c.tableSize, c.headerSize, shape);
    HBITMAP bm = CreateDIBitmap(screen, &d.Info()->bmiHeader, CBM_INIT, d.Bits(c.tableSize),
                                d.Info(), DIB_RGB_COLORS);
    std::vector<COLORREF> out;
    if (bm) {
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ prev = SelectObject(mem, bm);
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                out.push_back(GetPixel(mem, x, y));
        SelectObject(mem, prev);
        DeleteDC(mem);
        DeleteObject(bm);
    }
    SelectPalette(screen, old, FALSE);
    DeleteScreenDC(screen);
    DeleteObject(pal);
    return out;
}

} // namespace

TEST(Dib, EightBitScreenGetsThePicturesOwnColoursThroughThePalette) {
    gdi_test::ScreenFormat eight(PixelFormat::Indexed8);
    for (const Case& c : kCases) {
        std::vector<COLORREF> got = Convert(c);
        ASSERT_EQ(got.size(), 6u) << c.name;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[size_t(i)], Ref(kTable[kPicture[i / 3][i % 3]]))
                << c.name << " pixel " << i;
    }
}

TEST(Dib, FourBitScreenGetsTheNearestVgaColours) {
    gdi_test::ScreenFormat four(PixelFormat::Indexed4);
    for (const Case& c : kCases) {
        std::vector<COLORREF> got = Convert(c);
        ASSERT_EQ(got.size(), 6u) << c.name;
        // (0x40, 0x80, 0xC0) is as near to dark cyan as to dark grey; the
        // first VGA colour wins.
        const COLORREF want[6] = {RGB(255, 0, 0),     RGB(255, 255, 255), RGB(0, 128, 128),
                                  RGB(128, 128, 128), RGB(255, 255, 0),   RGB(0, 0, 0)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[size_t(i)], want[i]) << c.name << " pixel " << i;
    }
}

TEST(Dib, MonochromeDibAndPixelsPastTheTable) {
    gdi_test::ScreenFormat eight(PixelFormat::Indexed8);
    Case mono{"1-bit", 1, false, 0, 2};
    std::vector<COLORREF> got = Convert(mono);
    ASSERT_EQ(got.size(), 6u);
    // Odd indices are bit 1 (red), even ones bit 0 (black).
    EXPECT_EQ(got[0], RGB(255, 0, 0));
    EXPECT_EQ(got[1], RGB(0, 0, 0));
    // A 4-bit DIB with two colours whose pixels use indices up to 5: the
    // missing entries read as entry 0, never past the table.
    Case short4{"4-bit, 2 colours", 4, false, 2, 2};
    got = Convert(short4);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], RGB(255, 0, 0));
    EXPECT_EQ(got[1], RGB(0, 0, 0)); // index 2 is past the table
}

// Rows of several bytes, each ending in a part of a byte or not: every pixel
// keeps its place and colour at each depth, on both screens (the 8-bit one
// takes the values straight into the rows, the 4-bit one packs them).
TEST(Dib, EveryPixelOfLongerRowsKeepsItsPlace) {
    // The nearest VGA colour of each table entry on the 4-bit screen.
    const COLORREF vga[6] = {RGB(0, 0, 0),     RGB(255, 0, 0),     RGB(255, 255, 255),
                             RGB(0, 128, 128), RGB(128, 128, 128), RGB(255, 255, 0)};
    const struct { int bits, colors; } depths[] = {{1, 2}, {4, 6}, {8, 6}};
    for (PixelFormat screen : {PixelFormat::Indexed8, PixelFormat::Indexed4}) {
        gdi_test::ScreenFormat format(screen);
        for (const auto& depth : depths) {
            for (int width : {1, 8, 9, 16, 23}) {
                // A pattern that changes from one pixel to the next and from
                // row to row, over every colour of the table (a 1-bit DIB
                // keeps the lowest bit of each index).
                const Shape shape{width, 3,
                                  [](int x, int y) { return (x * 5 + y * 3 + x / 7) % 6; }};
                Case c{"longer rows", depth.bits, false, depth.colors, depth.colors};
                std::vector<COLORREF> got = Convert(c, shape);
                ASSERT_EQ(got.size(), size_t(width * 3));
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x) {
                        const int i = shape.index(x, y) % depth.colors;
                        const COLORREF want =
                            screen == PixelFormat::Indexed8 ? Ref(kTable[i]) : vga[i];
                        EXPECT_EQ(got[size_t(y * width + x)], want)
                            << depth.bits << " bits, width " << width << ", pixel " << x << "," << y
                            << (screen == PixelFormat::Indexed8 ? " (8-bit" : " (4-bit")
                            << " screen)";
                    }
            }
        }
    }
}

TEST(Dib, HeadersThatLieAreRefused) {
    HDC screen = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, 8, 8}));
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    } cases[] = {
        {"colour count above the bit depth", [](BITMAPINFOHEADER& h) { h.biClrUsed = 17; }},
        {"image size too small", [](BITMAPINFOHEADER& h) { h.biSizeImage = 4; }},
        {"16 bits per pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -3; }},
        {"huge",
         [](BITMAPINFOHEADER& h) {
             h.biWidth = 30000;
             h.biHeight = 30000;
         }},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE4; }},
    };
    for (const Case& c : cases) {
        Dib d = MakeDib(4, false, 0, 16);
        c.spoil(d.Info()->bmiHeader);
        EXPECT_EQ(CreateDIBitmap(screen, &d.Info()->bmiHeader, CBM_INIT, d.Bits(16), d.Info(),
                                 DIB_RGB_COLORS),
                  nullptr)
            << c.name;
    }
    Dib d = MakeDib(4, false, 0, 16);
    EXPECT_EQ(CreateDIBitmap(nullptr, &d.Info()->bmiHeader, CBM_INIT, d.Bits(16), d.Info(),
                             DIB_RGB_COLORS),
              nullptr);
    EXPECT_EQ(
        CreateDIBitmap(screen, &d.Info()->bmiHeader, CBM_INIT, nullptr, d.Info(), DIB_RGB_COLORS),
        nullptr);
    HBITMAP blank =
        CreateDIBitmap(screen, &d.Info()->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
    EXPECT_NE(blank, nullptr); // without CBM_INIT only the header counts
    DeleteObject(blank);
    DeleteScreenDC(screen);
}
