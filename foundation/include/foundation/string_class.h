// The library's text: a counted, always zero-terminated byte string of at
// most 32767 bytes. Texts of up to 15 bytes live in the object itself; longer
// ones in a heap block that grows in steps of 8 bytes. Every change of length
// goes through Resize, so running out of memory leaves a string as it was.
// Zero bytes may occur inside the text; the length counts them.
#pragma once

#include "foundation/object.h"

#include <cstdarg>
#include <cstdint>

#define STRING_PRINTF(formatIndex, firstArgument)                                                  \
    __attribute__((format(printf, formatIndex, firstArgument)))

class String : public Object {
  public:
    static constexpr std::int16_t MAX_LENGTH = 32767;
    static constexpr int INLINE_SIZE = 16;
    // Formatted output is made in a buffer of this size and cut to fit it.
    static constexpr int FORMAT_BUFFER = 512;

    String();
    explicit String(char character);
    explicit String(long value);
    explicit String(int value);
    // The first `length` bytes of `text`; a negative length means up to its 0.
    String(int length, const char* text);
    // A plain text is taken literally: only with arguments is it a format, so
    // a text from outside never reaches printf as one.
    String(const char* text);
    template <typename First, typename... Rest>
    String(const char* format, First first, Rest... rest) : String() {
        InsertFormat(0, format, first, rest...);
    }
    String(const String& other);
    String& operator=(const String& other);
    ~String() override;

    std::uint32_t IsA() const override;
    // Byte order; a proper prefix sorts first. Objects that are not strings
    // are ordered as plain objects.
    std::int16_t Compare(const Object* other) const override;

    // Assignments replace the whole content (or leave it when memory runs out).
    String& Assign(const char* text);
    template <typename First, typename... Rest>
    String& Assign(const char* format, First first, Rest... rest) {
        String made;
        made.InsertFormat(0, format, first, rest...);
        return Assign(made);
    }
    String& Assign(int length, const char* text);
    String& Assign(char character);
    String& Assign(long value);
    String& Assign(int value);
    String& Assign(const String& other);

    // Editing in place. Positions outside the text mean the end.
    String& Insert(int pos, int length, const char* text);
    String& InsertFormat(int pos, const char* format, ...) STRING_PRINTF(3, 4);
    String& AppendFormat(const char* format, ...) STRING_PRINTF(2, 3);
    String& Append(char character);
    String& Append(const String& other);
    String& Append(const char* text);
    String& Delete(int pos, int count);
    String& Clear();
    String& Repeat(int times);
    String& ToLower();
    String& ToUpper();
    String& TrimRight();
    String& TrimLeft();
    String& Trim();
    // `pairs` is a zero-terminated list of (from, to) byte pairs, all tried
    // in order on every byte, so pairs can chain.
    String& Translate(const char* pairs);
    String& ToOem();
    String& ToAnsi();
    // Sets the length (new bytes are undefined); 1 when no memory (or the
    // length is outside 0..32767), the string then unchanged.
    int Resize(int length);

    std::int16_t Length() const { return length; }
    const char* Text() const { return text; }
    bool IsEmpty() const { return length == 0; }
    // Size of the heap block; 0 while the text is inline.
    std::uint16_t Capacity() const { return capacity; }
    char* CharAt(int i) { return text + i; }
    const char* CharAt(int i) const { return text + i; }
    // -1, 0 or 1 against a zero-terminated text, unsigned, its 0 included.
    int CompareText(const char* other) const;
    // The leading number, as strtol in that base, within 32 bits.
    std::int32_t ToLong(int base) const;
    // Index of `character` at or after `from` within `limit` bytes (negative:
    // no limit); -1 when not found or `from` is negative.
    std::int16_t IndexOf(char character, int from, int limit) const;

    // New strings taken from this one.
    String Substring(int pos, int count) const;
    String Cut(int pos, int count);
    String Field(int n, char delimiter) const;
    String SplitAt(char character);
    // At most n bytes: the head and tail joined by the byte 29.
    String Abbreviate(int n) const;
    std::int16_t NextWordStart(int from) const;
    std::int16_t WordStartBefore(int pos) const;
    String TakeWord(int from);

    // The word delimiters: " :;,.!-+&\t" and the byte 0.
    static bool IsDelimiter(char character);

    // Profile values (limited to 255 bytes). A null file means WIN.INI; the
    // current text is the default for a missing key.
    String& ReadProfile(const char* section, const char* key, const char* file);
    void WriteProfile(const char* section, const char* key, const char* file) const;

  protected:
    // Shared by the format operations: formats into the bounded buffer and
    // inserts the result at `pos`.
    String& InsertFormatList(int pos, const char* format, va_list args);

  private:
    bool UsesInline() const { return text == inlineText; }

    char* text;
    std::int16_t length = 0;
    // Heap block size; 0 while the inline buffer is used. Unsigned, because
    // the block of a 32767-byte text has 32768 bytes.
    std::uint16_t capacity = 0;
    char inlineText[INLINE_SIZE];
};

String operator+(const String& first, const String& second);
String operator*(const String& text, int times);
