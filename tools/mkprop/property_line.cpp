// The line parser is strict on purpose: a record that does not fit the
// resource would otherwise reach the program truncated or wrapped, and the
// build is the only place anybody would notice.
#include "property_line.h"

#include <cstdint>
#include <optional>

namespace mkprop {
namespace {

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    void SkipSpace() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r'))
            ++pos;
    }
    bool AtEnd() {
        SkipSpace();
        return pos >= text.size() || text[pos] == '#';
    }
    // The next run of characters up to white space or a comment.
    std::string_view Word() {
        SkipSpace();
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r' &&
               text[pos] != '#')
            ++pos;
        return text.substr(start, pos - start);
    }
};

std::optional<long> ParseNumber(std::string_view word) {
    bool negative = false;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
        negative = word[i] == '-';
        ++i;
    }
    int base = 10;
    if (word.size() - i > 2 && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= word.size())
        return std::nullopt;
    long value = 0;
    for (; i < word.size(); ++i) {
        char c = word[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > 0x7FFFFFFFL) // far outside every field; stop before overflow
            return value;
    }
    return negative ? -value : value;
}

struct FlagName {
    std::string_view name;
    uint16_t value;
};

constexpr FlagName kFlagNames[] = {{"PF_CENTER", PF_CENTER},
                                   {"PF_SHOW", PF_SHOW},
                                   {"PF_OUTLINE", PF_OUTLINE},
                                   {"PF_HIDDEN", PF_HIDDEN}};

std::optional<long> ParseFlags(std::string_view word) {
    if (auto number = ParseNumber(word))
        return number;
    long value = 0;
    while (!word.empty()) {
        std::size_t bar = word.find('|');
        std::string_view part = word.substr(0, bar);
        bool known = false;
        for (const FlagName& flag : kFlagNames) {
            if (flag.name == part) {
                value |= flag.value;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
        if (bar == std::string_view::npos)
            break;
        word.remove_prefix(bar + 1);
        if (word.empty())
            return std::nullopt;
    }
    return value;
}

// Appends one UTF-8 character as a code page 1252 byte. Only the Latin-1
// letters are accepted: they are the same in both, and German needs no more.
bool AppendCharacter(std::string_view text, std::size_t* pos, std::string* out) {
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(*pos);
    if (lead < 0x80) {
        if (lead < 0x20)
            return false;
        out->push_back(static_cast<char>(lead));
        *pos += 1;
        return true;
    }
    if ((lead & 0xE0) != 0xC0 || *pos + 1 >= text.size() || (byte(*pos + 1) & 0xC0) != 0x80)
        return false;
    unsigned code = ((lead & 0x1Fu) << 6) | (byte(*pos + 1) & 0x3Fu);
    if (code < 0xA0 || code > 0xFF)
        return false;
    out->push_back(static_cast<char>(code));
    *pos += 2;
    return true;
}

LineResult Refuse(std::string message) {
    LineResult result;
    result.kind = LineKind::Bad;
    result.error = std::move(message);
    return result;
}

} // namespace

LineResult ParseLine(std::string_view line) {
    Cursor cursor{line};
    if (cursor.AtEnd())
        return {};

    std::string_view idWord = cursor.Word();
    std::optional<long> id = ParseNumber(idWord);
    if (!id)
        return Refuse("id \"" + std::string(idWord) + "\" is not a number");
    if (*id < -32768 || *id > 32767)
        return Refuse("id " + std::string(idWord) + " is out of the 16-bit range");

    cursor.SkipSpace();
    if (cursor.pos >= line.size() || line[cursor.pos] != '"')
        return Refuse("the name must follow the id in double quotes");
    ++cursor.pos;
    std::string name;
    for (;;) {
        if (cursor.pos >= line.size())
            return Refuse("the name has no closing quote");
        char c = line[cursor.pos];
        if (c == '"') {
            ++cursor.pos;
            break;
        }
        if (c == '\\') {
            if (cursor.pos + 1 >= line.size() ||
                (line[cursor.pos + 1] != '"' && line[cursor.pos + 1] != '\\'))
                return Refuse("only \\\" and \\\\ may be escaped in a name");
            name.push_back(line[cursor.pos + 1]);
            cursor.pos += 2;
            continue;
        }
        if (!AppendCharacter(line, &cursor.pos, &name))
            return Refuse("the name holds a character the program cannot show (control "
                          "character, or not a Latin-1 letter)");
    }
    if (name.size() >= kNameSize)
        return Refuse("the name \"" + name + "\" is " + std::to_string(name.size()) +
                      " bytes; a record holds at most " + std::to_string(kNameSize - 1));

    struct Field {
        const char* label;
        long low;
        long high;
        bool flags;
    };
    static constexpr Field kFields[] = {
        {"scaleX", -32768, 32767, false}, {"scaleY", -32768, 32767, false},
        {"pictureId", 0, 65535, false},   {"x", -32768, 32767, false},
        {"y", -32768, 32767, false},      {"z", -32768, 32767, false},
        {"flags", 0, 65535, true},
    };
    long values[std::size(kFields)] = {};
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const Field& field = kFields[i];
        if (cursor.AtEnd())
            return Refuse(std::string("the field ") + field.label + " is missing");
        std::string_view word = cursor.Word();
        std::optional<long> value = field.flags ? ParseFlags(word) : ParseNumber(word);
        if (!value)
            return Refuse(std::string(field.label) + " \"" + std::string(word) +
                          "\" is not a number" + (field.flags ? " or PF_ names" : ""));
        if (*value < field.low || *value > field.high)
            return Refuse(std::string(field.label) + " " + std::string(word) +
                          " is out of the range " + std::to_string(field.low) + " to " +
                          std::to_string(field.high));
        values[i] = *value;
    }
    if (!cursor.AtEnd())
        return Refuse("unexpected text after the flags: \"" + std::string(cursor.Word()) + "\"");

    LineResult result;
    result.kind = LineKind::Record;
    result.fields.id = static_cast<int16_t>(*id);
    result.fields.name = std::move(name);
    result.fields.scaleX = static_cast<int16_t>(values[0]);
    result.fields.scaleY = static_cast<int16_t>(values[1]);
    result.fields.pictureId = static_cast<uint16_t>(values[2]);
    result.fields.x = static_cast<int16_t>(values[3]);
    result.fields.y = static_cast<int16_t>(values[4]);
    result.fields.z = static_cast<int16_t>(values[5]);
    result.fields.flags = static_cast<uint16_t>(values[6]);
    return result;
}

} // namespace mkprop
