// The text of a profile (INI) file, read and edited as Windows does it.
//
// Sections and keys compare without regard to case and the first match wins;
// blanks around keys and values are dropped and one pair of matching quotes
// around a value is removed; lines before the first section, lines without
// "=" and comment lines (";") are kept but never match. An edit changes only
// its own line: every other byte, line ending and comment stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

class ProfileText {
  public:
    explicit ProfileText(std::string bytes);

    const std::string& Bytes() const { return bytes; }

    // The value of a key; false when the section or key is missing.
    bool Get(std::string_view section, std::string_view key, std::string* value) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Edits; each returns whether the text changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        size_t begin = 0;   // first byte of the line
        size_t end = 0;     // end of its text, before the line ending
        size_t next = 0;    // first byte of the next line
        size_t valueAt = 0; // keys: the byte after "="
        Kind kind = Kind::Other;
        std::string name; // section or key name, trimmed
    };

    void Parse();
    // Index of the first section heading with that name, or -1.
    int FindSection(std::string_view section) const;
    // Index of a key line in the section starting at line `header`, or -1.
    int FindKey(int header, std::string_view key) const;
    // One past the last line that belongs to the section at `header`.
    size_t SectionEnd(int header) const;
    std::string LineEnding() const;

    std::string bytes;
    std::vector<Line> lines;
};

} // namespace win16
