// Letting go of the start-up pages loses nothing: every loaded object's
// read-only segments read the same afterwards, the relocated data the loader
// wrote (and the program's own) is still there, and calls across the objects
// still arrive.
#include "kernel/working_set.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <string>
#include <vector>

namespace {

// A checksum of each read-only segment's bytes from the file, in load order
// (all of them, the sanitizer's red zones between constants too).
__attribute__((no_sanitize_address)) int SumSegments(dl_phdr_info* info, size_t, void* out) {
    auto* sums = static_cast<std::vector<uint64_t>*>(out);
    if (info->dlpi_name && std::strstr(info->dlpi_name, "linux-vdso"))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W))
            continue;
        auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        uint64_t h = 1469598103934665603ull;
        for (size_t k = 0; k < ph.p_filesz; ++k)
            h = (h ^ p[k]) * 1099511628211ull;
        sums->push_back(h);
    }
    return 0;
}

std::vector<uint64_t> Sums() {
    std::vector<uint64_t> sums;
    dl_iterate_phdr(SumSegments, &sums);
    return sums;
}

int written = 17; // private data the trim must not touch

TEST(TrimStartupPages, LosesNoCodeOrData) {
    char before[64] = {};
    ASSERT_GT(LoadString(GetModuleHandle(nullptr), 1, before, sizeof before), 0);
    std::vector<uint64_t> sums = Sums();
    ASSERT_FALSE(sums.empty());
    written = std::atoi("42");
    win16::TrimStartupPages(win16::TrimPoint::LargeBitmap); // before the first: nothing
    win16::TrimStartupPages(win16::TrimPoint::FirstMessage);
    EXPECT_EQ(Sums(), sums);
    EXPECT_EQ(written, 42);
    char after[64] = {};
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 1, after, sizeof after),
              int(std::strlen(before)));
    EXPECT_STREQ(after, before);
    std::string grown(100000, 'x'); // the heap after its trim
    EXPECT_EQ(grown.size(), 100000u);
    win16::TrimStartupPages(win16::TrimPoint::LargeBitmap);
    EXPECT_EQ(Sums(), sums);
    EXPECT_EQ(written, 42);
}

} // namespace
