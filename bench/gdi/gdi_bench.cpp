// BitBlt SRCCOPY, SRCAND, SRCPAINT and PatBlt between 8-bit memory bitmaps,
// on an 85 x 85 block (one smiley) and a 640 x 480 block (the whole
// screen), next to the same work done by SDL on 8-bit surfaces: SDL has no
// logical blits, so its SRCAND and SRCPAINT counterparts are the copying
// SDL_BlitSurface. The floor for each is the same bytes moved by a plain
// loop the compiler vectorises, row by row over the same 640-byte pitch:
// memcpy and a copying loop for SRCCOPY, AND and OR of the rows for SRCAND
// and SRCPAINT, memset for PatBlt, over the very bitmaps GDI works on. Each
// GDI figure is read as a ratio to its floor. A monochrome mask onto the
// 8-bit block (SRCAND) shows the expansion of one bit a pixel, next to the
// same block's 8-bit SRCAND and its floor.
//
// The argument is the block's width: 85 means 85 x 85, 640 means 640 x 480.
#include "bench_host.h"
#include "floor_loops.h"
#include "gdi/gdi_objects.h"
#include "indexed_surface.h"

#include <windows.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

int HeightFor(int width) {
    return width == 640 ? 480 : width;
}

// Two memory contexts with 8-bit bitmaps of 640 x 480 holding patterns.
// One pair serves every benchmark, and the floors work on its bits: GDI and
// its floor move the same bytes at the same addresses, so the alignment of
// the rows and the distance between source and destination (4K aliasing)
// are the same for both.
struct GdiPair {
    HDC src, dst;
    HBITMAP srcBitmap, dstBitmap;
    HGDIOBJ oldSrc, oldDst;
    GdiPair() {
        std::vector<uint8_t> bits(640 * 480);
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = uint8_t(i * 7);
        src = CreateCompatibleDC(nullptr);
        dst = CreateCompatibleDC(nullptr);
        srcBitmap = CreateBitmap(640, 480, 1, 8, bits.data());
        dstBitmap = CreateBitmap(640, 480, 1, 8, bits.data());
        oldSrc = SelectObject(src, srcBitmap);
        oldDst = SelectObject(dst, dstBitmap);
        SelectObject(dst, GetStockObject(GRAY_BRUSH));
    }
    ~GdiPair() {
        SelectObject(src, oldSrc);
        SelectObject(dst, oldDst);
        DeleteObject(srcBitmap);
        DeleteObject(dstBitmap);
        DeleteDC(src);
        DeleteDC(dst);
    }
};

std::unique_ptr<GdiPair> pair;
GdiPair& Pair() {
    if (!pair)
        pair = std::make_unique<GdiPair>();
    return *pair;
}
uint8_t* BitsOf(HBITMAP h) {
    return win16::BitmapOf(h)->bits;
}

void Gdi(benchmark::State& state, DWORD rop) {
    GdiPair& p = Pair();
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        BitBlt(p.dst, 0, 0, w, h, p.src, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

void BM_GdiSrcCopy(benchmark::State& s) {
    Gdi(s, SRCCOPY);
}
void BM_GdiSrcAnd(benchmark::State& s) {
    Gdi(s, SRCAND);
}
void BM_GdiSrcPaint(benchmark::State& s) {
    Gdi(s, SRCPAINT);
}

// A monochrome bitmap of the same size, its bits expanded into the
// destination's colours as a mask is.
void BM_GdiMonoSrcAnd(benchmark::State& state) {
    GdiPair& p = Pair();
    std::vector<uint8_t> bits(640 / 8 * 480);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = uint8_t(i * 37);
    HBITMAP mono = CreateBitmap(640, 480, 1, 1, bits.data());
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, mono);
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        BitBlt(p.dst, 0, 0, w, h, src, 3, 0, SRCAND);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(mono);
}

void BM_GdiPatBlt(benchmark::State& state) {
    GdiPair& p = Pair();
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        PatBlt(p.dst, 0, 0, w, h, PATCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

// Two 8-bit SDL surfaces sharing one palette, so blits take SDL's copy path.
struct SdlPair {
    SDL_Surface *src, *dst;
    SDL_Palette* palette;
    SdlPair() {
        palette = SDL_AllocPalette(256);
        src = bench::MakeIndexedSurface(640, 480, palette);
        dst = bench::MakeIndexedSurface(640, 480, palette);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                static_cast<uint8_t*>(src->pixels)[y * src->pitch + x] = uint8_t((y * 640 + x) * 7);
    }
    ~SdlPair() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
        SDL_FreePalette(palette);
    }
};

void SdlBlit(benchmark::State& state) {
    SdlPair p;
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        SDL_Rect from{0, 0, w, h}, to{0, 0, w, h};
        SDL_BlitSurface(p.src, &from, p.dst, &to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

void BM_SdlSrcCopy(benchmark::State& s) {
    SdlBlit(s);
}
void BM_SdlSrcAnd(benchmark::State& s) {
    SdlBlit(s);
}
void BM_SdlSrcPaint(benchmark::State& s) {
    SdlBlit(s);
}

void BM_SdlPatBlt(benchmark::State& state) {
    SdlPair p;
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        SDL_Rect r{0, 0, w, h};
        SDL_FillRect(p.dst, &r, 248);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

// The floor over the blocks GDI works on: rows of w bytes, 640 apart, of
// the pair's own bitmaps.
template <class Block> void Floor(benchmark::State& state, Block block) {
    GdiPair& p = Pair();
    uint8_t *d = BitsOf(p.dstBitmap), *s = BitsOf(p.srcBitmap);
    int w = int(state.range(0)), h = HeightFor(w);
    for (auto _ : state) {
        block(d, s, w, h);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

void BM_MemcpySrcCopy(benchmark::State& state) {
    Floor(state, [](uint8_t* d, const uint8_t* s, int w, int h) {
        bench::FloorCopy(d, 640, s, 640, w, h);
    });
}
// SRCCOPY's other floor: the vectorised loop that GDI's own copy is, which
// beats a memcpy call per row on short rows.
void BM_FloorSrcCopy(benchmark::State& state) {
    Floor(state, [](uint8_t* d, const uint8_t* s, int w, int h) {
        bench::FloorCopyWide(d, 640, s, 640, w, h);
    });
}
void BM_FloorSrcAnd(benchmark::State& state) {
    Floor(state, [](uint8_t* d, const uint8_t* s, int w, int h) {
        bench::FloorAnd(d, 640, s, 640, w, h);
    });
}
void BM_FloorSrcPaint(benchmark::State& state) {
    Floor(state,
          [](uint8_t* d, const uint8_t* s, int w, int h) { bench::FloorOr(d, 640, s, 640, w, h); });
}
void BM_FloorPatBlt(benchmark::State& state) {
    Floor(state,
          [](uint8_t* d, const uint8_t*, int w, int h) { bench::FloorFill(d, 640, 0x80, w, h); });
}

// Each GDI call and its floor in alternating blocks of calls, each block
// timed on its own: both sides see the same load of a shared machine, which
// separate benchmarks seconds apart do not. The counter `ratio` is GDI's
// time over the floor's; which side goes first alternates.
template <class G, class F> void Paired(benchmark::State& state, G gdi, F floor) {
    GdiPair& p = Pair();
    uint8_t *d = BitsOf(p.dstBitmap), *s = BitsOf(p.srcBitmap);
    int w = int(state.range(0)), h = HeightFor(w);
    const int block = w == 640 ? 2 : 32;
    using Clock = std::chrono::steady_clock;
    Clock::duration spent[2] = {};
    auto run = [&](int side) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < block; ++i) {
            if (side == 0)
                gdi(p, w, h);
            else
                floor(d, s, w, h);
            benchmark::ClobberMemory();
        }
        spent[side] += Clock::now() - start;
    };
    int first = 0;
    for (auto _ : state) {
        run(first);
        run(1 - first);
        first = 1 - first;
    }
    double calls = double(state.iterations()) * block;
    state.counters["gdi_ns"] = std::chrono::duration<double, std::nano>(spent[0]).count() / calls;
    state.counters["floor_ns"] = std::chrono::duration<double, std::nano>(spent[1]).count() / calls;
    state.counters["ratio"] = double(spent[0].count()) / double(spent[1].count());
}

void BM_PairSrcCopy(benchmark::State& state) {
    Paired(
        state, [](GdiPair& p, int w, int h) { BitBlt(p.dst, 0, 0, w, h, p.src, 0, 0, SRCCOPY); },
        [](uint8_t* d, const uint8_t* s, int w, int h) {
            bench::FloorCopyWide(d, 640, s, 640, w, h);
        });
}
void BM_PairSrcAnd(benchmark::State& state) {
    Paired(
        state, [](GdiPair& p, int w, int h) { BitBlt(p.dst, 0, 0, w, h, p.src, 0, 0, SRCAND); },
        [](uint8_t* d, const uint8_t* s, int w, int h) { bench::FloorAnd(d, 640, s, 640, w, h); });
}
void BM_PairSrcPaint(benchmark::State& state) {
    Paired(
        state, [](GdiPair& p, int w, int h) { BitBlt(p.dst, 0, 0, w, h, p.src, 0, 0, SRCPAINT); },
        [](uint8_t* d, const uint8_t* s, int w, int h) { bench::FloorOr(d, 640, s, 640, w, h); });
}
void BM_PairPatBlt(benchmark::State& state) {
    Paired(
        state, [](GdiPair& p, int w, int h) { PatBlt(p.dst, 0, 0, w, h, PATCOPY); },
        [](uint8_t* d, const uint8_t*, int w, int h) { bench::FloorFill(d, 640, 0x80, w, h); });
}

BENCHMARK(BM_GdiSrcCopy)->Arg(85)->Arg(640);
BENCHMARK(BM_SdlSrcCopy)->Arg(85)->Arg(640);
BENCHMARK(BM_MemcpySrcCopy)->Arg(85)->Arg(640);
BENCHMARK(BM_FloorSrcCopy)->Arg(85)->Arg(640);
BENCHMARK(BM_GdiSrcAnd)->Arg(85)->Arg(640);
BENCHMARK(BM_SdlSrcAnd)->Arg(85)->Arg(640);
BENCHMARK(BM_GdiMonoSrcAnd)->Arg(85)->Arg(640);
BENCHMARK(BM_FloorSrcAnd)->Arg(85)->Arg(640);
BENCHMARK(BM_GdiSrcPaint)->Arg(85)->Arg(640);
BENCHMARK(BM_SdlSrcPaint)->Arg(85)->Arg(640);
BENCHMARK(BM_FloorSrcPaint)->Arg(85)->Arg(640);
BENCHMARK(BM_GdiPatBlt)->Arg(85)->Arg(640);
BENCHMARK(BM_SdlPatBlt)->Arg(85)->Arg(640);
BENCHMARK(BM_FloorPatBlt)->Arg(85)->Arg(640);
BENCHMARK(BM_PairSrcCopy)->Arg(85)->Arg(640);
BENCHMARK(BM_PairSrcAnd)->Arg(85)->Arg(640);
BENCHMARK(BM_PairSrcPaint)->Arg(85)->Arg(640);
BENCHMARK(BM_PairPatBlt)->Arg(85)->Arg(640);

} // namespace

int main(int argc, char** argv) {
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_SCREEN", "640x480x8", 0);
    bench::BenchHost host;
    if (!host.Start("gdi-bench"))
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pair.reset();
    host.Stop();
    return 0;
}
