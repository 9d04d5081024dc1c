// The faces behind fonts: FreeType faces found through a fontconfig set-up
// of the layer's own, with their metrics and a cache of monochrome glyphs.
//
// Fontconfig is given only the Helvetica and Courier bitmap faces of
// Debian's 75- and 100-dpi X fonts (ISO 8859-1) and DejaVu as the scalable
// fallback, and reads no system or user configuration, so text renders the
// same on every machine. A bitmap face is chosen by pixel size; sizes beyond
// the bitmap faces use DejaVu, rendered without anti-aliasing as well.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win16 {

// The largest character or cell height (pixels, either sign of lfHeight) a
// font is made for; CreateFont refuses larger ones. A glyph of it takes about
// 90 KB and a few milliseconds to render.
constexpr int kMaxFontHeight = 1024;

struct Glyph {
    bool measured = false;     // advance known
    bool loaded = false;       // rendered: the bitmap below
    int width = 0, height = 0; // of the bitmap
    int left = 0;              // from the pen position to the bitmap's first column
    int top = 0;               // from the baseline up to the bitmap's first row
    int advance = 0;
    int pitch = 0;             // bytes per row of `bits`
    std::vector<uint8_t> bits; // rows of `pitch` bytes, bit 7 leftmost, 1 = ink
    bool Ink(int x, int y) const {
        return (bits[size_t(y * pitch + (x >> 3))] >> (7 - (x & 7))) & 1;
    }
};

struct FontFace {
    void* ftFace = nullptr; // FT_Face
    // The scalable face that supplies the code page 1252 characters a bitmap
    // face lacks (the euro sign, typographic quotes), opened on first need.
    void* fallbackFace = nullptr;
    std::string fallbackFile;
    int fallbackIndex = 0;
    int em = 0; // pixels per em
    char family[LF_FACESIZE] = {};
    int ascent = 0, descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false, underline = false, fixedPitch = false;
    Glyph glyphs[256];
    int users = 0; // font objects that hold this face

    int Height() const { return ascent + descent; }
    // The glyph of a code page 1252 character (the default character when
    // the face has none), rendered on first use.
    const Glyph& GlyphOf(uint8_t ch);
    // Its advance, from the metrics alone: measuring renders nothing.
    int Advance(uint8_t ch);

  private:
    void Find(uint8_t ch, void** face, unsigned* glyph);
};

// The face for a logical font; null only when no font file could be opened.
// The pointer stays valid until the next call: faces that no font object
// uses are released when the cache is full.
FontFace* FaceFor(const LOGFONT& font);

// A font object takes and drops its face: a face in use stays cached.
void TakeFace(const FontFace* face);
void DropFace(const FontFace* face);
size_t CachedFaces(); // for tests

// Frees every face and the fontconfig set-up (at GDI shut-down).
void ReleaseFaces();

// The Unicode code point of a code page 1252 byte.
uint32_t UnicodeOf1252(uint8_t ch);

} // namespace win16
