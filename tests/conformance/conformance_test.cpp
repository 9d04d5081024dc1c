// Pure API behaviour, checked the same way on our layer and, built with
// mingw-w64, on Wine: the 256 raster operations on 8-bit and monochrome
// bitmaps, monochrome/colour conversion, DIB conversion, regions, the profile
// rules, dialog units and template parsing. Only <windows.h> is used, so the
// file compiles against either implementation. Where the two differ and
// Windows' documentation sides with neither, the case says so beside its row.
#include "conformance_ids.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bit b of the result is bit (P_b * 4 + S_b * 2 + D_b) of the operation's index.
uint8_t Reference(int index, uint8_t p, uint8_t s, uint8_t d, uint8_t mask) {
    uint8_t r = 0;
    for (int b = 0; b < 8; ++b) {
        const int m = ((p >> b) & 1) * 4 + ((s >> b) & 1) * 2 + ((d >> b) & 1);
        r |= uint8_t(((index >> m) & 1) << b);
    }
    return r & mask;
}

// Windows NT selects a device bitmap only into a context of its own format,
// so on its true-colour display an 8-bit bitmap is a DIB section whose colour
// table holds 256 distinct colours: the 256-colour device our layer models.
HBITMAP MakeBitmap(int width, int height, int bits, const void* data) {
#ifdef _WIN32
    if (bits == 8) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = width;
        info.header.biHeight = -height; // top-down, as device bitmaps are
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        info.header.biCompression = BI_RGB;
        // Black first and white last, as in the 256-colour default palette.
        for (int i = 0; i < 256; ++i)
            info.colours[i] = RGBQUAD{BYTE(i), BYTE(i ^ 0x5A), BYTE(255 - i), 0};
        info.colours[0] = RGBQUAD{0, 0, 0, 0};
        info.colours[255] = RGBQUAD{255, 255, 255, 0};
        void* pixels = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                          DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (bitmap && data)
            std::memcpy(pixels, data, size_t(width * height)); // rows of 4n bytes here
        return bitmap;
    }
#endif
    return CreateBitmap(width, height, 1, UINT(bits), data);
}

// A bitmap selected into a memory DC of its own.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    Surface(int width, int height, int bits, const void* data) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = MakeBitmap(width, height, bits, data);
        previous = SelectObject(dc, bitmap);
    }
    ~Surface() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<uint8_t> Bits(size_t bytes) const {
        std::vector<uint8_t> out(bytes);
        GetBitmapBits(bitmap, LONG(bytes), out.data());
        return out;
    }
};

// Rows of monochrome and 8-bit bitmaps are padded to 16 bits.
constexpr int kWidth = 16;

TEST(CrossCheckRasterOps, All256OnEightBitAndMonochromeBitmaps) {
    struct Format {
        const char* name;
        int bits;
        uint8_t mask;
    } formats[] = {{"8-bit", 8, 0xFF}, {"monochrome", 1, 0xFF}};
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        const size_t rowBytes = size_t(kWidth * f.bits / 8);
        std::vector<uint8_t> sBits(rowBytes), dBits(rowBytes), pBits(8 * 2);
        for (size_t i = 0; i < rowBytes; ++i) {
            sBits[i] = uint8_t(0x35 + i * 0x4B);
            dBits[i] = uint8_t(0xC6 ^ (i * 0x29));
        }
        Surface src(kWidth, 1, f.bits, sBits.data());
        int wrong = 0;
        // A black and a white brush: all pixels 0, all 1; with the source and
        // destination bytes between them every (P, S, D) combination occurs.
        for (int white = 0; white < 2; ++white)
            for (int index = 0; index < 256; ++index) {
                const uint8_t p = white ? 0xFF : 0x00;
                HBRUSH brush = CreateSolidBrush(white ? RGB(255, 255, 255) : RGB(0, 0, 0));
                Surface dst(kWidth, 1, f.bits, dBits.data());
                HGDIOBJ oldBrush = SelectObject(dst.dc, brush);
                ASSERT_TRUE(BitBlt(dst.dc, 0, 0, kWidth, 1, src.dc, 0, 0, DWORD(index) << 16));
                SelectObject(dst.dc, oldBrush);
                DeleteObject(brush);
                const std::vector<uint8_t> got = dst.Bits(rowBytes);
                for (size_t i = 0; i < rowBytes; ++i) {
                    const uint8_t want = Reference(index, p, sBits[i], dBits[i], f.mask);
                    if (got[i] != want && wrong++ < 8)
                        ADD_FAILURE()
                            << "operation " << index << (white ? " white" : " black") << " byte "
                            << i << ": " << int(got[i]) << " instead of " << int(want);
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CrossCheckColourConversion, MonochromeToColourAndBack) {
    // Monochrome to colour: 0 bits take the destination's text colour, 1 bits
    // its background colour. Colour to monochrome: pixels of the source's
    // background colour become 1, all others 0.
    const uint8_t monoRow[2] = {0xC3, 0x0F};
    Surface mono(kWidth, 1, 1, monoRow);
    HDC screen = GetDC(nullptr);
    HBITMAP colourBitmap = CreateCompatibleBitmap(screen, kWidth, 1);
    HDC colour = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(colour, colourBitmap);
    SetTextColor(colour, RGB(255, 0, 0));
    SetBkColor(colour, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(colour, 0, 0, kWidth, 1, mono.dc, 0, 0, SRCCOPY));
    for (int x = 0; x < kWidth; ++x) {
        const bool one = (monoRow[x / 8] >> (7 - x % 8)) & 1;
        EXPECT_EQ(GetPixel(colour, x, 0), one ? RGB(0, 0, 255) : RGB(255, 0, 0)) << x;
    }
    const uint8_t zero[2] = {0, 0};
    Surface back(kWidth, 1, 1, zero);
    SetBkColor(colour, RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(back.dc, 0, 0, kWidth, 1, colour, 0, 0, SRCCOPY));
    const std::vector<uint8_t> bits = back.Bits(2);
    EXPECT_EQ(bits[0], uint8_t(~monoRow[0]));
    EXPECT_EQ(bits[1], uint8_t(~monoRow[1]));
    SelectObject(colour, old);
    DeleteDC(colour);
    DeleteObject(colourBitmap);
    ReleaseDC(nullptr, screen);
}

// A 4-bit DIB of 5 x 3, bottom-up, rows padded to 32 bits.
struct Dib16 {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
};

TEST(CrossCheckDib, RowsOrderPaddingAndColourTable) {
    // Colours both implementations show exactly: black, white, red, blue.
    const COLORREF shown[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)};
    const uint8_t dibRows[3][4] = {
        {0x01, 0x23, 0x10, 0}, {0x33, 0x22, 0x10, 0}, {0x12, 0x30, 0x20, 0}};
    struct Case {
        const char* name;
        int order[4]; // which colour each index 0-3 has
    } cases[] = {{"in order", {0, 1, 2, 3}}, {"reversed", {3, 2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib16 info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = 5;
        info.header.biHeight = 3;
        info.header.biPlanes = 1;
        info.header.biBitCount = 4;
        info.header.biCompression = BI_RGB;
        info.header.biClrUsed = 4;
        for (int i = 0; i < 4; ++i) {
            const COLORREF colour = shown[c.order[i]];
            info.colours[i] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        }
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateDIBitmap(screen, &info.header, CBM_INIT, dibRows,
                                        reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The DIB's last row is the bitmap's top one.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint8_t byte = dibRows[2 - y][x / 2];
                const int index = x % 2 ? byte & 0x0F : byte >> 4;
                EXPECT_EQ(GetPixel(dc, x, y), shown[c.order[index]]) << x << "," << y;
            }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        ReleaseDC(nullptr, screen);
    }
}

TEST(CrossCheckRegions, CombineModesAndQueries) {
    struct Case {
        int mode;
        int result;
        RECT box;
        bool hasCorner, hasMiddle; // (0, 0) and (5, 5)
    } cases[] = {{RGN_AND, SIMPLEREGION, {4, 4, 8, 8}, false, true},
                 {RGN_OR, COMPLEXREGION, {0, 0, 12, 12}, true, true},
                 {RGN_XOR, COMPLEXREGION, {0, 0, 12, 12}, true, false},
                 {RGN_DIFF, COMPLEXREGION, {0, 0, 8, 8}, true, false},
                 {RGN_COPY, SIMPLEREGION, {0, 0, 8, 8}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HRGN a = CreateRectRgn(0, 0, 8, 8), b = CreateRectRgn(12, 12, 4, 4); // b is normalised
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result);
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_TRUE(EqualRect(&box, &c.box));
        EXPECT_EQ(bool(PtInRegion(d, 0, 0)), c.hasCorner);
        EXPECT_EQ(bool(PtInRegion(d, 5, 5)), c.hasMiddle);
        for (HRGN r : {a, b, d})
            EXPECT_TRUE(DeleteObject(r));
    }
    HRGN r = CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(OffsetRgn(r, 3, 3), SIMPLEREGION);
    RECT inside{4, 4, 10, 10}, outside{0, 0, 3, 3};
    EXPECT_TRUE(RectInRegion(r, &inside));
    EXPECT_FALSE(RectInRegion(r, &outside));
    HRGN same = CreateRectRgn(3, 3, 5, 5);
    EXPECT_TRUE(EqualRgn(r, same));
    SetRectRgn(same, 0, 0, 0, 0);
    EXPECT_EQ(GetRgnBox(same, &inside), NULLREGION);
    DeleteObject(r);
    DeleteObject(same);
}

class CrossCheckProfile : public testing::Test {
  protected:
    static constexpr const char* kFile = "XCHECK.INI"; // in the Windows directory
    void SetUp() override { TearDown(); }
    void TearDown() override {
        WritePrivateProfileString("Werte", nullptr, nullptr, kFile);
        WritePrivateProfileString("Leer", nullptr, nullptr, kFile);
    }
    std::string Read(const char* section, const char* key, const char* fallback = "?",
                     int size = 64) {
        char buffer[64];
        const int n = int(GetPrivateProfileString(section, key, fallback, buffer, size, kFile));
        return std::string(buffer, size_t(n));
    }
};

TEST_F(CrossCheckProfile, ReadingRules) {
    WritePrivateProfileString("Werte", "Name", "Wert", kFile);
    WritePrivateProfileString("Werte", "Zahl", "42abc", kFile);
    WritePrivateProfileString("Werte", "Minus", "-5", kFile);
    WritePrivateProfileString("Werte", "Zitat", "\"in Anf\xFChrung\"", kFile);
    WritePrivateProfileString("Werte", "Lang", "abcdefghij", kFile);
    struct Case {
        const char* section;
        const char* key;
        int size;
        std::string want;
    } cases[] = {
        {"Werte", "Name", 64, "Wert"},
        {"WERTE", "nAmE", 64, "Wert"},             // names compare without case
        {"Werte", "Fehlt", 64, "?"},               // the default
        {"Fehlt", "Name", 64, "?"},                //
        {"Werte", "Zitat", 64, "in Anf\xFChrung"}, // surrounding quotes go
        {"Werte", "Lang", 5, "abcd"},              // cut to size - 1
        {"Werte", nullptr, 64, std::string("Name\0Zahl\0Minus\0Zitat\0Lang\0", 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + (c.key ? c.key : "(all)"));
        EXPECT_EQ(Read(c.section, c.key, "?", c.size), c.want);
    }
    EXPECT_EQ(GetPrivateProfileInt("Werte", "Zahl", 7, kFile), 42u); // digits up to the first other
    EXPECT_EQ(SHORT(GetPrivateProfileInt("Werte", "Minus", 7, kFile)), -5);
    EXPECT_EQ(GetPrivateProfileInt("Werte", "Fehlt", 7, kFile), 7u);
}

TEST_F(CrossCheckProfile, WritingRules) {
    WritePrivateProfileString("Werte", "Name", "alt", kFile);
    WritePrivateProfileString("werte", "NAME", "neu", kFile); // the same entry
    EXPECT_EQ(Read("Werte", "Name"), "neu");
    WritePrivateProfileString("Werte", "Name", nullptr, kFile); // deletes the entry
    EXPECT_EQ(Read("Werte", "Name"), "?");
    WritePrivateProfileString("Leer", "Eins", "1", kFile);
    WritePrivateProfileString("Leer", nullptr, nullptr, kFile); // deletes the section
    EXPECT_EQ(Read("Leer", "Eins"), "?");
    // The key list of a section that is not there is not compared: ours is
    // empty, Wine's is the default string (docs/windows.md, the cross-check).
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(CrossCheckDialog, TemplateControlsSitWhereTheirDialogUnitsSay) {
    HWND dialog = CreateDialog(GetModuleHandle(nullptr), "XCHECK", nullptr, QuietProc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDialogBaseUnits(), 0);
    char text[64];
    GetWindowText(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Pr\xFC"
                       "fung");
    RECT client;
    GetClientRect(dialog, &client);
    RECT size{0, 0, 120, 60};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    struct Case {
        int id;
        const char* className;
        const char* text;
        RECT units; // left, top, width, height in dialog units
        LONG style; // bits that must be set
    } cases[] = {
        {ID_LEFT, "Static", "Links", {5, 4, 50, 8}, SS_LEFT | WS_VISIBLE | WS_CHILD},
        {ID_CENTRE,
         "Static",
         "Gr\xFC\xDF"
         "e",
         {5, 14, 110, 8},
         SS_CENTER},
        {ID_FRAME, "Static", "", {-6, 24, 132, 10}, SS_BLACKFRAME},
        {IDOK, "Button", "OK", {40, 40, 40, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        char name[32];
        GetClassName(control, name, sizeof name);
        EXPECT_EQ(lstrcmpi(name, c.className), 0) << name;
        GetWindowText(control, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(GetWindowLong(control, GWL_STYLE) & c.style, c.style);
        // Position and size are converted each on its own, so the right edge
        // is the converted left plus the converted width.
        RECT want = c.units;
        MapDialogRect(dialog, &want);
        want.right += want.left;
        want.bottom += want.top;
        RECT got;
        GetWindowRect(control, &got);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
        EXPECT_TRUE(EqualRect(&got, &want))
            << got.left << "," << got.top << "-" << got.right << "," << got.bottom << " instead of "
            << want.left << "," << want.top << "-" << want.right << "," << want.bottom;
    }
    DestroyWindow(dialog);
}

} // namespace
