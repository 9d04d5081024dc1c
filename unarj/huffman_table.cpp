// Building the canonical decoding tables; Kraft's sum must be exactly one,
// so a damaged length list never leaves an entry undefined.
#include "huffman_table.h"

namespace unarj {

// Turns code lengths into the lookup arrays that Decode reads. Build counts the lengths, derives
// each length's first code, checks that the codes fill the code space, then enters the symbols in
// code order. BuildSingle serves a lone symbol instead. One of them must succeed before Decode
// runs.
template <int PrimaryBits, int MaxSymbols>
bool HuffmanTable<PrimaryBits, MaxSymbols>::Build(const uint8_t* lengths, int count) {
    if (count < 0 || count > kMaxSymbols)
        return false;
    int perLength[kMaxLength + 1] = {};
    for (int i = 0; i < count; ++i) {
        if (lengths[i] > kMaxLength)
            return false;
        ++perLength[lengths[i]];
    }
    uint32_t next[kMaxLength + 2];
    uint32_t code = 0;
    uint32_t space = 0;
    for (int len = 1; len <= kMaxLength; ++len) {
        next[len] = code;
        code = (code + uint32_t(perLength[len])) << 1;
        space += uint32_t(perLength[len]) << (kMaxLength - len);
    }
    // Lengths 1, 2, 2 give 32768 + 16384 + 16384 = 65536 and pass; a lone length 1 gives 32768 and
    // is refused.
    if (space != (1u << kMaxLength))
        return false;

    // Symbols in code order (by length, then by symbol), so that the long
    // codes sharing a 12-bit prefix come one after another.
    uint16_t order[kMaxSymbols];
    int offset[kMaxLength + 2] = {};
    for (int len = 1; len <= kMaxLength; ++len)
        offset[len + 1] = offset[len] + perLength[len];
    for (int symbol = 0; symbol < count; ++symbol)
        if (lengths[symbol] != 0)
            order[offset[lengths[symbol]]++] = uint16_t(symbol);
    int used = 0;
    for (int len = 1; len <= kMaxLength; ++len)
        used += perLength[len];

    int secondaryUsed = 0;
    int64_t lastPrefix = -1;
    for (int k = 0; k < used; ++k) {
        int symbol = order[k];
        int len = lengths[symbol];
        uint32_t c = next[len]++;
        uint32_t value = uint32_t(len) << 16 | uint32_t(symbol);
        if (len <= kPrimaryBits) {
            // A short code owns every index that starts with it: with 8 primary bits, code 5 of
            // length 3 fills entries 160 to 191.
            uint32_t first = c << (kPrimaryBits - len);
            uint32_t span = 1u << (kPrimaryBits - len);
            for (uint32_t i = 0; i < span; ++i)
                primary[first + i] = value;
            continue;
        }
        uint32_t prefix = c >> (len - kPrimaryBits);
        // Code order keeps equal prefixes adjacent, so comparing with the last one is enough; -1
        // matches none.
        if (int64_t(prefix) != lastPrefix) {
            if (secondaryUsed + (1 << kSecondaryBits) > kSecondarySize)
                return false;
            primary[prefix] = kLink | uint32_t(secondaryUsed);
            secondaryUsed += 1 << kSecondaryBits;
            lastPrefix = prefix;
        }
        uint32_t base = primary[prefix] & 0xFFFF;
        uint32_t tail = c & ((1u << (len - kPrimaryBits)) - 1);
        // With 12 primary bits, a 14-bit code with tail 3 fills entries 12 to 15 of its 16.
        uint32_t first = tail << (kMaxLength - len);
        uint32_t span = 1u << (kMaxLength - len);
        for (uint32_t i = 0; i < span; ++i)
            secondary[base + first + i] = value;
    }
    return true;
}

template <int PrimaryBits, int MaxSymbols>
void HuffmanTable<PrimaryBits, MaxSymbols>::BuildSingle(int symbol) {
    // The upper half stays 0, so Decode skips no bits and follows no link.
    for (uint32_t& e : primary)
        e = uint32_t(symbol);
}

// The template bodies are in this file, so another size needs its own line here to link.
template class HuffmanTable<12, 510>;
template class HuffmanTable<8, 19>;

} // namespace unarj
