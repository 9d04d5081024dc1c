// The .res reader on this binary's own compiled script: damaged copies are
// refused (by the reader and by the build-time checker), and the texts
// windres converted from code page 1252 arrive as the right UTF-16.
#include "kernel/res_format.h"
#include "kernel/resources.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadRes() {
    std::ifstream in(WIN16_TEST_RES, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

bool Accepted(const std::vector<uint8_t>& bytes) {
    std::vector<win16::ResEntry> entries;
    std::string error;
    return win16::ParseResFile(bytes.data(), bytes.size(), &entries, &error) &&
           win16::CheckResContents(entries, &error);
}

TEST(ResFormat, DamagedFilesAreRefused) {
    std::vector<uint8_t> good = ReadRes();
    ASSERT_GT(good.size(), 64u);
    ASSERT_TRUE(Accepted(good));
    struct Damage {
        const char* what;
        size_t offset;
        uint8_t value;
    } damages[] = {
        {"not 32-bit", 4, 0x10},         // header size of the empty first entry
        {"data past the end", 32, 0xFF}, // DataSize of the first real entry
        {"header size", 36, 0x02},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        bad[d.offset] = d.value;
        EXPECT_FALSE(Accepted(bad)) << d.what;
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    EXPECT_FALSE(Accepted(cut));
    EXPECT_FALSE(Accepted({}));
}

// A .res image of the empty first entry and one bitmap resource.
std::vector<uint8_t> BitmapRes(const std::vector<uint8_t>& dib) {
    std::vector<uint8_t> res(32, 0);
    res[4] = 32;                                // HeaderSize
    res[8] = res[9] = res[12] = res[13] = 0xFF; // TYPE 0, NAME 0 as ordinals
    std::vector<uint8_t> entry(32, 0);
    uint32_t n = uint32_t(dib.size());
    for (int i = 0; i < 4; ++i)
        entry[size_t(i)] = uint8_t(n >> (8 * i)); // DataSize
    entry[4] = 32;
    entry[8] = entry[9] = entry[12] = entry[13] = 0xFF;
    entry[10] = 2; // RT_BITMAP
    entry[14] = 1; // id 1
    res.insert(res.end(), entry.begin(), entry.end());
    res.insert(res.end(), dib.begin(), dib.end());
    res.resize((res.size() + 3) / 4 * 4, 0);
    return res;
}

// A packed DIB: the header's fields, then `rest` bytes of table and pixels.
std::vector<uint8_t> Dib(uint32_t headerSize, int32_t width, int32_t height, uint16_t bits,
                         uint32_t clrUsed, size_t rest) {
    std::vector<uint8_t> d(headerSize + rest, 0);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            d[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put(0, headerSize, 4);
    put(4, uint32_t(width), 4);
    put(8, uint32_t(height), 4);
    put(12, 1, 2);
    put(14, bits, 2);
    put(32, clrUsed, 4);
    return d;
}

// Bitmaps whose header promises more than they hold are refused: the loader
// would read (and swap the bytes of) a colour table or rows past the end.
TEST(ResFormat, BitmapsThatPromiseMoreThanTheyHoldAreRefused) {
    const struct {
        const char* what;
        std::vector<uint8_t> dib;
        bool accepted;
    } cases[] = {
        {"4-bit 4 x 4, full table", Dib(40, 4, 4, 4, 0, 64 + 16), true},
        {"8-bit top-down, six colours, 108-byte header", Dib(108, 3, -2, 8, 6, 24 + 8), true},
        {"24-bit without a table", Dib(40, 2, 2, 24, 0, 16), true},
        {"4-bit with two of its sixteen colours", Dib(40, 4, 4, 4, 0, 8 + 16), false},
        {"a billion colours", Dib(40, 1, 1, 8, 0x40000000, 1024 + 4), false},
        {"300 colours at 24 bits", Dib(40, 1, 1, 24, 300, 1200 + 4), false},
        {"17 colours at 4 bits", Dib(40, 1, 1, 4, 17, 68 + 4), false},
        {"rows past the end", Dib(40, 100, 100, 8, 2, 8 + 10), false},
        {"rows of a tall bitmap past the end", Dib(40, 1, 32767, 1, 0, 8 + 4), false},
        {"zero width", Dib(40, 0, 4, 8, 1, 4), false},
        {"table past the end of a compressed one", Dib(40, 4, 4, 16, 200, 16), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accepted(BitmapRes(c.dib)), c.accepted) << c.what;
}

TEST(ResFormat, TheCheckerFailsTheBuildOnADamagedFile) {
    std::vector<uint8_t> bad = ReadRes();
    bad.resize(bad.size() / 2 + 1);
    std::string in = testing::TempDir() + "damaged.res.new";
    std::string out = testing::TempDir() + "damaged.res";
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
    std::string command = std::string(WIN16_RESCHECK) + " " + in + " " + out + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::ifstream(in).good()); // removed, so the next build tries again
    EXPECT_FALSE(std::ifstream(out).good());
}

TEST(ResFormat, DialogCaptionKeepsItsUmlauts) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(win16::FindResourceBytes(nullptr, RT_DIALOG, "config", &data, &size));
    // DIALOG template: style, extended style, count, x, y, cx, cy (18 bytes),
    // then no menu (0000), the default class (0000) and the caption.
    ASSERT_GE(size, 34u);
    const uint16_t caption[] = {'G', 'r', 0xF6, 0xDF, 'e', 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(uint16_t(data[22 + 2 * i] | data[23 + 2 * i] << 8), caption[i]) << i;
}

} // namespace
