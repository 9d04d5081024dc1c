// What a screenshot of the saver shows: the pieces that stand out from the
// background (the smileys on black), and the colours used.
#pragma once

#include "png_pixels.h"

#include <cstdint>
#include <set>
#include <vector>

namespace savertest {

struct Box {
    int left, top, right, bottom; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// The bounding boxes of the 8-connected areas of pixels other than
// `background`, largest first.
std::vector<Box> Pieces(const testsupport::Picture& picture, std::uint32_t background);
std::set<std::uint32_t> Colours(const testsupport::Picture& picture);

} // namespace savertest
