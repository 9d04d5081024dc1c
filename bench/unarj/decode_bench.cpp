// The decoders alone: one 8 MB member of mixed text and machine code,
// packed by arj at each method, decoded from memory into a sink that drops
// the bytes. Shows how much of an extraction's time is decoding.
#include "archive_header.h"
#include "files.h"
#include "member_decoder.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace unarj;

namespace {

class DropSink final : public ByteSink {
  public:
    bool Write(const uint8_t*, size_t) override { return true; }
};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::string bytes = testsupport::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Half text, half the bytes of a system library.
std::vector<uint8_t> Contents() {
    std::vector<uint8_t> out;
    static const char* const words[] = {"der ",     "Bildschirm", "Schoner ",
                                        "Windows ", "\r\n",       "Installation ",
                                        "Datei ",   "1995 ",      "Smiley "};
    uint32_t s = 1;
    while (out.size() < 4u << 20) {
        s = s * 1664525u + 1013904223u;
        for (const char* w = words[(s >> 16) % 9]; *w; ++w)
            out.push_back(uint8_t(*w));
    }
    std::vector<uint8_t> lib = ReadAll("/usr/bin/arj");
    while (out.size() < 8u << 20 && !lib.empty())
        out.insert(out.end(), lib.begin(), lib.end());
    out.resize(8u << 20);
    return out;
}

void Decode(benchmark::State& state) {
    int method = int(state.range(0));
    testsupport::TempFolder temp("unarj-bench");
    const std::string& folder = temp.Path();
    std::vector<uint8_t> data = Contents();
    std::ofstream(std::string(folder) + "/data.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    std::string command = std::string("cd ") + folder + " && " ARJ_PROGRAM " a -m" +
                          std::to_string(method) + " d.arj data.bin >/dev/null";
    std::vector<uint8_t> archive;
    if (std::system(command.c_str()) == 0)
        archive = ReadAll(std::string(folder) + "/d.arj");

    auto header = std::make_unique<ArchiveHeader>();
    auto decoder = std::make_unique<MemberDecoder>();
    MemorySource source(archive.data(), archive.size());
    if (ReadMainHeader(source, header.get()) != HeaderStatus::Ok ||
        ReadMemberHeader(source, header.get()) != HeaderStatus::Ok) {
        state.SkipWithError("arj gave no archive");
        return;
    }
    MemberData member{header->method, header->packedSize, header->originalSize, header->crc};
    DropSink sink;
    for (auto _ : state) {
        source.Seek(header->dataOffset);
        if (decoder->Decode(source, member, sink, nullptr) != DecodeStatus::Ok)
            state.SkipWithError("decoding failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

} // namespace

BENCHMARK(Decode)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
