// Unpacks one member's data: stored (method 0), LZ77 with Huffman tables
// sent per block (methods 1 to 3, which differ only in how hard the packer
// tried), and LZ77 with fixed prefix codes (method 4). Checks the CRC-32 of
// the result against the header.
#pragma once

#include "bit_reader.h"
#include "byte_sink.h"
#include "byte_source.h"
#include "huffman_table.h"
#include "output_window.h"

#include <cstdint>

namespace unarj {

enum class DecodeStatus {
    Ok,
    Damaged,     // the packed data cannot be decoded or ends too soon
    CrcMismatch, // decoded, but not to the bytes that were packed
    WriteFailed, // the sink refused bytes
    Unsupported, // a method this decoder does not know
};

struct MemberData {
    int method;
    uint32_t packedSize;
    uint32_t originalSize;
    uint32_t crc;
};

// Holds the buffers and tables of the decoders (about 500 KB); one is made
// per extraction with `new (std::nothrow)` and used for every member.
class MemberDecoder {
  public:
    // Reads `member.packedSize` bytes from the source's current position.
    DecodeStatus Decode(ByteSource& source, const MemberData& member, ByteSink& sink,
                        ProgressListener* progress);

  private:
    DecodeStatus Stored(ByteSource& source, const MemberData& member, OutputWindow& out);
    DecodeStatus Huffman(BitReader& in, uint32_t size, OutputWindow& out);
    DecodeStatus Fixed(BitReader& in, uint32_t size, OutputWindow& out);
    bool ReadLengthCodeLengths(BitReader& in, SmallTable& table, int symbols, int countBits,
                               int special);
    bool ReadLiteralLengths(BitReader& in);

    uint8_t window[OutputWindow::kSize];
    uint8_t lengths[LiteralTable::kMaxSymbols];
    LiteralTable literals;  // literals and match lengths
    SmallTable offsets;     // match offsets
    SmallTable lengthCodes; // code lengths of the literal table
};

} // namespace unarj
