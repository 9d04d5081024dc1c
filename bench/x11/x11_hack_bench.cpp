// How much of one core the hack takes: tarvelin runs for 20 seconds in the
// root window of a 1024x768 Xvfb (XSCREENSAVER_WINDOW, --root, nice 10, as
// the daemon starts it), and its user and system time is read from the
// kernel when it has ended. The X server's time for the same 20 seconds is
// reported beside it: presenting costs there as well. Goal: under 5 % of one
// core for the hack.
#include <benchmark/benchmark.h>

#include "temp_folder.h"
#include "x_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSeconds = 20;

// User plus system seconds of a live process, from /proc.
double ProcessSeconds(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f)
        return 0;
    char text[1024] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = 0;
    const char* p = std::strrchr(text, ')');
    unsigned long utime = 0, stime = 0;
    // Fields after the name: state, then 10 numbers, then utime and stime.
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                          &stime) != 2)
        return 0;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

pid_t XvfbPid(const std::string& name) {
    std::string command = "pgrep -n -f '^Xvfb " + name + " '";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return 0;
    int pid = 0;
    if (std::fscanf(p, "%d", &pid) != 1)
        pid = 0;
    pclose(p);
    return pid_t(pid);
}

void BM_HackAt1024x768(benchmark::State& state) {
    if (!xsstest::Have("Xvfb")) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    testsupport::TempFolder folder("tarvelin-bench");
    const std::string& dir = folder.Path();
    xsstest::XServer server;
    if (!server.Start(120 + int(getpid() % 20), "1024x768x24", {}, dir)) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    pid_t xvfb = XvfbPid(server.Name());
    char root[32];
    std::snprintf(root, sizeof root, "0x%lx", server.Root());
    for (auto _ : state) {
        double xvfbBefore = ProcessSeconds(xvfb);
        pid_t hack = fork();
        if (hack == 0) {
            int log = open((dir + "/hack.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            setenv("DISPLAY", server.Name().c_str(), 1);
            setenv("XSCREENSAVER_WINDOW", root, 1);
            setenv("WIN16_ROOT", (dir + "/win16").c_str(), 1);
            if (nice(10) == -1)
                _exit(126);
            execl(TARVELIN_PROGRAM, "tarvelin", "--root", static_cast<char*>(nullptr));
            _exit(127);
        }
        sleep(kSeconds);
        double xvfbSeconds = ProcessSeconds(xvfb) - xvfbBefore;
        kill(hack, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(hack, &status, 0, &usage);
        double hackSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        state.counters["hack_cpu_percent"] = 100.0 * hackSeconds / kSeconds;
        state.counters["xvfb_cpu_percent"] = 100.0 * xvfbSeconds / kSeconds;
        state.counters["exit_status"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    server.Stop();
    std::system(("rm -rf '" + dir + "'").c_str());
}

BENCHMARK(BM_HackAt1024x768)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
