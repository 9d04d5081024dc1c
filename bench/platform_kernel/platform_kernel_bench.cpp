// Speed of the kernel services the programs call in loops: reading and
// writing a profile entry of a 200-line WIN.INI, resolving a DOS path of
// mixed case, writing a file in 4 KB pieces (as the ARJ library does) and
// LoadString.
#include "bench_host.h"
#include "kernel/drives.h"
#include "settings/settings.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string root;

void MakeBigIni() {
    std::ofstream out(root + "/drive_c/WINDOWS/BIG.INI", std::ios::binary);
    for (int s = 0; s < 20; ++s) {
        out << "[Section" << s << "]\r\n";
        for (int k = 0; k < 10; ++k)
            out << "Key" << k << "=Value number " << k << "\r\n";
    }
}

void ReadProfileEntry(benchmark::State& state) {
    char buffer[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetPrivateProfileString("section19", "KEY9", "", buffer, 256, "BIG.INI"));
}
BENCHMARK(ReadProfileEntry);

void WriteProfileEntry(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("Section10", "Key5", (i++ & 1) ? "a" : "b", "BIG.INI");
}
BENCHMARK(WriteProfileEntry);

// A section of `lines` lines, for the time a lookup takes as a profile
// grows; the peer is reading the same file's bytes, which any lookup must.
std::string MakeLongIni(int lines) {
    std::string name = "LONG" + std::to_string(lines) + ".INI";
    std::ofstream out(root + "/drive_c/WINDOWS/" + name, std::ios::binary);
    out << "[big]\r\n";
    for (int i = 0; i < lines; ++i)
        out << "key" << i << "=value " << i << "\r\n";
    return name;
}

void ReadMissingKeyOfLongSection(benchmark::State& state) {
    std::string name = MakeLongIni(int(state.range(0)));
    char buffer[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetPrivateProfileString("big", "missing", "", buffer, 256, name.c_str()));
}
BENCHMARK(ReadMissingKeyOfLongSection)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

void WriteKeyOfLongSection(benchmark::State& state) {
    std::string name = MakeLongIni(int(state.range(0)));
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("big", "new", (i++ & 1) ? "a" : "b", name.c_str());
}
BENCHMARK(WriteKeyOfLongSection)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

void ReadBytesOfLongSection(benchmark::State& state) {
    std::string name = MakeLongIni(int(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(root + "/drive_c/WINDOWS/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadBytesOfLongSection)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

void ResolvePath(benchmark::State& state) {
    std::filesystem::create_directories(root + "/drive_c/Program Files/Tarvelin/Data");
    win16::HostPath p;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            win16::ResolveDosPath("C:\\PROGRAM FILES\\TARVELIN\\DATA\\X.BIN", &p));
}
BENCHMARK(ResolvePath);

void WriteFileInPieces(benchmark::State& state) {
    std::string piece(4096, 'x');
    for (auto _ : state) {
        HFILE f = _lcreat("C:\\OUT.BIN", 0);
        for (int i = 0; i < 256; ++i)
            _lwrite(f, piece.data(), UINT(piece.size()));
        _lclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 256 * 4096);
}
BENCHMARK(WriteFileInPieces);

void LoadStringOne(benchmark::State& state) {
    char buffer[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadString(nullptr, 1, buffer, sizeof buffer));
}
BENCHMARK(LoadStringOne);

} // namespace

int main(int argc, char** argv) {
    setenv("WIN16_DISPLAY", "headless", 1);
    bench::BenchHost host;
    if (!host.Start("win16-bench"))
        return 2;
    root = host.Root();
    MakeBigIni();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    host.Stop();
    return 0;
}
