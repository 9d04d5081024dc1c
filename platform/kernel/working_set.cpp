// Dropping the start-up pages of the loaded objects' read-only segments.
#include "working_set.h"

#include "pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

namespace win16 {

namespace {

// A segment whose pages the loader wrote (text relocations) holds private
// copies that no file page replaces.
bool HasTextRelocations(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC)
            continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + ph.p_vaddr);
             d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

int TrimObject(dl_phdr_info* info, size_t, void*) {
    // The kernel's vDSO is no file mapping.
    if (info->dlpi_name && std::strstr(info->dlpi_name, "linux-vdso"))
        return 0;
    if (HasTextRelocations(*info))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W))
            continue;
        // Whole pages only: a page shared with a writable neighbour stays.
        ReleaseFilePages(reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr), ph.p_filesz);
    }
    return 0;
}

bool Traced() {
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    char text[2048];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return true;
    text[n] = '\0';
    const char* tracer = std::strstr(text, "TracerPid:");
    return !tracer || std::strtol(tracer + 10, nullptr, 10) != 0;
}

} // namespace

void TrimStartupPages(TrimPoint point) {
    static bool asked = false;
    static bool large = false;
    if (point == TrimPoint::FirstMessage) {
        if (asked)
            return;
        asked = true;
    } else {
        // A large bitmap of the start-up itself comes before the first trim.
        if (!asked || large)
            return;
        large = true;
    }
    if (Traced())
        return;
    dl_iterate_phdr(TrimObject, nullptr);
    // What start-up freed on the heap goes back too.
    malloc_trim(0);
}

} // namespace win16
