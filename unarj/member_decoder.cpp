// The three decoders. Both LZ77 variants write back references in 8-byte
// steps when the distance allows it; every distance is checked against the
// bytes decoded so far, every match length against the bytes still due.
//
// Methods 1-3, per block:      Method 4, per item:
//   16 bits   items in block     unary 0-7 ones, then that many bits: n
//   code-length code (5 bits)      n = 0: literal, 8 bits
//   literal/length code (9 bits)   n > 0: match of n + 2 bytes, then
//   offset code (5 bits)           unary 0-4 ones (k), 9 + k bits: distance
//   items: symbol < 256 literal,   - 1 - 512 * (2^k - 1)
//   else match of symbol - 253 bytes at the offset that follows
#include "member_decoder.h"

#include "crc32.h"

#include <cstring>

namespace unarj {

namespace {

constexpr int kThreshold = 3;        // shortest match
constexpr int kLiteralSymbols = 510; // 256 literals + lengths 3..256
constexpr int kLiteralCountBits = 9;
constexpr int kOffsetSymbols = 17;
constexpr int kOffsetCountBits = 5;
constexpr int kLengthCodeSymbols = 19;
constexpr int kLengthCodeCountBits = 5;

// Copies a back reference; `dist` is at most the bytes before `dst`.
inline void CopyMatch(uint8_t* dst, uint32_t dist, uint32_t len) {
    const uint8_t* src = dst - dist;
    if (dist >= 8) {
        for (uint32_t i = 0; i < len; i += 8)
            std::memcpy(dst + i, src + i, 8);
    } else if (dist == 1) {
        std::memset(dst, *src, len);
    } else {
        for (uint32_t i = 0; i < len; ++i)
            dst[i] = src[i];
    }
}

// Hands a full run to the sink. Zero bits past the end still decode to
// bytes, so a member whose header promises far more than its data holds is
// stopped here, within one run, instead of filling the disk.
inline bool FlushIfFull(const BitReader& in, OutputWindow& out, DecodeStatus* status) {
    if (out.Pos() < OutputWindow::kHistory + OutputWindow::kRun)
        return true;
    if (in.Failed()) {
        *status = DecodeStatus::Damaged;
        return false;
    }
    if (!out.Flush()) {
        *status = DecodeStatus::WriteFailed;
        return false;
    }
    return true;
}

// A table's count of code lengths. A count of 0 means one symbol, sent in
// full, with a code of no bits; the table is then built here.
template <typename Table>
bool ReadCount(BitReader& in, int countBits, int symbols, Table& table, int* count) {
    *count = int(in.Get(countBits));
    if (*count == 0) {
        int single = int(in.Get(countBits));
        if (single >= symbols)
            return false;
        table.BuildSingle(single);
        return true;
    }
    return *count <= symbols;
}

} // namespace

DecodeStatus MemberDecoder::Decode(ByteSource& source, const MemberData& member, ByteSink& sink,
                                   ProgressListener* progress) {
    OutputWindow out(window, sink, member.originalSize, progress);
    DecodeStatus status;
    switch (member.method) {
    case 0:
        status = Stored(source, member, out);
        break;
    case 1:
    case 2:
    case 3:
    case 4: {
        BitReader in(source, member.packedSize);
        status = member.method == 4 ? Fixed(in, member.originalSize, out)
                                    : Huffman(in, member.originalSize, out);
        if (status == DecodeStatus::Ok && in.Failed())
            status = DecodeStatus::Damaged;
        break;
    }
    default:
        return DecodeStatus::Unsupported;
    }
    if (status != DecodeStatus::Ok)
        return status;
    if (!out.Flush())
        return DecodeStatus::WriteFailed;
    if (member.originalSize == 0 && progress)
        progress->Progress(0);
    return Crc32Final(out.Crc()) == member.crc ? DecodeStatus::Ok : DecodeStatus::CrcMismatch;
}

DecodeStatus MemberDecoder::Stored(ByteSource& source, const MemberData& member,
                                   OutputWindow& out) {
    if (member.packedSize != member.originalSize)
        return DecodeStatus::Damaged;
    uint32_t left = member.packedSize;
    while (left > 0) {
        if (!out.MakeRoom())
            return DecodeStatus::WriteFailed;
        size_t room = OutputWindow::kHistory + OutputWindow::kRun - out.Pos();
        long want = long(left < room ? left : room);
        long got = source.Read(out.Buffer() + out.Pos(), want);
        if (got <= 0)
            return DecodeStatus::Damaged;
        out.Pos() += size_t(got);
        left -= uint32_t(got);
    }
    return DecodeStatus::Ok;
}

// The code-length code and the offset code: a count, then per symbol a
// length in 3 bits, where 7 continues in unary (7 + the number of further
// ones). After the third symbol of the code-length code a 2-bit count of
// zero lengths follows.
bool MemberDecoder::ReadLengthCodeLengths(BitReader& in, SmallTable& table, int symbols,
                                          int countBits, int special) {
    int n = 0;
    if (!ReadCount(in, countBits, symbols, table, &n))
        return false;
    if (n == 0)
        return true;
    int i = 0;
    while (i < n) {
        in.Fill();
        int len = int(in.Peek(3));
        in.Skip(3);
        if (len == 7) {
            // Up to 16 in all; a longer run of ones is damage.
            int more = __builtin_clzll(~in.Window() | (1ull << 53));
            if (more > 9)
                return false;
            in.Skip(more + 1);
            len += more;
        }
        lengths[i++] = uint8_t(len);
        if (i == special) {
            // The packer counts these zeros without regard to the count, so
            // they may run past it (but never past the table).
            int zeros = int(in.Get(2));
            if (i + zeros > symbols)
                return false;
            while (zeros-- > 0)
                lengths[i++] = 0;
        }
    }
    while (i < symbols)
        lengths[i++] = 0;
    return table.Build(lengths, symbols);
}

// The literal/length code's lengths, sent through the code-length code:
// symbols 0, 1 and 2 are runs of 1, 3-18 (4 bits) and 20-531 (9 bits) zero
// lengths; symbol s > 2 is the length s - 2.
bool MemberDecoder::ReadLiteralLengths(BitReader& in) {
    int n = 0;
    if (!ReadCount(in, kLiteralCountBits, kLiteralSymbols, literals, &n))
        return false;
    if (n == 0)
        return true;
    int i = 0;
    while (i < n) {
        in.Fill();
        int c = lengthCodes.Decode(in);
        if (c <= 2) {
            int zeros = c == 0 ? 1 : c == 1 ? int(in.Get(4)) + 3 : int(in.Get(9)) + 20;
            if (i + zeros > kLiteralSymbols)
                return false;
            while (zeros-- > 0)
                lengths[i++] = 0;
        } else {
            lengths[i++] = uint8_t(c - 2);
        }
    }
    while (i < kLiteralSymbols)
        lengths[i++] = 0;
    return literals.Build(lengths, kLiteralSymbols);
}

namespace {

// The state of one decoding loop. The loops below keep it in a local copy
// and write bytes through a restrict pointer, so that the compiler need not
// reload the bit reader after every byte stored.
struct LoopState {
    size_t pos;         // in the window
    uint32_t remaining; // bytes still due
    uint32_t produced;  // bytes decoded so far

    void Literal(uint8_t* __restrict buf, uint32_t byte) {
        buf[pos++] = uint8_t(byte);
        --remaining;
        ++produced;
    }
    // false when the distance reaches before the first byte or the length
    // past the last.
    bool Match(uint8_t* __restrict buf, uint32_t dist, uint32_t len) {
        if (dist > produced || len > remaining)
            return false;
        CopyMatch(buf + pos, dist, len);
        pos += len;
        remaining -= len;
        produced += len;
        return true;
    }
};

// Items of methods 1-3 until the run is full, the block or the member
// ends; false on a bad distance or length.
bool HuffmanItems(BitReader& in, const LiteralTable& literals, const SmallTable& offsets,
                  uint8_t* __restrict buf, size_t limit, LoopState& state, uint32_t& blockLeft) {
    LoopState s = state;
    uint32_t left = blockLeft;
    bool ok = true;
    while (s.remaining > 0 && left > 0 && s.pos < limit) {
        // One refill covers the longest item: 16 + 16 + 15 bits.
        in.Fill();
        --left;
        int c = literals.Decode(in);
        if (c < 256) {
            s.Literal(buf, uint32_t(c));
            continue;
        }
        int p = offsets.Decode(in);
        uint32_t dist = uint32_t(p);
        if (p > 1) {
            dist = (1u << (p - 1)) + in.Peek(p - 1);
            in.Skip(p - 1);
        }
        if (!s.Match(buf, dist + 1, uint32_t(c - 256 + kThreshold))) {
            ok = false;
            break;
        }
    }
    state = s;
    blockLeft = left;
    return ok;
}

// Items of method 4 until the run is full or the member ends.
bool FixedItems(BitReader& in, uint8_t* __restrict buf, size_t limit, LoopState& state) {
    LoopState s = state;
    bool ok = true;
    while (s.remaining > 0 && s.pos < limit) {
        // One refill covers the longest item: 7 + 7 + 4 + 13 bits.
        in.Fill();
        int ones = __builtin_clzll(~in.Window() | (1ull << 56));
        in.Skip(ones < 7 ? ones + 1 : 7);
        uint32_t n = 0;
        if (ones > 0) {
            n = (1u << ones) - 1 + in.Peek(ones);
            in.Skip(ones);
        }
        if (n == 0) {
            s.Literal(buf, in.Peek(8));
            in.Skip(8);
            continue;
        }
        int k = __builtin_clzll(~in.Window() | (1ull << 59));
        in.Skip(k < 4 ? k + 1 : 4);
        int width = 9 + k;
        uint32_t dist = (((1u << k) - 1) << 9) + in.Peek(width) + 1;
        in.Skip(width);
        if (!s.Match(buf, dist, n + kThreshold - 1)) {
            ok = false;
            break;
        }
    }
    state = s;
    return ok;
}

} // namespace

DecodeStatus MemberDecoder::Huffman(BitReader& in, uint32_t size, OutputWindow& out) {
    constexpr size_t kLimit = OutputWindow::kHistory + OutputWindow::kRun;
    LoopState state{out.Pos(), size, 0};
    uint32_t blockLeft = 0;
    DecodeStatus status;
    while (state.remaining > 0) {
        if (blockLeft == 0) {
            // Block headers cost input, so a stream of empty blocks ends here.
            if (in.Failed())
                return DecodeStatus::Damaged;
            blockLeft = in.Get(16);
            if (!ReadLengthCodeLengths(in, lengthCodes, kLengthCodeSymbols, kLengthCodeCountBits,
                                       3) ||
                !ReadLiteralLengths(in) ||
                !ReadLengthCodeLengths(in, offsets, kOffsetSymbols, kOffsetCountBits, -1))
                return DecodeStatus::Damaged;
            continue;
        }
        out.Pos() = state.pos;
        if (!FlushIfFull(in, out, &status))
            return status;
        state.pos = out.Pos();
        if (!HuffmanItems(in, literals, offsets, out.Buffer(), kLimit, state, blockLeft))
            return DecodeStatus::Damaged;
    }
    out.Pos() = state.pos;
    return DecodeStatus::Ok;
}

DecodeStatus MemberDecoder::Fixed(BitReader& in, uint32_t size, OutputWindow& out) {
    constexpr size_t kLimit = OutputWindow::kHistory + OutputWindow::kRun;
    LoopState state{out.Pos(), size, 0};
    DecodeStatus status;
    while (state.remaining > 0) {
        out.Pos() = state.pos;
        if (!FlushIfFull(in, out, &status))
            return status;
        state.pos = out.Pos();
        if (!FixedItems(in, out.Buffer(), kLimit, state))
            return DecodeStatus::Damaged;
    }
    out.Pos() = state.pos;
    return DecodeStatus::Ok;
}

} // namespace unarj
