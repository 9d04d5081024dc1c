// Decoding table for one canonical prefix code of methods 1 to 3, built
// from the code lengths that each block sends (shorter codes first, equal
// lengths in symbol order). Codes of up to PrimaryBits resolve in one
// lookup, longer ones (up to 16 bits) through a second-level table. The
// literal code takes 12 bits at once; the small offset and code-length codes
// take 8, so that building them for each block stays cheap.
#pragma once

#include "bit_reader.h"

#include <cstdint>

namespace unarj {

template <int PrimaryBits, int MaxSymbols> class HuffmanTable {
  public:
    static constexpr int kMaxSymbols = MaxSymbols;
    static constexpr int kMaxLength = 16;

    // Builds the table for `count` symbols with the given lengths (0 = not
    // used); false when they do not form a complete prefix code.
    bool Build(const uint8_t* lengths, int count);
    // A code of one symbol that takes no bits at all, as blocks send it when
    // only one symbol occurs.
    void BuildSingle(int symbol);

    // Decodes one symbol; the reader must hold at least 16 valid bits.
    int Decode(BitReader& in) const {
        uint32_t entry = primary[in.Peek(kPrimaryBits)];
        if (entry & kLink)
            entry = secondary[(entry & 0xFFFF) + (in.Peek(kMaxLength) & kSecondaryMask)];
        in.Skip(int(entry >> 16));
        return int(entry & 0xFFFF);
    }

  private:
    static constexpr int kPrimaryBits = PrimaryBits;
    static constexpr uint32_t kLink = 0x80000000u;
    // Each prefix of a long code gets a table of the remaining bits; there
    // are fewer such prefixes than symbols.
    static constexpr int kSecondaryBits = kMaxLength - kPrimaryBits;
    static constexpr uint32_t kSecondaryMask = (1u << kSecondaryBits) - 1;
    static constexpr int kSecondarySize = kMaxSymbols << kSecondaryBits;

    uint32_t primary[1 << kPrimaryBits];
    uint32_t secondary[kSecondarySize];
};

using LiteralTable = HuffmanTable<12, 510>;
using SmallTable = HuffmanTable<8, 19>;

} // namespace unarj
