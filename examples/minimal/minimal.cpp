// The smallest useful program on the layer: it reads its greeting from its
// own resources, counts its runs in an INI file in the Windows directory and
// prints both. Its text is in the Windows character set (code page 1252); a
// terminal today expects UTF-8, so it is converted on the way out.
#include <win16/program.h>
#include <windows.h>

#include <cstdio>
#include <string>

const WIN16PROGRAM win16Program = {nullptr, nullptr, nullptr, nullptr};

// Code page 1252 as UTF-8: 0xA0-0xFF are Latin-1, 0x80-0x9F hold the typographic
// characters (the five bytes 1252 leaves free stand for themselves).
static std::string AnsiToUtf8(const char* text) {
    static const unsigned short high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned code = *p >= 0x80 && *p < 0xA0 ? high[*p - 0x80] : *p;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    char greeting[64];
    if (LoadString(instance, 1, greeting, sizeof greeting) == 0)
        return 1;
    UINT runs = GetPrivateProfileInt("Minimal", "Runs", 0, "MINIMAL.INI") + 1;
    char text[16];
    wsprintf(text, "%u", runs);
    if (!WritePrivateProfileString("Minimal", "Runs", text, "MINIMAL.INI"))
        return 2;
    std::printf("%s (run %u)\n", AnsiToUtf8(greeting).c_str(), runs);
    return 0;
}
