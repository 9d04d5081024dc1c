// The host as users and scripts meet it: the probe program started as a real
// process with its own WIN16_ROOT, checked by its exit status and output.
#include "kernel/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Host : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/win16-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        env["WIN16_ROOT"] = dir + "/root";
        env["WIN16_DISPLAY"] = "headless";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the probe; the caller waits for it with Wait.
    pid_t Start(const std::vector<std::string>& args, int n) {
        pid_t pid = fork();
        if (pid == 0) {
            for (const char* v : {"WIN16_DISPLAY", "WIN16_SCREEN", "WIN16_CLOCK", "WIN16_SCRIPT",
                                  "WIN16_TIMEOUT", "WIN16_CHILD_SCRIPT", "XSCREENSAVER_WINDOW"})
                unsetenv(v);
            for (auto& [k, v] : env)
                setenv(k.c_str(), v.c_str(), 1);
            freopen((dir + "/out" + std::to_string(n)).c_str(), "w", stdout);
            freopen((dir + "/err" + std::to_string(n)).c_str(), "w", stderr);
            std::vector<char*> argv{const_cast<char*>(WIN16_PROBE)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(WIN16_PROBE, argv.data());
            _exit(126);
        }
        return pid;
    }
    Outcome Wait(pid_t pid, int n) {
        Outcome r;
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadFile(dir + "/out" + std::to_string(n));
        r.err = ReadFile(dir + "/err" + std::to_string(n));
        return r;
    }
    Outcome Probe(const std::vector<std::string>& args) { return Wait(Start(args, 0), 0); }

    bool WaitForFile(const std::string& path) {
        for (int i = 0; i < 500 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(path);
    }

    std::string dir;
    std::map<std::string, std::string> env;
};

TEST_F(Host, RunsRoutinesAroundWinMainInOrder) {
    Outcome r = Probe({"order"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "library o1 o2 s1 s2 main xs1 xs2 xo1 xo2\n");
}

TEST_F(Host, ExitStatusIsWinMainsResult) {
    EXPECT_EQ(Probe({"exit", "7"}).status, 7);
    EXPECT_EQ(Probe({"exit", "-1"}).status, 255);
    EXPECT_EQ(Probe({"exit", "256"}).status, 0);
}

TEST_F(Host, HostOptionsNeverReachTheProgram) {
    Outcome r = Probe({"args", "/c", "-root", "--window-id", "0x2a00007", "x", "-window-id", "12"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "argc=4\nargv[1]=args\nargv[2]=/c\nargv[3]=x\nline=args /c x\n");
    EXPECT_EQ(Probe({"args", "--window-id", "nope"}).status, 2);
}

TEST_F(Host, BadSettingsAreRefusedWithStatus2) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"WIN16_DISPLAY", "vga"},       {"WIN16_SCREEN", "640x480x5"}, {"WIN16_SCREEN", "640"},
        {"WIN16_SCREEN", "0x480"},      {"WIN16_WINDOWED", "yes"},     {"WIN16_CLOCK", "fast"},
        {"WIN16_CLOCK", "virtual:-3"},  {"WIN16_FRAME_MS", "0"},       {"WIN16_TIMEOUT", "-1"},
        {"WIN16_TIMEOUT", "soon"},      {"WIN16_FREE_MEMORY", "lots"}, {"WIN16_FREE_MEMORY", "4294967296"},
        {"WIN16_TRANSPARENT", "2"},     {"WIN16_CDROM", "1"},          {"XSCREENSAVER_WINDOW", "zz"},
    };
    for (const Case& c : cases) {
        env[c.name] = c.value;
        Outcome r = Probe({"exit", "0"});
        EXPECT_EQ(r.status, 2) << c.name << "=" << c.value;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string("'") + c.value + "'"), std::string::npos) << r.err;
        env.erase(c.name);
    }
    env["WIN16_DISPLAY"] = "headless"; // the case above took it away
    for (const char* good : {"640x480", "800x600x4", "1024x768x8"}) {
        env["WIN16_SCREEN"] = good;
        EXPECT_EQ(Probe({"exit", "0"}).status, 0) << good;
    }
}

TEST_F(Host, OutsideProgramBehavesAsOnWindows) {
    Outcome r = Probe({"check"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string ini = ReadFile(dir + "/root/drive_c/WINDOWS/PROBE.INI");
    EXPECT_EQ(ini, "[Probe]\r\nOther=x\r\n");
    EXPECT_TRUE(fs::exists(dir + "/root/drive_c/PROBE/Gr\xC3\xB6\xC3\x9F" "e.txt"));
}

TEST_F(Host, PreviousInstanceWhileAnotherRuns) {
    pid_t first = Start({"wait"}, 1);
    ASSERT_TRUE(WaitForFile(dir + "/root/drive_c/PROBE/READY"));
    Outcome second = Probe({"wait"}); // sees the first and ends at once
    EXPECT_EQ(second.status, 1);
    std::ofstream(dir + "/root/drive_c/PROBE/GO").close();
    Outcome one = Wait(first, 1);
    EXPECT_EQ(one.out, "previous=0\n");
    EXPECT_EQ(second.out, "previous=1\n");
    fs::remove(dir + "/root/drive_c/PROBE/GO");
    fs::remove(dir + "/root/drive_c/PROBE/READY");

    // A killed instance leaves no lock behind.
    pid_t crashed = Start({"wait"}, 2);
    ASSERT_TRUE(WaitForFile(dir + "/root/drive_c/PROBE/READY"));
    kill(crashed, SIGKILL);
    Wait(crashed, 2);
    std::ofstream(dir + "/root/drive_c/PROBE/GO").close();
    EXPECT_EQ(Probe({"wait"}).out, "previous=0\n");
}

TEST_F(Host, TimeoutEndsTheProgramWith124) {
    env["WIN16_CLOCK"] = "virtual";
    env["WIN16_TIMEOUT"] = "0.5";
    Outcome r = Probe({"busy"});
    EXPECT_EQ(r.status, 124);
    EXPECT_NE(r.err.find("WIN16_TIMEOUT"), std::string::npos);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);

    // Under the real clock also a program that never reads the clock ends.
    env.erase("WIN16_CLOCK");
    env["WIN16_TIMEOUT"] = "0.3";
    r = Probe({"wait"});
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST_F(Host, TerminationEndsEvenAProgramWithoutAMessageLoop) {
    pid_t pid = Start({"wait"}, 3);
    ASSERT_TRUE(WaitForFile(dir + "/root/drive_c/PROBE/READY"));
    auto sent = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    Outcome r = Wait(pid, 3);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(r.status, 128 + SIGTERM);
    EXPECT_GT(seconds, 2.5); // it had its time to close its windows
    EXPECT_LT(seconds, 10.0);
}

TEST_F(Host, StartedProgramGetsTheChildScript) {
    std::ofstream(dir + "/parent.script") << "# the parent's script\n";
    std::ofstream(dir + "/child.script") << "# the child's script\n";
    env["WIN16_SCRIPT"] = dir + "/parent.script";
    env["WIN16_CHILD_SCRIPT"] = dir + "/child.script";
    Outcome r = Probe({"spawn"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(WaitForFile(dir + "/root/drive_c/PROBE/CHILD.TXT"));
    std::string text = ReadFile(dir + "/root/drive_c/PROBE/CHILD.TXT");
    EXPECT_EQ(text.substr(0, text.find('\n')), dir + "/child.script");
    fs::remove(dir + "/root/drive_c/PROBE/CHILD.TXT");

    env.erase("WIN16_CHILD_SCRIPT");
    ASSERT_EQ(Probe({"spawn"}).status, 0);
    ASSERT_TRUE(WaitForFile(dir + "/root/drive_c/PROBE/CHILD.TXT"));
    EXPECT_EQ(ReadFile(dir + "/root/drive_c/PROBE/CHILD.TXT").rfind("(none)\n", 0), 0u);
}

TEST(ModuleDescription, IsReadFromTheProgramFile) {
    std::string text;
    ASSERT_TRUE(win16::ReadModuleDescription(WIN16_PROBE, &text));
    EXPECT_EQ(text, "SCRNSAVE:Probe");
    EXPECT_FALSE(win16::ReadModuleDescription("/bin/sh", &text));
    EXPECT_FALSE(win16::ReadModuleDescription("/nonexistent", &text));
}

} // namespace
