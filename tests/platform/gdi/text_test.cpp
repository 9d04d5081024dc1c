// Text: the face chosen for "Helv" 8 points, placement by text alignment,
// opaque and transparent backgrounds, code page 1252 characters, DrawText's
// centring, word breaks and prefixes, and bad input.
#include "gdi_fixture.h"

#include "gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace win16;
using gdi_test::Canvas;

namespace {

// The rectangle around every pixel of value `ink`; empty when there is none.
Rect InkBox(const Canvas& c, int w, int h, uint8_t ink) {
    Rect box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.At(x, y) == ink)
                box = Bounds(box, Rect{x, y, x + 1, y + 1});
    return box;
}

// Points to pixels at 96 pixels an inch, rounded.
int MulDivPoints(int points) {
    return (points * 96 + 36) / 72;
}

HFONT Helv8() {
    return CreateFont(-MulDivPoints(8), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                      "Helv");
}

} // namespace

struct TextCanvas : Canvas {
    HFONT font;
    HGDIOBJ oldFont;
    TextCanvas()
        : Canvas(200, 60, PixelFormat::Indexed8), font(Helv8()), oldFont(SelectObject(dc, font)) {
        Fill(0);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextCanvas() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    Rect Ink() const { return InkBox(*this, 200, 60, 255); }
};

TEST(Text, HelvEightPointsIsTheHundredDpiHelveticaOfElevenPixels) {
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "Helv");
    FontFace* face = FaceFor(lf);
    ASSERT_NE(face, nullptr);
    FT_Face ft = static_cast<FT_Face>(face->ftFace);
    EXPECT_STREQ(ft->family_name, "Helvetica");
    EXPECT_FALSE(FT_IS_SCALABLE(ft));
    EXPECT_EQ(ft->size->metrics.y_ppem, 11);
    TextCanvas c;
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 11);
    EXPECT_LE(tm.tmHeight, 14);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    char name[LF_FACESIZE];
    EXPECT_EQ(GetTextFace(c.dc, sizeof name, name), 4);
    EXPECT_STREQ(name, "Helv");
    // Bigger sizes past the bitmap faces fall back to the scalable face.
    lf.lfHeight = -40;
    FontFace* big = FaceFor(lf);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(FT_IS_SCALABLE(static_cast<FT_Face>(big->ftFace)));
}

TEST(Text, AlignmentPlacesTheCell) {
    struct Case {
        UINT align;
        int x, y;
        // Expected cell, from the extent: left/top offsets in units of the cell.
        int cellX; // 0: x is the left edge; 1: the right edge; 2: the centre
        int cellY; // 0: y is the top; 1: the bottom; 2: the baseline
    } cases[] = {{TA_TOP | TA_LEFT, 10, 5, 0, 0},
                 {TA_BOTTOM | TA_LEFT, 10, 50, 0, 1},
                 {TA_TOP | TA_RIGHT, 150, 5, 1, 0},
                 {TA_TOP | TA_CENTER, 100, 5, 2, 0},
                 {TA_BASELINE | TA_LEFT, 10, 30, 0, 2}};
    for (const Case& k : cases) {
        TextCanvas c;
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        DWORD extent = GetTextExtent(c.dc, "Hallo", 5);
        int w = LOWORD(extent), h = HIWORD(extent);
        EXPECT_EQ(h, tm.tmHeight);
        SetTextAlign(c.dc, k.align);
        SetBkMode(c.dc, OPAQUE);
        ASSERT_TRUE(TextOut(c.dc, k.x, k.y, "Hallo", 5));
        int left = k.cellX == 0 ? k.x : k.cellX == 1 ? k.x - w : k.x - w / 2;
        int top = k.cellY == 0 ? k.y : k.cellY == 1 ? k.y - h : k.y - tm.tmAscent;
        Rect cell{left, top, left + w, top + h};
        // Opaque: the cell is background or ink, and nothing outside changed.
        Rect painted = Bounds(InkBox(c, 200, 60, 249), c.Ink());
        EXPECT_EQ(painted, cell) << "align " << k.align;
        Rect ink = c.Ink();
        EXPECT_FALSE(ink.Empty());
        EXPECT_EQ(Intersect(ink, cell), ink);
    }
}

TEST(Text, TransparentTextLeavesTheBackgroundAndUmlautsHaveGlyphs) {
    TextCanvas c;
    ASSERT_TRUE(TextOut(c.dc, 0, 0,
                        "Gr\xF6\xDF"
                        "e:",
                        6));
    EXPECT_TRUE(InkBox(c, 200, 60, 249).Empty());
    // Each of o-umlaut, sharp s and u-umlaut draws differently from the plain
    // letter and from the default character.
    auto render = [](const char* s) {
        TextCanvas t;
        TextOut(t.dc, 0, 0, s, 1);
        std::vector<uint8_t> px;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 12; ++x)
                px.push_back(t.At(x, y));
        return px;
    };
    for (const char* pair : {"\xF6o", "\xFCu", "\xDFs",
                             "\xE4"
                             "a"}) {
        std::vector<uint8_t> special = render(pair), plain = render(pair + 1),
                             unknown = render("?");
        EXPECT_NE(special, plain) << int(uint8_t(pair[0]));
        EXPECT_NE(special, unknown) << int(uint8_t(pair[0]));
    }
    // The euro sign and typographic quotes are not in the ISO 8859-1 bitmap
    // faces; the scalable face supplies them.
    for (const char* special : {"\x80", "\x84", "\x93"})
        EXPECT_NE(render(special), render("?")) << int(uint8_t(special[0]));
    EXPECT_EQ(UnicodeOf1252(0x80), 0x20ACu);
    EXPECT_EQ(UnicodeOf1252(0xFC), 0xFCu);
}

TEST(Text, DrawTextCentresBreaksAndUnderlinesPrefixes) {
    TextCanvas c;
    RECT r{0, 0, 200, 20};
    int lineHeight = HIWORD(GetTextExtent(c.dc, "x", 1));
    int w = LOWORD(GetTextExtent(c.dc, "Mitte", 5));
    EXPECT_EQ(DrawText(c.dc, "Mitte", -1, &r, DT_CENTER), lineHeight);
    Rect ink = c.Ink();
    EXPECT_GE(ink.left, (200 - w) / 2);
    EXPECT_LE(ink.right, (200 - w) / 2 + w);
    EXPECT_LE(std::abs((ink.left + ink.right) - 200), 4);

    // Word breaks: three words in a box two words wide make two lines.
    int two = LOWORD(GetTextExtent(c.dc, "eins zwei", 9));
    RECT narrow{0, 0, SHORT(two + 2), 60};
    RECT calc = narrow;
    EXPECT_EQ(DrawText(c.dc, "eins zwei drei", -1, &calc, DT_WORDBREAK | DT_CALCRECT),
              2 * lineHeight);
    EXPECT_EQ(calc.bottom, 2 * lineHeight);
    EXPECT_EQ(calc.right, two);
    EXPECT_EQ(DrawText(c.dc, "eins\r\nzwei\ndrei", -1, &calc, DT_CALCRECT), 3 * lineHeight);
    EXPECT_EQ(DrawText(c.dc, "eins\r\nzwei", -1, &calc, DT_CALCRECT | DT_SINGLELINE), lineHeight);

    // A prefix underlines its letter and "&&" shows one ampersand.
    TextCanvas plainCanvas;
    Canvas* plain = &plainCanvas;
    RECT box{0, 0, 100, 20};
    DrawText(plain->dc, "Datei", -1, &box, DT_LEFT | DT_NOPREFIX);
    TextCanvas prefixed;
    DrawText(prefixed.dc, "&Datei", -1, &box, DT_LEFT);
    int d = LOWORD(GetTextExtent(prefixed.dc, "D", 1));
    int under = 0, elsewhere = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (prefixed.At(x, y) != plain->At(x, y))
                (x < d ? under : elsewhere)++;
    EXPECT_GT(under, 0);
    EXPECT_EQ(elsewhere, 0);
    RECT amp{0, 0, 100, 20};
    DrawText(c.dc, "a&&b", -1, &amp, DT_CALCRECT);
    EXPECT_EQ(amp.right, LOWORD(GetTextExtent(c.dc, "a&b", 3)));
}

TEST(Text, StockFontsAndBadInput) {
    Canvas c(10, 10, PixelFormat::Indexed8);
    for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
        SelectObject(c.dc, GetStockObject(stock));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm)) << stock;
        EXPECT_GT(tm.tmHeight, 8) << stock;
    }
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "x", 1));
    EXPECT_FALSE(ExtTextOut(c.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
    EXPECT_EQ(DrawText(c.dc, "x", 1, nullptr, 0), 0);
    EXPECT_EQ(GetTextExtent(reinterpret_cast<HDC>(0x99), "x", 1), 0u);
    EXPECT_EQ(HIWORD(GetTextExtent(c.dc, "", 0)), HIWORD(GetTextExtent(c.dc, "x", 1)));
    EXPECT_TRUE(TextOut(c.dc, 0, 0, "clipped at the bitmap's edge", 28));
}

TEST(Text, ExtTextOutFillsAndClipsToItsRectangle) {
    TextCanvas c;
    RECT r{20, 10, 40, 30};
    ASSERT_TRUE(ExtTextOut(c.dc, 0, 12, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr));
    EXPECT_EQ(Bounds(InkBox(c, 200, 60, 249), c.Ink()), (Rect{20, 10, 40, 30}));
}

// A large font costs what is drawn with it, not its whole character set: the
// metrics come without rendering a glyph, and drawn glyphs are kept one bit
// a pixel. Heights past the largest the layer makes are refused.
TEST(Text, LargeFontsRenderOnlyWhatIsDrawnAndAbsurdHeightsAreRefused) {
    for (int height : {-kMaxFontHeight, kMaxFontHeight, -600}) {
        LOGFONT lf{};
        lf.lfHeight = SHORT(height);
        std::strcpy(lf.lfFaceName, "Helv");
        FontFace* face = FaceFor(lf);
        ASSERT_NE(face, nullptr) << height;
        EXPECT_GT(face->maxCharWidth, face->aveCharWidth) << height;
        EXPECT_GT(face->aveCharWidth, std::abs(height) / 8) << height;
        int rendered = 0;
        for (const Glyph& g : face->glyphs)
            rendered += g.loaded ? 1 : 0;
        EXPECT_EQ(rendered, 0) << height;
        const Glyph& w = face->GlyphOf('W');
        EXPECT_EQ(w.advance, face->Advance('W'));
        EXPECT_LE(w.bits.size(), size_t((w.width + 7) / 8) * size_t(w.height)) << height;
    }
    const struct {
        int height;
        bool made;
    } cases[] = {{kMaxFontHeight, true},       {-kMaxFontHeight, true}, {kMaxFontHeight + 1, false},
                 {-kMaxFontHeight - 1, false}, {11274, false},          {-32768, false}};
    for (const auto& c : cases) {
        HFONT font =
            CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
        EXPECT_EQ(font != nullptr, c.made) << c.height;
        DeleteObject(font);
        LOGFONT lf{};
        lf.lfHeight = SHORT(c.height);
        font = CreateFontIndirect(&lf);
        EXPECT_EQ(font != nullptr, c.made) << c.height;
        DeleteObject(font);
    }
}

// Fonts of ever new sizes do not pile up faces: those no font uses are let
// go when the cache is full, and those in use keep their metrics.
TEST(Text, FacesNoFontUsesAreReleased) {
    Canvas c(10, 10, PixelFormat::Indexed8);
    auto height = [&](HFONT font) {
        HGDIOBJ old = SelectObject(c.dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        SelectObject(c.dc, old);
        return int(tm.tmHeight);
    };
    std::vector<HFONT> kept;
    std::vector<int> keptHeights;
    for (int h = 30; h < 70; ++h) {
        kept.push_back(
            CreateFont(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv"));
        keptHeights.push_back(height(kept.back()));
    }
    for (int h = 100; h < 300; ++h) {
        HFONT font = CreateFont(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
        EXPECT_GE(height(font), h);
        DeleteObject(font);
    }
    EXPECT_LE(CachedFaces(), kept.size() + 32);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(height(kept[i]), keptHeights[i]) << i;
        DeleteObject(kept[i]);
    }
}
