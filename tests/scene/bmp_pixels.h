// Reads the committed 16-colour pictures (uncompressed 4-bit BMP files) into
// RGB pixels, to compare what the saver shows with what it was given.
#pragma once

#include "png_pixels.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace savertest {

inline bool ReadBmp4(const std::string& path, testsupport::Picture* picture) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 |
                             std::uint32_t(d[at + 3]) << 24);
    };
    if (d.size() < 118 || d[0] != 'B' || d[1] != 'M' || d[28] != 4 || u32(30) != 0)
        return false;
    const std::uint32_t bits = u32(10), header = u32(14);
    const int w = int(u32(18)), h = int(u32(22));
    const std::size_t stride = (std::size_t(w) * 4 + 31) / 32 * 4;
    if (d.size() < bits + stride * std::size_t(h))
        return false;
    picture->width = w;
    picture->height = h;
    picture->rgb.assign(std::size_t(w) * std::size_t(h) * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t byte = d[bits + stride * std::size_t(h - 1 - y) + std::size_t(x / 2)];
            int index = x % 2 ? byte & 15 : byte >> 4;
            const std::uint8_t* quad = &d[14 + header + std::size_t(index) * 4]; // B G R 0
            std::uint8_t* p = &picture->rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            p[0] = quad[2];
            p[1] = quad[1];
            p[2] = quad[0];
        }
    return true;
}

} // namespace savertest
