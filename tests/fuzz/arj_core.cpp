// libFuzzer target over the decoding core: main header search, member
// headers, name rules and every decoder, with the output counted and
// checked against the header's size. Runs without the layer, so it reaches
// many inputs a second.
#include "archive_header.h"
#include "member_decoder.h"
#include "name_text.h"
#include "target_path.h"

#include <cstdlib>
#include <cstring>
#include <new>

using namespace unarj;

namespace {

class CountingSink final : public ByteSink {
  public:
    bool Write(const uint8_t* data, size_t size) override {
        // Touch every byte, so that reads outside the window are seen.
        for (size_t i = 0; i < size; ++i)
            sum += data[i];
        written += size;
        return true;
    }
    uint64_t written = 0;
    unsigned sum = 0;
};

MemberDecoder* decoder = new (std::nothrow) MemberDecoder;
ArchiveHeader* header = new (std::nothrow) ArchiveHeader;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemorySource source(data, size);
    if (ReadMainHeader(source, header) != HeaderStatus::Ok)
        return 0;
    for (int members = 0; members < 1000; ++members) {
        if (ReadMemberHeader(source, header) != HeaderStatus::Ok)
            break;
        char ansi[sizeof header->name];
        char target[260];
        UnixNameToAnsi(header->name, ansi);
        MakeTargetPath(ansi, PathMode::WithFolders, target, sizeof target);
        MakeTargetPath(ansi, PathMode::NameOnly, target, sizeof target);
        CountingSink sink;
        MemberData member{header->method, header->packedSize, header->originalSize, header->crc};
        DecodeStatus status = decoder->Decode(source, member, sink, nullptr);
        if (status == DecodeStatus::Ok && sink.written != header->originalSize)
            std::abort();
        // As the extraction does: damage ends the walk, and the next header
        // lies after the packed data, never before it.
        uint64_t next = uint64_t(header->dataOffset) + header->packedSize;
        if (status == DecodeStatus::Damaged || next > 0xFFFFFFFFu || !source.Seek(uint32_t(next)))
            break;
    }
    return 0;
}
