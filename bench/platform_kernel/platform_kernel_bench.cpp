// Speed of the kernel services the programs call in loops: reading and
// writing a profile entry of a 200-line WIN.INI, resolving a DOS path of
// mixed case, writing a file in 4 KB pieces (as the ARJ library does) and
// LoadString.
#include "bench_host.h"
#include "settings/settings.h"
#include "kernel/drives.h"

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
        benchmark::DoNotOptimize(GetPrivateProfileString("section19", "KEY9", "", buffer, 256, "BIG.INI"));
}
BENCHMARK(ReadProfileEntry);

void WriteProfileEntry(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("Section10", "Key5", (i++ & 1) ? "a" : "b", "BIG.INI");
}
BENCHMARK(WriteProfileEntry);

void ResolvePath(benchmark::State& state) {
    std::filesystem::create_directories(root + "/drive_c/Program Files/Tarvelin/Data");
    win16::HostPath p;
    for (auto _ : state)
        benchmark::DoNotOptimize(win16::ResolveDosPath("C:\\PROGRAM FILES\\TARVELIN\\DATA\\X.BIN", &p));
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
