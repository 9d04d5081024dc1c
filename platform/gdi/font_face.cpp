// Font matching and glyph loading with fontconfig and FreeType.
#include "font_face.h"

#include "font_face_library.h"
#include "gdi_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <new>
#include <string>

namespace win16 {

namespace {

const FontLibraries* fn; // loaded with the first font
FT_Library library;
FcConfig* config; // only for fontconfig's caches of the font folders
FcFontSet* fonts; // the faces the layer uses, in the order they were added
bool setUp, setUpFailed;

struct CachedFace {
    std::string key;
    FontFace* face;
};
std::vector<CachedFace> faces;

// Faces cached beyond those in use: each holds an open FreeType face (a few
// hundred kilobytes for the scalable one), so a program that makes fonts of
// ever new sizes must not keep every one.
constexpr size_t kCachedFaces = 32;

void Close(FontFace* face) {
    fn->FT_Done_Face(static_cast<FT_Face>(face->ftFace));
    if (face->fallbackFace)
        fn->FT_Done_Face(static_cast<FT_Face>(face->fallbackFace));
    delete face;
}

// Releases faces no font uses, the oldest first, until there is room.
void MakeRoom() {
    for (size_t i = 0; i < faces.size() && faces.size() >= kCachedFaces;) {
        if (faces[i].face->users == 0) {
            Close(faces[i].face);
            faces.erase(faces.begin() + ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// Code page 1252's characters 0x80..0x9F; 0 where it has none.
const uint16_t k1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool Wanted(const char* name) {
    size_t n = std::strlen(name);
    const char* suffix = "-ISO8859-1.pcf.gz";
    size_t s = std::strlen(suffix);
    return n > s && std::strcmp(name + n - s, suffix) == 0 &&
           (std::strncmp(name, "helv", 4) == 0 || std::strncmp(name, "cour", 4) == 0);
}

// Where fontconfig keeps what it read of a font folder: the system's cache,
// then the user's. Reading a folder through them costs a file read instead
// of opening every font in it, at every start.
const char kCacheConfig[] = "<fontconfig>"
                            "<cachedir>/var/cache/fontconfig</cachedir>"
                            "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
                            "</fontconfig>";

// The fonts of folder `dir` (fontconfig's patterns, as a scan makes them)
// that `keep` accepts by file name, added to `fonts` in the order of `dir`'s
// listing.
template <class Keep> void AddFolder(const char* dir, Keep keep) {
    FcCache* cache = fn->FcDirCacheRead(reinterpret_cast<const FcChar8*>(dir), FcFalse, config);
    if (!cache)
        return;
    FcFontSet* set = fn->FcCacheCopySet(cache);
    fn->FcDirCacheUnload(cache);
    if (!set)
        return;
    // A folder's listing, in its own order: the order the faces are tried in.
    std::vector<std::string> names;
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d))
            if (keep(e->d_name))
                names.push_back(e->d_name);
        closedir(d);
    }
    for (const std::string& name : names) {
        std::string path = std::string(dir) + "/" + name;
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (fn->FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
                path != reinterpret_cast<const char*>(file))
                continue;
            FcPattern* p = fn->FcPatternDuplicate(set->fonts[i]);
            if (p && !fn->FcFontSetAdd(fonts, p))
                fn->FcPatternDestroy(p);
        }
    }
    fn->FcFontSetDestroy(set);
}

bool SetUp() {
    if (setUp)
        return !setUpFailed;
    setUp = true;
    std::string why;
    fn = LoadFontLibraries(&why);
    if (!fn) {
        std::fprintf(stderr, "fonts: %s; text is not drawn\n", why.c_str());
        setUpFailed = true;
        return false;
    }
    if (fn->FT_Init_FreeType(&library) != 0) {
        setUpFailed = true;
        return false;
    }
    config = fn->FcConfigCreate();
    fonts = fn->FcFontSetCreate();
    if (!config || !fonts ||
        !fn->FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kCacheConfig),
                                            FcFalse)) {
        setUpFailed = true;
        return false;
    }
    for (const char* dir : {"/usr/share/fonts/X11/100dpi", "/usr/share/fonts/X11/75dpi"})
        AddFolder(dir, Wanted);
    // The scalable fallback faces, in this order.
    for (const char* name :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
          "DejaVuSans-BoldOblique.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"})
        AddFolder("/usr/share/fonts/truetype/dejavu",
                  [&](const char* file) { return std::strcmp(file, name) == 0; });
    return true;
}

bool SameText(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

// The family a Windows face name stands for here.
const char* FamilyFor(const LOGFONT& lf, bool* fixed) {
    const char* fixedNames[] = {"Courier", "Courier New", "Terminal", "Fixedsys", "System Fixed"};
    *fixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
    for (const char* n : fixedNames)
        if (SameText(lf.lfFaceName, n))
            *fixed = true;
    return *fixed ? "Courier" : "Helvetica";
}

// The pixel size a logical height asks for: negative heights name the
// character height, positive ones the cell height (which carries about one
// pixel in eight of leading).
int PixelSizeFor(int height) {
    if (height < 0)
        return -height;
    if (height == 0)
        return 12;
    return height * 7 / 8 > 0 ? height * 7 / 8 : 1;
}

struct Candidate {
    std::string file;
    int index = 0;
    double pixelSize = 0;
    bool scalable = false;
};

// Picks the bitmap face of the family, weight and slant nearest in pixel
// size, or the scalable fallback for sizes past the bitmap faces.
bool Choose(const char* family, bool bold, bool italic, int pixels, Candidate* out) {
    FcPattern* pattern = fn->FcPatternCreate();
    FcObjectSet* os = fn->FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_PIXEL_SIZE, FC_WEIGHT,
                                           FC_SLANT, FC_SCALABLE, nullptr);
    FcFontSet* sets[] = {fonts};
    FcFontSet* set = pattern && os ? fn->FcFontSetList(config, sets, 1, pattern, os) : nullptr;
    if (os)
        fn->FcObjectSetDestroy(os);
    if (pattern)
        fn->FcPatternDestroy(pattern);
    if (!set)
        return false;
    bool found = false, foundScalable = false;
    Candidate best, scalable;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcChar8 *fam = nullptr, *file = nullptr;
        int weight = 0, slant = 0, index = 0;
        FcBool isScalable = FcFalse;
        double size = 0;
        if (fn->FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        fn->FcPatternGetString(p, FC_FAMILY, 0, &fam);
        fn->FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
        fn->FcPatternGetInteger(p, FC_SLANT, 0, &slant);
        fn->FcPatternGetInteger(p, FC_INDEX, 0, &index);
        fn->FcPatternGetBool(p, FC_SCALABLE, 0, &isScalable);
        fn->FcPatternGetDouble(p, FC_PIXEL_SIZE, 0, &size);
        if ((weight >= FC_WEIGHT_BOLD) != bold || (slant != FC_SLANT_ROMAN) != italic)
            continue;
        Candidate c{reinterpret_cast<const char*>(file), index, size, isScalable == FcTrue};
        bool mono = std::strstr(c.file.c_str(), "Mono") != nullptr;
        if (c.scalable) {
            if (mono == (std::strcmp(family, "Courier") == 0)) {
                scalable = c;
                foundScalable = true;
            }
            continue;
        }
        if (!fam || std::strcmp(reinterpret_cast<const char*>(fam), family) != 0)
            continue;
        double d = size - pixels, bd = best.pixelSize - pixels;
        if (!found || (d < 0 ? -d : d) < (bd < 0 ? -bd : bd)) {
            best = c;
            found = true;
        }
    }
    fn->FcFontSetDestroy(set);
    if (found && (!foundScalable || pixels <= 25)) {
        *out = best;
        return true;
    }
    if (foundScalable) {
        *out = scalable;
        out->pixelSize = pixels;
        return true;
    }
    return found ? (*out = best, true) : false;
}

// A pixel size past every bitmap face, to ask Choose for the scalable one.
constexpr int kScalableOnly = 1000;

int Ceil26(FT_Pos v) {
    return int((v + 63) >> 6);
}

FontFace* Open(const LOGFONT& lf) {
    bool fixed = false;
    const char* family = FamilyFor(lf, &fixed);
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;
    int pixels = PixelSizeFor(lf.lfHeight);
    Candidate c;
    if (!Choose(family, bold, italic, pixels, &c) && !Choose(family, bold, false, pixels, &c) &&
        !Choose(family, false, false, pixels, &c))
        return nullptr;
    FT_Face ft = nullptr;
    if (fn->FT_New_Face(library, c.file.c_str(), c.index, &ft) != 0)
        return nullptr;
    if (c.scalable)
        fn->FT_Set_Pixel_Sizes(ft, 0, FT_UInt(c.pixelSize));
    else if (ft->num_fixed_sizes > 0)
        fn->FT_Select_Size(ft, 0);
    fn->FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    FontFace* f = new (std::nothrow) FontFace;
    if (!f) {
        fn->FT_Done_Face(ft);
        return nullptr;
    }
    f->ftFace = ft;
    const char* name = lf.lfFaceName[0] ? lf.lfFaceName : family;
    size_t n = strnlen(name, LF_FACESIZE - 1);
    std::memcpy(f->family, name, n);
    f->family[n] = 0;
    f->ascent = Ceil26(ft->size->metrics.ascender);
    f->descent = Ceil26(-ft->size->metrics.descender);
    int em = c.scalable ? int(c.pixelSize) : int(c.pixelSize + 0.5);
    f->em = em;
    Candidate fallback;
    if (!c.scalable && Choose(family, bold, italic, kScalableOnly, &fallback) &&
        fallback.scalable) {
        f->fallbackFile = fallback.file;
        f->fallbackIndex = fallback.index;
    }
    f->internalLeading = f->Height() > em ? f->Height() - em : 0;
    f->weight = bold ? FW_BOLD : FW_NORMAL;
    f->italic = italic;
    f->underline = lf.lfUnderline != 0;
    f->fixedPitch = fixed;
    if (lf.lfStrikeOut)
        ReportMissing("CreateFont: struck-out text");
    int total = 0;
    for (uint8_t ch = 'a'; ch <= 'z'; ++ch)
        total += f->Advance(ch) + f->Advance(uint8_t(ch - 'a' + 'A'));
    f->aveCharWidth = (total / 26 + 1) / 2;
    for (int ch = 32; ch < 256; ++ch)
        if (f->Advance(uint8_t(ch)) > f->maxCharWidth)
            f->maxCharWidth = f->Advance(uint8_t(ch));
    return f;
}

} // namespace

uint32_t UnicodeOf1252(uint8_t ch) {
    return ch >= 0x80 && ch < 0xA0 ? k1252[ch - 0x80] : ch;
}

// The face and glyph index that draw a character: this face's, the
// fallback's for code page 1252 characters it lacks, else the default
// character.
void FontFace::Find(uint8_t ch, void** face, unsigned* glyph) {
    FT_Face ft = static_cast<FT_Face>(ftFace);
    FT_UInt index = fn->FT_Get_Char_Index(ft, UnicodeOf1252(ch));
    if (index == 0 && UnicodeOf1252(ch) > 0x7F && !fallbackFile.empty()) {
        if (!fallbackFace) {
            FT_Face fb = nullptr;
            if (fn->FT_New_Face(library, fallbackFile.c_str(), fallbackIndex, &fb) == 0) {
                fn->FT_Set_Pixel_Sizes(fb, 0, FT_UInt(em));
                fn->FT_Select_Charmap(fb, FT_ENCODING_UNICODE);
                fallbackFace = fb;
            } else {
                fallbackFile.clear();
            }
        }
        FT_Face fb = static_cast<FT_Face>(fallbackFace);
        FT_UInt fbIndex = fb ? fn->FT_Get_Char_Index(fb, UnicodeOf1252(ch)) : 0;
        if (fbIndex) {
            ft = fb;
            index = fbIndex;
        }
    }
    if (index == 0 && ch != ' ')
        index = fn->FT_Get_Char_Index(ft, '?'); // the default character
    *face = ft;
    *glyph = index;
}

int FontFace::Advance(uint8_t ch) {
    Glyph& g = glyphs[ch];
    if (g.measured)
        return g.advance;
    g.measured = true;
    void* face;
    unsigned index;
    Find(ch, &face, &index);
    FT_Face ft = static_cast<FT_Face>(face);
    // Loaded as for drawing (so hinted alike) but not rendered.
    if (fn->FT_Load_Glyph(ft, index, FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) == 0)
        g.advance = int((ft->glyph->advance.x + 32) >> 6);
    return g.advance;
}

const Glyph& FontFace::GlyphOf(uint8_t ch) {
    Glyph& g = glyphs[ch];
    if (g.loaded)
        return g;
    g.loaded = true;
    void* face;
    unsigned index;
    Find(ch, &face, &index);
    FT_Face ft = static_cast<FT_Face>(face);
    if (fn->FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) !=
        0)
        return g;
    FT_GlyphSlot slot = ft->glyph;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.measured = true;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.pitch = (g.width + 7) / 8;
    g.bits.assign(size_t(g.pitch) * size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        uint8_t* out = g.bits.data() + size_t(y) * size_t(g.pitch);
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            std::memcpy(out, row, size_t(g.pitch));
            continue;
        }
        for (int x = 0; x < g.width; ++x)
            if (row[x] >= 128)
                out[x >> 3] = uint8_t(out[x >> 3] | 0x80 >> (x & 7));
    }
    return g;
}

FontFace* FaceFor(const LOGFONT& lf) {
    if (!SetUp())
        return nullptr;
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf - LF_FACESIZE);
    for (const char* p = lf.lfFaceName; *p && p < lf.lfFaceName + LF_FACESIZE; ++p)
        key += char(*p | 0x20);
    for (const CachedFace& c : faces)
        if (c.key == key)
            return c.face;
    MakeRoom();
    FontFace* f = Open(lf);
    if (f)
        faces.push_back(CachedFace{key, f});
    return f;
}

void TakeFace(const FontFace* face) {
    for (CachedFace& c : faces)
        if (c.face == face)
            ++c.face->users;
}

void DropFace(const FontFace* face) {
    for (CachedFace& c : faces)
        if (c.face == face && c.face->users > 0)
            --c.face->users;
}

size_t CachedFaces() {
    return faces.size();
}

void ReleaseFaces() {
    for (CachedFace& c : faces)
        Close(c.face);
    faces.clear();
    if (fonts)
        fn->FcFontSetDestroy(fonts);
    fonts = nullptr;
    if (config)
        fn->FcConfigDestroy(config);
    config = nullptr;
    if (library)
        fn->FT_Done_FreeType(library);
    library = nullptr;
    setUp = setUpFailed = false;
}

} // namespace win16
