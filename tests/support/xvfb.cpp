// Xvfb started and stopped for a test, and what the tests read from it.
#include "xvfb.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) == 0;
}

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Xvfb::Start(const std::string& geometry) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        close(pipeFds[0]);
        dup2(pipeFds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", geometry.c_str(), "-nolisten",
               "tcp", nullptr);
        _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        return false;
    display = ":" + number;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

void Xvfb::Stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

bool Xvfb::Screenshot(const std::string& png) const {
    std::string command = "DISPLAY=" + display + " xwd -root -silent | convert xwd:- png:" + png;
    return std::system(command.c_str()) == 0;
}

} // namespace testsupport
