// Fuzz target over profile texts: the input is split at its first NUL into a
// file's bytes and a list of edits. Reads of any file end, and an edit of
// plain names and values reads back as written and changes no other key.
#include "kernel/profile_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A short name from the edit bytes: letters only, so that it is valid anywhere.
std::string Name(const uint8_t*& p, const uint8_t* end) {
    std::string s;
    int n = p < end ? 1 + *p++ % 4 : 1;
    for (int i = 0; i < n; ++i)
        s += char('a' + (p < end ? *p++ % 3 : 0));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string file = input.substr(0, split);
    const uint8_t* p = split == std::string::npos ? data + size : data + split + 1;
    const uint8_t* end = data + size;

    win16::ProfileText text(file);
    std::string value;
    for (const std::string& section : text.SectionNames())
        for (const std::string& key : text.KeyNames(section))
            text.Get(section, key, &value);

    for (int edits = 0; p < end && edits < 8; ++edits) {
        uint8_t op = *p++;
        std::string section = Name(p, end), key = Name(p, end), wanted = Name(p, end);
        std::string otherKey = key + "z";
        std::string otherBefore;
        bool hadOther = text.Get(section, otherKey, &otherBefore);
        switch (op % 3) {
        case 0:
            text.Set(section, key, wanted);
            if (!text.Get(section, key, &value) || value != wanted)
                std::abort(); // a written key reads back as written
            break;
        case 1: // the first of equal keys goes; a later one may then be found
            text.DeleteKey(section, key);
            break;
        default:
            text.DeleteSection(section);
            hadOther = false;
            break;
        }
        std::string otherAfter;
        if (hadOther && (!text.Get(section, otherKey, &otherAfter) || otherAfter != otherBefore))
            std::abort(); // an edit changed another key's value
    }
    return 0;
}
