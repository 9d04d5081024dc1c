// Text services of KERNEL, USER and KEYBOARD: wsprintf with Windows' widths
// and its 1024-byte limit, the lstr functions, ANSI case, the ANSI/OEM
// tables and MulDiv.
#include "codepage.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace win16;

namespace {

constexpr size_t kWsprintfLimit = 1024; // bytes, the terminating zero included

struct Conversion {
    bool left = false, zero = false, alternate = false, isLong = false;
    int width = 0, precision = -1;
};

void Pad(std::string* out, const std::string& body, const Conversion& s, size_t signChars = 0) {
    size_t n = body.size();
    if (size_t(s.width) <= n) {
        *out += body;
        return;
    }
    size_t fill = size_t(s.width) - n;
    if (s.left)
        *out += body + std::string(fill, ' ');
    else if (s.zero)
        *out += body.substr(0, signChars) + std::string(fill, '0') + body.substr(signChars);
    else
        *out += std::string(fill, ' ') + body;
}

std::string Digits(uint32_t v, unsigned base, bool upper, int precision) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[v % base]);
        v /= base;
    } while (v);
    if (precision >= 0 && s.size() < size_t(precision))
        s.insert(0, size_t(precision) - s.size(), '0');
    if (precision == 0 && s == "0")
        s.clear();
    return s;
}

std::string Format(const char* f, va_list args) {
    std::string out;
    while (*f && out.size() < kWsprintfLimit) {
        if (*f != '%') {
            out += *f++;
            continue;
        }
        ++f;
        Conversion s;
        for (;; ++f) {
            if (*f == '-')
                s.left = true;
            else if (*f == '0')
                s.zero = true;
            else if (*f == '#')
                s.alternate = true;
            else
                break;
        }
        while (*f >= '0' && *f <= '9')
            s.width = s.width * 10 + (*f++ - '0');
        if (*f == '.') {
            s.precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f)
                s.precision = s.precision * 10 + (*f - '0');
        }
        if (*f == 'l' || *f == 'L') {
            s.isLong = true;
            ++f;
        } else if (*f == 'h') {
            ++f;
        }
        char type = *f;
        if (!type)
            break;
        ++f;
        switch (type) {
        case 'd':
        case 'i': {
            // Without l the argument is a 16-bit int, as in Windows 3.1.
            int32_t v = s.isLong ? int32_t(va_arg(args, int)) : int16_t(va_arg(args, int));
            uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
            std::string body = (v < 0 ? "-" : "") + Digits(magnitude, 10, false, s.precision);
            Pad(&out, body, s, v < 0 ? 1 : 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint32_t v =
                s.isLong ? uint32_t(va_arg(args, unsigned)) : uint16_t(va_arg(args, unsigned));
            unsigned base = type == 'u' ? 10 : 16;
            std::string prefix = s.alternate && type != 'u' && v ? (type == 'x' ? "0x" : "0X") : "";
            Pad(&out, prefix + Digits(v, base, type == 'X', s.precision), s, prefix.size());
            break;
        }
        case 'c':
            Pad(&out, std::string(1, char(va_arg(args, int))), s);
            break;
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            size_t n = std::strlen(text);
            if (s.precision >= 0 && size_t(s.precision) < n)
                n = size_t(s.precision);
            Pad(&out, std::string(text, n), s);
            break;
        }
        default: // "%%" and unknown types give the character itself
            out += type;
            break;
        }
    }
    if (out.size() > kWsprintfLimit - 1)
        out.resize(kWsprintfLimit - 1);
    return out;
}

} // namespace

int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (!buffer || !format)
        return 0;
    va_list copy;
    va_copy(copy, arguments);
    std::string text = Format(format, copy);
    va_end(copy);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return int(text.size());
}

int CDECL wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintf(buffer, format, args);
    va_end(args);
    return n;
}

int WINAPI lstrlen(LPCSTR text) {
    return text ? int(std::strlen(text)) : 0;
}

LPSTR WINAPI lstrcpy(LPSTR to, LPCSTR from) {
    if (!to || !from)
        return nullptr;
    return std::strcpy(to, from);
}

LPSTR WINAPI lstrcpyn(LPSTR to, LPCSTR from, int size) {
    if (!to || !from || size <= 0)
        return nullptr;
    size_t n = std::strlen(from);
    if (n > size_t(size - 1))
        n = size_t(size - 1);
    std::memcpy(to, from, n);
    to[n] = 0;
    return to;
}

LPSTR WINAPI lstrcat(LPSTR to, LPCSTR from) {
    if (!to || !from)
        return nullptr;
    return std::strcat(to, from);
}

int WINAPI lstrcmp(LPCSTR a, LPCSTR b) {
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : r > 0;
}

int WINAPI lstrcmpi(LPCSTR a, LPCSTR b) {
    auto* p = reinterpret_cast<const uint8_t*>(a ? a : "");
    auto* q = reinterpret_cast<const uint8_t*>(b ? b : "");
    for (;; ++p, ++q) {
        uint8_t x = Lower1252(*p), y = Lower1252(*q);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

// A pointer whose high bits are zero is one character in its low byte.
LPSTR WINAPI AnsiUpper(LPSTR text) {
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(uintptr_t(Upper1252(uint8_t(uintptr_t(text)))));
    for (char* p = text; *p; ++p)
        *p = char(Upper1252(uint8_t(*p)));
    return text;
}

LPSTR WINAPI AnsiLower(LPSTR text) {
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(uintptr_t(Lower1252(uint8_t(uintptr_t(text)))));
    for (char* p = text; *p; ++p)
        *p = char(Lower1252(uint8_t(*p)));
    return text;
}

LPSTR WINAPI AnsiNext(LPCSTR text) {
    if (!text)
        return nullptr;
    return const_cast<LPSTR>(*text ? text + 1 : text);
}

LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR text) {
    if (!start || !text)
        return nullptr;
    return const_cast<LPSTR>(text > start ? text - 1 : start);
}

namespace {

void Convert(const uint8_t* table, LPCSTR from, LPSTR to, size_t count) {
    for (size_t i = 0; i < count; ++i)
        to[i] = char(table[uint8_t(from[i])]);
}

} // namespace

void WINAPI AnsiToOemBuff(LPCSTR from, LPSTR to, UINT count) {
    if (from && to)
        Convert(AnsiToOemTable(), from, to, count);
}

void WINAPI OemToAnsiBuff(LPCSTR from, LPSTR to, UINT count) {
    if (from && to)
        Convert(OemToAnsiTable(), from, to, count);
}

void WINAPI AnsiToOem(LPCSTR from, LPSTR to) {
    if (from && to)
        Convert(AnsiToOemTable(), from, to, std::strlen(from) + 1);
}

void WINAPI OemToAnsi(LPCSTR from, LPSTR to) {
    if (from && to)
        Convert(OemToAnsiTable(), from, to, std::strlen(from) + 1);
}

int WINAPI MulDiv(int a, int b, int c) {
    int16_t x = int16_t(a), y = int16_t(b), z = int16_t(c);
    if (z == 0)
        return -1;
    int64_t product = int64_t(x) * y;
    int64_t magnitude = (product < 0 ? -product : product) + (z < 0 ? -int64_t(z) : z) / 2;
    int64_t q = magnitude / (z < 0 ? -int64_t(z) : z);
    if ((product < 0) != (z < 0))
        q = -q;
    if (q < -32768 || q > 32767)
        return -1;
    return int(q);
}

void WINAPI OutputDebugString(LPCSTR text) {
    if (text)
        std::fputs(text, stderr);
}
