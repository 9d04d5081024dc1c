// The code page tables, built on first use through iconv, and the UTF-8 and
// UTF-16 conversions on top of them.
#include "codepage.h"

#include <iconv.h>
#include <mutex>
#include <unordered_map>

namespace win16 {
namespace {

// One byte through iconv into a UTF-32 code point; 0 when it has none.
uint32_t ByteToUnicode(iconv_t cd, uint8_t byte) {
    char in = char(byte);
    uint32_t out = 0;
    char* inp = &in;
    size_t inLeft = 1;
    char* outp = reinterpret_cast<char*>(&out);
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || outLeft != 0)
        return 0;
    return out;
}

// One code point through iconv into a single byte; -1 when it has none.
int UnicodeToByte(iconv_t cd, uint32_t point) {
    char* inp = reinterpret_cast<char*>(&point);
    size_t inLeft = sizeof point;
    char out[4];
    char* outp = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || sizeof out - outLeft != 1)
        return -1;
    return uint8_t(out[0]);
}

struct Tables {
    uint32_t toUnicode[256];
    std::unordered_map<uint32_t, uint8_t> fromUnicode;
    uint8_t ansiToOem[256];
    uint8_t oemToAnsi[256];
};

const Tables& TheTables() {
    static Tables t;
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t from1252 = iconv_open("UTF-32LE", "CP1252");
        iconv_t from850 = iconv_open("UTF-32LE", "IBM850");
        iconv_t to850 = iconv_open("IBM850", "UTF-32LE");
        iconv_t to1252 = iconv_open("CP1252", "UTF-32LE");
        bool ok = from1252 != iconv_t(-1) && from850 != iconv_t(-1) && to850 != iconv_t(-1) &&
                  to1252 != iconv_t(-1);
        for (int b = 0; b < 256; ++b) {
            uint32_t u = b < 0x80 || !ok ? uint32_t(b) : ByteToUnicode(from1252, uint8_t(b));
            if (u == 0)
                u = uint32_t(b);
            t.toUnicode[b] = u;
            t.fromUnicode.emplace(u, uint8_t(b));
        }
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80 || !ok) {
                t.ansiToOem[b] = t.oemToAnsi[b] = uint8_t(b);
                continue;
            }
            int oem = UnicodeToByte(to850, t.toUnicode[b]);
            t.ansiToOem[b] = oem < 0 ? uint8_t(kNoCounterpart) : uint8_t(oem);
            uint32_t u = ByteToUnicode(from850, uint8_t(b));
            int ansi = u ? UnicodeToByte(to1252, u) : -1;
            t.oemToAnsi[b] = ansi < 0 ? uint8_t(kNoCounterpart) : uint8_t(ansi);
        }
        for (iconv_t cd : {from1252, from850, to850, to1252})
            if (cd != iconv_t(-1))
                iconv_close(cd);
    });
    return t;
}

void AppendUtf8(std::string* out, uint32_t u) {
    if (u < 0x80) {
        *out += char(u);
    } else if (u < 0x800) {
        *out += char(0xC0 | (u >> 6));
        *out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *out += char(0xE0 | (u >> 12));
        *out += char(0x80 | ((u >> 6) & 0x3F));
        *out += char(0x80 | (u & 0x3F));
    } else {
        *out += char(0xF0 | (u >> 18));
        *out += char(0x80 | ((u >> 12) & 0x3F));
        *out += char(0x80 | ((u >> 6) & 0x3F));
        *out += char(0x80 | (u & 0x3F));
    }
}

// The first 128 code points are those of code page 1252 as well: a text
// in plain ASCII (a host path, mostly) needs no tables, and so no iconv.
char FromUnicode(uint32_t u) {
    if (u < 0x80)
        return char(u);
    const auto& map = TheTables().fromUnicode;
    auto it = map.find(u);
    return it == map.end() ? kNoCounterpart : char(it->second);
}

} // namespace

uint32_t Cp1252ToUnicode(uint8_t byte) {
    if (byte < 0x80)
        return byte;
    return TheTables().toUnicode[byte];
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(&out, Cp1252ToUnicode(uint8_t(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t c = uint8_t(text[i]);
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out += kNoCounterpart;
            ++i;
            continue;
        }
        uint32_t u = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t d = uint8_t(text[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            u = (u << 6) | (d & 0x3F);
        }
        if (!valid) {
            out += kNoCounterpart;
            ++i;
            continue;
        }
        out += FromUnicode(u);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string Utf16ToCp1252(const uint8_t* le, size_t units) {
    std::string out;
    out.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = uint32_t(le[2 * i]) | uint32_t(le[2 * i + 1]) << 8;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            uint32_t low = uint32_t(le[2 * i + 2]) | uint32_t(le[2 * i + 3]) << 8;
            if (low >= 0xDC00 && low < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        out += FromUnicode(u);
    }
    return out;
}

uint8_t Upper1252(uint8_t b) {
    if (b >= 'a' && b <= 'z')
        return uint8_t(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return uint8_t(b - 32);
    switch (b) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return b;
    }
}

uint8_t Lower1252(uint8_t b) {
    if (b >= 'A' && b <= 'Z')
        return uint8_t(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return uint8_t(b + 32);
    switch (b) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return b;
    }
}

bool EqualNoCase1252(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper1252(uint8_t(a[i])) != Upper1252(uint8_t(b[i])))
            return false;
    return true;
}

std::string UpperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(Upper1252(uint8_t(c)));
    return out;
}

const uint8_t* AnsiToOemTable() {
    return TheTables().ansiToOem;
}
const uint8_t* OemToAnsiTable() {
    return TheTables().oemToAnsi;
}

} // namespace win16
