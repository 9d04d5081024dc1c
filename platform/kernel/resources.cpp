// FindResource and its family, LoadString, LoadIcon and LoadCursor, on the
// .res image embedded in the program file.
#include "resources.h"

#include "codepage.h"
#include "memory_blocks.h"
#include "module.h"
#include "pages.h"

#include <cstring>
#include <new>

namespace win16 {
namespace {

uint16_t Word(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Whether a program's LPCSTR (an integer id, "#123" or a name) names `id`.
bool Matches(const ResId& id, LPCSTR wanted) {
    if (IS_INTRESOURCE(wanted))
        return id.isId && id.id == uint16_t(uintptr_t(wanted));
    if (wanted[0] == '#') {
        unsigned v = 0;
        const char* p = wanted + 1;
        if (!*p)
            return false;
        for (; *p; ++p) {
            if (*p < '0' || *p > '9' || v > 0xFFFF)
                return false;
            v = v * 10 + unsigned(*p - '0');
        }
        return id.isId && v <= 0xFFFF && id.id == v;
    }
    if (id.isId)
        return false;
    std::string text;
    for (char16_t c : id.text) {
        uint8_t le[2] = {uint8_t(c), uint8_t(c >> 8)};
        text += Utf16ToCp1252(le, 1);
    }
    return EqualNoCase1252(text, wanted);
}

int FindIndex(Module* m, LPCSTR type, LPCSTR name) {
    if (!m || !type || !name)
        return -1;
    for (size_t i = 0; i < m->resources.size(); ++i)
        if (Matches(m->resources[i].type, type) && Matches(m->resources[i].name, name))
            return int(i);
    return -1;
}

int FindId(Module* m, uint16_t type, uint16_t id) {
    return FindIndex(m, MAKEINTRESOURCE(type), MAKEINTRESOURCE(id));
}

struct ResourceRef {
    Module* module;
    size_t index;
};

const ResEntry* EntryOf(HINSTANCE instance, HRSRC resource) {
    auto* ref = HandleObject<ResourceRef>(resource, HandleKind::Resource);
    if (!ref || (instance && ModuleOf(instance) != ref->module))
        return nullptr;
    return &ref->module->resources[ref->index];
}

// System icons and cursors have no picture of their own: the parts that
// draw them know each by its id.
IconImage* StockImage(HandleKind kind, uint16_t id) {
    static IconImage icons[5];
    static IconImage cursors[16];
    if (kind == HandleKind::Icon && id >= 32512 && id <= 32516) {
        IconImage& i = icons[id - 32512];
        i.stockId = id;
        i.width = i.height = 32;
        return &i;
    }
    static const uint16_t cursorIds[] = {32512, 32513, 32514, 32515, 32516, 32640,
                                         32641, 32642, 32643, 32644, 32645};
    if (kind == HandleKind::Cursor)
        for (size_t k = 0; k < sizeof cursorIds / sizeof cursorIds[0]; ++k)
            if (cursorIds[k] == id) {
                IconImage& c = cursors[k];
                c.stockId = id;
                c.width = c.height = 32;
                return &c;
            }
    return nullptr;
}

uintptr_t StockHandle(HandleKind kind, uint16_t id) {
    static uintptr_t handles[2][40];
    IconImage* image = StockImage(kind, id);
    if (!image)
        return 0;
    size_t slot = id >= 32640 ? size_t(id - 32640 + 5) : size_t(id - 32512);
    uintptr_t& h = handles[kind == HandleKind::Icon ? 0 : 1][slot];
    if (!HandleGet(h, kind))
        h = HandleNew(kind, image);
    return h;
}

// Picks the image of an icon or cursor group that suits a 256-colour
// display best: 32 x 32 first, then 16 colours, then the most colours up to
// 256; the first entry when nothing fits.
uintptr_t LoadGroup(HINSTANCE instance, LPCSTR name, HandleKind kind) {
    Module* m = ModuleOf(instance);
    bool icon = kind == HandleKind::Icon;
    int group = FindIndex(m, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR, name);
    if (group < 0)
        return 0;
    if (uintptr_t h = m->iconHandles[size_t(group)]; HandleGet(h, kind))
        return h;
    const ResEntry& g = m->resources[size_t(group)];
    uint16_t count = g.size >= 6 ? Word(g.data + 4) : 0;
    int best = -1, bestScore = -1;
    for (uint16_t i = 0; i < count && 6u + 14u * (i + 1u) <= g.size; ++i) {
        const uint8_t* e = g.data + 6 + 14 * i;
        int width = icon ? (e[0] ? e[0] : 256) : Word(e);
        int bits = Word(e + 6);
        int score = (width == 32 ? 1000 : 0) + (bits == 4 ? 500 : 0) + (bits <= 8 ? bits : 0);
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best < 0)
        return 0;
    const uint8_t* e = g.data + 6 + 14 * best;
    int image = FindId(m, icon ? kRtIcon : kRtCursor, Word(e + 12));
    if (image < 0)
        return 0;
    const ResEntry& r = m->resources[size_t(image)];
    auto* info = new (std::nothrow) IconImage;
    if (!info)
        return 0;
    const uint8_t* data = r.data;
    size_t size = r.size;
    if (!icon && size >= 4) {
        info->hotX = Word(data);
        info->hotY = Word(data + 2);
        data += 4;
        size -= 4;
    }
    info->data = data;
    info->size = size;
    info->isPng = size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0;
    if (!info->isPng && size >= 40) {
        info->width =
            int(int32_t(data[4] | data[5] << 8 | data[6] << 16 | uint32_t(data[7]) << 24));
        info->height =
            int(int32_t(data[8] | data[9] << 8 | data[10] << 16 | uint32_t(data[11]) << 24)) / 2;
        info->bitCount = Word(data + 14);
    } else if (info->isPng && size >= 24) {
        info->width = data[18] << 8 | data[19];
        info->height = data[22] << 8 | data[23];
        info->bitCount = 32;
    }
    uintptr_t h = HandleNew(kind, info);
    if (!h) {
        delete info;
        return 0;
    }
    m->iconHandles[size_t(group)] = h;
    return h;
}

// LoadIcon and LoadCursor: a system picture for a null instance and an
// integer id, else the program's group of that name.
uintptr_t LoadPicture(HINSTANCE instance, LPCSTR name, HandleKind kind) {
    if (!name)
        return 0;
    if (!instance && IS_INTRESOURCE(name))
        return StockHandle(kind, uint16_t(uintptr_t(name)));
    return LoadGroup(instance, name, kind);
}

} // namespace

bool FindResourceBytes(HINSTANCE instance, LPCSTR type, LPCSTR name, const uint8_t** data,
                       size_t* size) {
    Module* m = ModuleOf(instance);
    int i = FindIndex(m, type, name);
    if (i < 0)
        return false;
    *data = m->resources[size_t(i)].data;
    *size = m->resources[size_t(i)].size;
    return true;
}

void ModuleReleaseResourceHandles(Module* m) {
    for (uintptr_t& h : m->resourceHandles) {
        delete static_cast<ResourceRef*>(HandleGet(h, HandleKind::Resource));
        HandleDelete(h);
        h = 0;
    }
    for (uintptr_t& h : m->iconHandles) {
        delete static_cast<IconImage*>(HandleGet(h, HandleKindOf(h)));
        HandleDelete(h);
        h = 0;
    }
}

const IconImage* IconImageOf(HICON icon) {
    return HandleObject<IconImage>(icon, HandleKind::Icon);
}
const IconImage* CursorImageOf(HCURSOR cursor) {
    return HandleObject<IconImage>(cursor, HandleKind::Cursor);
}

} // namespace win16

using namespace win16;

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    Module* m = ModuleOf(instance);
    int i = FindIndex(m, type, name);
    if (i < 0)
        return nullptr;
    uintptr_t& h = m->resourceHandles[size_t(i)];
    if (!HandleGet(h, HandleKind::Resource)) {
        auto* ref = new (std::nothrow) ResourceRef{m, size_t(i)};
        h = ref ? HandleNew(HandleKind::Resource, ref) : 0;
        if (!h)
            delete ref;
    }
    return HandleAs<HRSRC>(h);
}

HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource) {
    const ResEntry* e = EntryOf(instance, resource);
    if (!e)
        return nullptr;
    uintptr_t block =
        BlockNew(HandleKind::ResourceData, e->size, GMEM_MOVEABLE, Fill::Zero, e->data);
    // The program works on the copy: the image's pages, mapped around the
    // ones just read, are needed again only by the next load.
    if (Module* m = ModuleOf(instance))
        ReleaseFilePages(m->resourceImage, m->resourceImageSize);
    return HandleAs<HGLOBAL>(block);
}

void* WINAPI LockResource(HGLOBAL loaded) {
    MemoryBlock* b = BlockOf(loaded, HandleKind::ResourceData);
    if (!b)
        return nullptr;
    if (b->lockCount < 0xFFFF)
        b->lockCount++;
    return b->data;
}

BOOL WINAPI FreeResource(HGLOBAL loaded) {
    if (!BlockOf(loaded, HandleKind::ResourceData))
        return TRUE;
    return BlockFree(loaded) ? FALSE : TRUE;
}

DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource) {
    const ResEntry* e = EntryOf(instance, resource);
    return e ? e->size : 0;
}

int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    Module* m = ModuleOf(instance);
    int block = FindId(m, kRtString, uint16_t((id >> 4) + 1));
    if (block < 0)
        return 0;
    const ResEntry& e = m->resources[size_t(block)];
    const uint8_t* p = e.data;
    const uint8_t* end = e.data + e.size;
    for (unsigned i = 0; i < 16 && end - p >= 2; ++i) {
        size_t units = Word(p);
        p += 2;
        if (size_t(end - p) < units * 2)
            return 0;
        if (i == (id & 15)) {
            std::string text = Utf16ToCp1252(p, units);
            size_t n = text.size() < size_t(size - 1) ? text.size() : size_t(size - 1);
            std::memcpy(buffer, text.data(), n);
            buffer[n] = 0;
            return int(n);
        }
        p += units * 2;
    }
    return 0;
}

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
    return HandleAs<HICON>(LoadPicture(instance, name, HandleKind::Icon));
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
    return HandleAs<HCURSOR>(LoadPicture(instance, name, HandleKind::Cursor));
}
