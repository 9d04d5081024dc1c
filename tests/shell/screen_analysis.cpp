// Screenshot analysis.
#include "screen_analysis.h"

#include <algorithm>

namespace savertest {

std::vector<Box> Pieces(const testsupport::Picture& p, std::uint32_t background) {
    std::vector<Box> boxes;
    std::vector<char> seen(std::size_t(p.width) * std::size_t(p.height), 0);
    std::vector<int> stack;
    for (int start = 0; start < p.width * p.height; ++start) {
        if (seen[std::size_t(start)] || p.At(start % p.width, start / p.width) == background)
            continue;
        Box box{p.width, p.height, 0, 0};
        stack.push_back(start);
        seen[std::size_t(start)] = 1;
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            int x = at % p.width, y = at / p.width;
            box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                      std::max(box.bottom, y + 1)};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height)
                        continue;
                    int n = ny * p.width + nx;
                    if (!seen[std::size_t(n)] && p.At(nx, ny) != background) {
                        seen[std::size_t(n)] = 1;
                        stack.push_back(n);
                    }
                }
        }
        boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.Width() > b.Width(); });
    return boxes;
}

std::set<std::uint32_t> Colours(const testsupport::Picture& p) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            colours.insert(p.At(x, y));
    return colours;
}

} // namespace savertest
