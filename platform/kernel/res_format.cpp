// Parsing and checking of .res images; see res_format.h for the layout.
#include "res_format.h"

#include <cstring>

namespace win16 {
namespace {

uint16_t Word(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t Dword(const uint8_t* p) {
    return uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
}

// Reads a TYPE or NAME field from [*p, end); false when it runs past the end.
bool ReadId(const uint8_t** p, const uint8_t* end, ResId* id) {
    if (end - *p < 2)
        return false;
    if (Word(*p) == 0xFFFF) {
        if (end - *p < 4)
            return false;
        id->isId = true;
        id->id = Word(*p + 2);
        *p += 4;
        return true;
    }
    id->isId = false;
    id->text.clear();
    while (true) {
        if (end - *p < 2)
            return false;
        uint16_t c = Word(*p);
        *p += 2;
        if (c == 0)
            return true;
        id->text += char16_t(c);
    }
}

std::string Describe(const ResEntry& e) {
    std::string s = "resource ";
    auto one = [](const ResId& id) {
        if (id.isId)
            return std::to_string(id.id);
        std::string t;
        for (char16_t c : id.text)
            t += c < 0x80 ? char(c) : '?';
        return "\"" + t + "\"";
    };
    return s + one(e.name) + " of type " + one(e.type);
}

bool IsType(const ResEntry& e, uint16_t type) {
    return e.type.isId && e.type.id == type;
}

bool CheckStringBlock(const ResEntry& e, std::string* error) {
    const uint8_t* p = e.data;
    const uint8_t* end = e.data + e.size;
    for (int i = 0; i < 16; ++i) {
        if (end - p < 2) {
            *error = Describe(e) + ": string block ends after " + std::to_string(i) + " strings";
            return false;
        }
        size_t units = Word(p);
        p += 2;
        if (size_t(end - p) < units * 2) {
            *error = Describe(e) + ": string " + std::to_string(i) + " runs past the block";
            return false;
        }
        p += units * 2;
    }
    return true;
}

bool CheckBitmapHeader(const ResEntry& e, const uint8_t* dib, uint32_t size, std::string* error) {
    if (size < 40 || Dword(dib) < 12 || Dword(dib) > size) {
        *error = Describe(e) + ": no bitmap header";
        return false;
    }
    return true;
}

// A bitmap resource holds all it promises: the colour table its header
// counts (biClrUsed, else 2^bits up to 8 bits) right behind the header, and
// for uncompressed pixels every row. The loader reads that many bytes.
bool CheckBitmap(const ResEntry& e, std::string* error) {
    if (!CheckBitmapHeader(e, e.data, e.size, error))
        return false;
    const uint8_t* h = e.data;
    uint32_t headerSize = Dword(h);
    if (headerSize < 40) // the 12-byte OS/2 header: nothing the loader reads
        return true;
    int64_t width = int32_t(Dword(h + 4)), height = int32_t(Dword(h + 8));
    uint16_t bits = Word(h + 14);
    uint32_t compression = Dword(h + 16), used = Dword(h + 32);
    uint64_t depthColours = bits >= 1 && bits <= 8 ? 1u << bits : 256;
    uint64_t colours = used ? used : bits <= 8 ? depthColours : 0;
    if (colours > depthColours) {
        *error = Describe(e) + ": " + std::to_string(colours) + " colours for " +
                 std::to_string(bits) + " bits a pixel";
        return false;
    }
    uint64_t need = uint64_t(headerSize) + 4 * colours;
    bool plain = compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
    if (plain) {
        if (width < 1 || height == 0 || width > 32767 || height > 32767 || height < -32767) {
            *error = Describe(e) + ": bitmap of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
            return false;
        }
        uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
        need += stride * uint64_t(height < 0 ? -height : height);
    }
    if (need > size_t(e.size)) {
        *error = Describe(e) + ": header promises " + std::to_string(need) +
                 " bytes, resource has " + std::to_string(e.size);
        return false;
    }
    return true;
}

bool CheckGroupIcon(const ResEntry& e, const std::vector<ResEntry>& all, uint16_t imageType,
                    std::string* error) {
    if (e.size < 6) {
        *error = Describe(e) + ": icon group too short";
        return false;
    }
    uint16_t count = Word(e.data + 4);
    if (e.size < 6u + 14u * count) {
        *error = Describe(e) + ": icon group lists more entries than it holds";
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = Word(e.data + 6 + 14 * i + 12);
        bool found = false;
        for (const ResEntry& r : all)
            found = found || (IsType(r, imageType) && r.name.isId && r.name.id == id);
        if (!found) {
            *error = Describe(e) + ": image " + std::to_string(id) + " is missing";
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseResFile(const uint8_t* data, size_t size, std::vector<ResEntry>* entries,
                  std::string* error) {
    entries->clear();
    size_t pos = 0;
    bool first = true;
    while (pos < size) {
        if (size - pos < 32) {
            *error = "entry at offset " + std::to_string(pos) + " is cut short";
            return false;
        }
        const uint8_t* h = data + pos;
        uint32_t dataSize = Dword(h);
        uint32_t headerSize = Dword(h + 4);
        if (headerSize < 32 || headerSize % 4 || headerSize > size - pos ||
            dataSize > size - pos - headerSize) {
            *error = "entry at offset " + std::to_string(pos) + " has bad sizes";
            return false;
        }
        ResEntry e;
        const uint8_t* p = h + 8;
        const uint8_t* headerEnd = h + headerSize;
        if (!ReadId(&p, headerEnd, &e.type) || !ReadId(&p, headerEnd, &e.name)) {
            *error = "entry at offset " + std::to_string(pos) + " has a bad type or name";
            return false;
        }
        p += (4 - size_t(p - h) % 4) % 4;
        if (headerEnd - p != 16) {
            *error = "entry at offset " + std::to_string(pos) + " has a header of the wrong size";
            return false;
        }
        e.language = Word(p + 6);
        e.data = headerEnd;
        e.size = dataSize;
        if (first) {
            if (dataSize != 0 || !e.type.isId || e.type.id != 0 || !e.name.isId || e.name.id != 0) {
                *error = "not a 32-bit resource file";
                return false;
            }
            first = false;
        } else {
            entries->push_back(e);
        }
        size_t next = pos + headerSize + dataSize;
        next += (4 - next % 4) % 4;
        pos = next;
    }
    if (first) {
        *error = "empty resource file";
        return false;
    }
    return true;
}

bool CheckResContents(const std::vector<ResEntry>& entries, std::string* error) {
    for (const ResEntry& e : entries) {
        if (IsType(e, kRtString) && !CheckStringBlock(e, error))
            return false;
        // A bitmap resource is a file without its 14-byte BITMAPFILEHEADER.
        if (IsType(e, kRtBitmap) && !CheckBitmap(e, error))
            return false;
        if ((IsType(e, kRtIcon) || IsType(e, kRtCursor)) && e.size >= 8 &&
            std::memcmp(e.data, "\x89PNG", 4) != 0) {
            const uint8_t* dib = e.data + (IsType(e, kRtCursor) ? 4 : 0);
            if (!CheckBitmapHeader(e, dib, e.size - uint32_t(dib - e.data), error))
                return false;
        }
        if (IsType(e, kRtGroupIcon) && !CheckGroupIcon(e, entries, kRtIcon, error))
            return false;
        if (IsType(e, kRtGroupCursor) && !CheckGroupIcon(e, entries, kRtCursor, error))
            return false;
        if (IsType(e, kRtDialog) && e.size < 18) {
            *error = Describe(e) + ": dialog template too short";
            return false;
        }
    }
    return true;
}

} // namespace win16
