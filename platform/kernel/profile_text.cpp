// Parsing and byte-preserving edits of profile text.
#include "profile_text.h"

#include "codepage.h"

namespace win16 {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result points into the caller's characters and is valid only while they are.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

ProfileText::ProfileText(std::string bytes) : bytes(std::move(bytes)) {
    Parse();
}

// Lines hold offsets into bytes, so every edit must end with a new Parse, and no Line reference
// may be used after it.
void ProfileText::Parse() {
    lines.clear();
    size_t pos = 0;
    // A UTF-8 byte-order mark in front of the first line is not part of it.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    while (pos < bytes.size()) {
        Line line;
        line.begin = pos;
        // CR LF, LF and a lone CR each end a line.
        size_t eol = bytes.find_first_of("\r\n", pos);
        line.end = eol == std::string::npos ? bytes.size() : eol;
        // For "a=1", CR LF, "b=2" the first line has end 3 and next 5. Only a last line without a
        // line ending has next equal to end, which Set relies on.
        line.next = eol == std::string::npos ? bytes.size()
                    : bytes[eol] == '\r' && eol + 1 < bytes.size() && bytes[eol + 1] == '\n'
                        ? eol + 2
                        : eol + 1;
        std::string_view text(bytes.data() + pos, line.end - pos);
        std::string_view t = Trim(text);
        if (!t.empty() && t[0] == '[') {
            // A heading without its closing bracket takes the rest of the line as its name.
            size_t close = t.find(']');
            line.kind = Kind::Section;
            line.name = std::string(
                Trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1)));
        } else if (!t.empty() && t[0] != ';') {
            // Searched in the untrimmed text, so that the position converts to an offset in bytes:
            // "  a = 1" starting at 10 has "=" at 4 and valueAt 15.
            size_t eq = text.find('=');
            if (eq != std::string_view::npos && !Trim(text.substr(0, eq)).empty()) {
                line.kind = Kind::Key;
                line.name = std::string(Trim(text.substr(0, eq)));
                line.valueAt = pos + eq + 1;
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
}

int ProfileText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Kind::Section && EqualNoCase1252(lines[i].name, section))
            return int(i);
    return -1;
}

// For the last section this is the number of lines, so callers must test it before using it as an
// index.
size_t ProfileText::SectionEnd(int header) const {
    size_t i = size_t(header) + 1;
    while (i < lines.size() && lines[i].kind != Kind::Section)
        ++i;
    return i;
}

// The search stops at the next heading, so keys under a repeated heading of the same name are not
// found.
int ProfileText::FindKey(int header, std::string_view key) const {
    size_t end = SectionEnd(header);
    for (size_t i = size_t(header) + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key && EqualNoCase1252(lines[i].name, key))
            return int(i);
    return -1;
}

bool ProfileText::Get(std::string_view section, std::string_view key, std::string* value) const {
    int header = FindSection(section);
    int k = header < 0 ? -1 : FindKey(header, key);
    if (k < 0)
        return false;
    const Line& line = lines[size_t(k)];
    std::string_view v =
        Trim(std::string_view(bytes).substr(line.valueAt, line.end - line.valueAt));
    // The length test keeps a lone quote from counting as its own pair. Blanks inside the quotes
    // survive, since trimming came first.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    *value = std::string(v);
    return true;
}

// Repeated headings are listed each time they occur.
std::vector<std::string> ProfileText::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines)
        if (line.kind == Kind::Section)
            names.push_back(line.name);
    return names;
}

std::vector<std::string> ProfileText::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    int header = FindSection(section);
    if (header < 0)
        return names;
    size_t end = SectionEnd(header);
    for (size_t i = size_t(header) + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key)
            names.push_back(lines[i].name);
    return names;
}

// New lines end as the file's first line does; CR LF in a file without one.
std::string ProfileText::LineEnding() const {
    size_t eol = bytes.find_first_of("\r\n");
    if (eol == std::string::npos)
        return "\r\n";
    if (bytes[eol] == '\n')
        return "\n";
    return eol + 1 < bytes.size() && bytes[eol + 1] == '\n' ? "\r\n" : "\r";
}

// Writes section, key and value as given; the caller must keep line breaks out of them, as
// SafeForLine does for WritePrivateProfileString.
bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string eol = LineEnding();
    int header = FindSection(section);
    std::string added = std::string(key) + "=" + std::string(value) + eol;
    if (header < 0) {
        std::string text;
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            text += eol;
        if (!bytes.empty())
            text += eol; // a blank line before the new section
        // An empty file gets just the heading and the key. A file ending in "a=1" first gets that
        // line's missing ending, then the blank line.
        text += "[" + std::string(section) + "]" + eol + added;
        bytes += text;
        Parse();
        return true;
    }
    int k = FindKey(header, key);
    if (k >= 0) {
        // Only the value itself changes; the blanks around it stay.
        const Line& line = lines[size_t(k)];
        size_t from = line.valueAt, to = line.end;
        // Setting "size = 12 " to 20 gives "size = 20 ". If only blanks follow the "=", the value
        // goes after them.
        while (from < to && IsBlank(bytes[from]))
            ++from;
        while (to > from && IsBlank(bytes[to - 1]))
            --to;
        // Compared with quotes included, unlike what Get returns. False tells EditProfile that the
        // file need not be rewritten.
        if (bytes.compare(from, to - from, value) == 0)
            return false;
        bytes.replace(from, to - from, value);
        Parse();
        return true;
    }
    // A new key goes after the section's last non-blank line.
    size_t last = size_t(header);
    // Starts from the heading, so an empty section gets its key right below it. Blank lines before
    // the next heading stay there, after the new key; comment lines count as non-blank.
    size_t end = SectionEnd(header);
    for (size_t i = size_t(header) + 1; i < end; ++i)
        if (!Trim(std::string_view(bytes).substr(lines[i].begin, lines[i].end - lines[i].begin))
                 .empty())
            last = i;
    const Line& after = lines[last];
    size_t at = after.next;
    if (after.next == after.end) { // the file ends in this line, without a line ending
        bytes += eol;
        at = bytes.size();
    }
    bytes.insert(at, added);
    Parse();
    return true;
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    int header = FindSection(section);
    int k = header < 0 ? -1 : FindKey(header, key);
    if (k < 0)
        return false;
    const Line& line = lines[size_t(k)];
    // Erasing up to next takes the line ending too, so no empty line remains. A later duplicate of
    // the key, if there is one, now becomes the match.
    bytes.erase(line.begin, line.next - line.begin);
    Parse();
    return true;
}

bool ProfileText::DeleteSection(std::string_view section) {
    int header = FindSection(section);
    if (header < 0)
        return false;
    size_t end = SectionEnd(header);
    size_t from = lines[size_t(header)].begin;
    // Everything up to the next heading goes, comments and blank lines included; for the last
    // section that is the rest of the file.
    size_t to = end < lines.size() ? lines[end].begin : bytes.size();
    bytes.erase(from, to - from);
    Parse();
    return true;
}

} // namespace win16
