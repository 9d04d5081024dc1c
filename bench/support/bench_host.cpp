// The benchmarks' host on its temporary root, and their clocks.
#include "bench_host.h"

#include "host/host.h"
#include "temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bench {

bool BenchHost::Start(const char* prefix) {
    root = testsupport::MakeTempFolder(prefix);
    setenv("WIN16_ROOT", root.c_str(), 1);
    return win16::HostStartForTests();
}

void BenchHost::Stop() {
    win16::HostStopForTests();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace bench
