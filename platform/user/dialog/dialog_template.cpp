// Reading dialog templates: a bounds-checked walk over the resource bytes.
#include "dialog_template.h"

#include "kernel/codepage.h"

namespace win16 {

namespace {

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Word(WORD* v) {
        if (size - pos < 2)
            return false;
        *v = WORD(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return true;
    }
    bool Short(int* v) {
        WORD w;
        if (!Word(&w))
            return false;
        *v = int16_t(w);
        return true;
    }
    bool Dword(DWORD* v) {
        WORD lo, hi;
        if (!Word(&lo) || !Word(&hi))
            return false;
        *v = DWORD(lo) | (DWORD(hi) << 16);
        return true;
    }
    bool Byte(uint8_t* v) {
        if (pos >= size)
            return false;
        *v = data[pos++];
        return true;
    }
    // A zero-terminated UTF-16 string, whose first unit has been read already
    // when `first` is given.
    bool String(std::string* out, const WORD* first = nullptr) {
        size_t start = first ? pos - 2 : pos;
        size_t units = 0;
        WORD unit = first ? *first : 0;
        if (!first && !Word(&unit))
            return false;
        while (unit != 0) {
            ++units;
            if (!Word(&unit))
                return false;
        }
        *out = Utf16ToCp1252(data + start, units);
        return true;
    }
    bool Name(TemplateName* out) {
        WORD first;
        if (!Word(&first))
            return false;
        *out = TemplateName{};
        if (first == 0xFFFF) {
            out->isOrdinal = true;
            return Word(&out->ordinal);
        }
        if (first == 0)
            return true;
        return String(&out->text, &first);
    }
    bool Bytes(size_t count, std::vector<uint8_t>* out) {
        if (size - pos < count)
            return false;
        out->assign(data + pos, data + pos + count);
        pos += count;
        return true;
    }
    bool AlignTo4() {
        size_t aligned = (pos + 3) & ~size_t(3);
        if (aligned > size) {
            // The last item may end the resource without padding.
            pos = size;
            return true;
        }
        pos = aligned;
        return true;
    }

  private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

bool ReadItem(Reader& r, bool extended, DialogItem* item) {
    if (!r.AlignTo4())
        return false;
    if (extended) {
        DWORD help, id;
        if (!r.Dword(&help) || !r.Dword(&item->exStyle) || !r.Dword(&item->style))
            return false;
        if (!r.Short(&item->x) || !r.Short(&item->y) || !r.Short(&item->cx) ||
            !r.Short(&item->cy) || !r.Dword(&id))
            return false;
        item->id = WORD(id);
    } else {
        if (!r.Dword(&item->style) || !r.Dword(&item->exStyle) || !r.Short(&item->x) ||
            !r.Short(&item->y) || !r.Short(&item->cx) || !r.Short(&item->cy) || !r.Word(&item->id))
            return false;
    }
    if (!r.Name(&item->cls) || !r.Name(&item->text))
        return false;
    if (item->cls.Empty())
        return false;
    if (item->cls.isOrdinal) {
        const char* name = PredefinedClassName(item->cls.ordinal);
        if (!name)
            return false;
        item->cls = TemplateName{name, 0, false};
    }
    WORD extra;
    if (!r.Word(&extra))
        return false;
    return r.Bytes(extra, &item->creationData);
}

} // namespace

const char* PredefinedClassName(WORD ordinal) {
    static const char* const names[] = {"BUTTON",  "EDIT",      "STATIC",
                                        "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    if (ordinal < 0x80 || ordinal > 0x85)
        return nullptr;
    return names[ordinal - 0x80];
}

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
    if (!data || !out)
        return false;
    *out = DialogTemplate{};
    Reader r(data, size);
    WORD version, signature;
    if (!r.Word(&version) || !r.Word(&signature))
        return false;
    bool extended = version == 1 && signature == 0xFFFF;
    if (extended) {
        DWORD help;
        if (!r.Dword(&help) || !r.Dword(&out->exStyle) || !r.Dword(&out->style))
            return false;
    } else {
        out->style = DWORD(version) | (DWORD(signature) << 16);
        if (!r.Dword(&out->exStyle))
            return false;
    }
    WORD count;
    if (!r.Word(&count) || !r.Short(&out->x) || !r.Short(&out->y) || !r.Short(&out->cx) ||
        !r.Short(&out->cy))
        return false;
    if (!r.Name(&out->menu) || !r.Name(&out->cls) || !r.String(&out->caption))
        return false;
    if (out->style & DS_SETFONT) {
        WORD points;
        if (!r.Word(&points))
            return false;
        out->pointSize = points;
        if (extended) {
            WORD weight;
            uint8_t italic, charset;
            if (!r.Word(&weight) || !r.Byte(&italic) || !r.Byte(&charset))
                return false;
            out->weight = weight;
            out->italic = italic != 0;
        }
        if (!r.String(&out->faceName))
            return false;
    }
    out->items.resize(count);
    for (DialogItem& item : out->items)
        if (!ReadItem(r, extended, &item))
            return false;
    return true;
}

} // namespace win16
