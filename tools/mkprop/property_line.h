// Reads one line of the readable property table. A line is
//
//   <id> "<name>" <scaleX> <scaleY> <pictureId> <x> <y> <z> <flags>
//
// with '#' starting a comment outside the quotes. Numbers are decimal or 0x
// hex; flags may also be PF_ names joined by '|'. The name is UTF-8 in the
// table and code page 1252 in the record, the program's character set.
#pragma once

#include <string>
#include <string_view>

#include "record_bytes.h"

namespace mkprop {

enum class LineKind { Blank, Record, Bad };

struct LineResult {
    LineKind kind = LineKind::Blank;
    PropertyFields fields; // valid for LineKind::Record
    std::string error;     // why the line was refused, for LineKind::Bad
};

LineResult ParseLine(std::string_view line);

} // namespace mkprop
