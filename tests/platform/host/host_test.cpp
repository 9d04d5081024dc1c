// The host as users and scripts meet it: the probe program started as a real
// process with its own WIN16_ROOT, checked by its exit status and output.
#include "child_process.h"
#include "display/display_loss.h"
#include "files.h"
#include "kernel/module.h"
#include "temp_folder.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

using Outcome = testsupport::ChildResult;

class Host : public testing::Test {
  protected:
    void SetUp() override {
        dir = folder.Path();
        env["WIN16_ROOT"] = dir + "/root";
        env["WIN16_DISPLAY"] = "headless";
    }

    // The probe's run number `n`, with `env` and none of the test's own settings.
    testsupport::Child ProbeRun(const std::vector<std::string>& args, int n) const {
        testsupport::Child child;
        child.argv = {WIN16_PROBE};
        child.argv.insert(child.argv.end(), args.begin(), args.end());
        for (const auto& [name, value] : env)
            child.env.push_back(name + "=" + value);
        child.dir = dir;
        child.output = "run" + std::to_string(n);
        child.settings = testsupport::HostSettings::Cleared;
        child.unset = {"DISPLAY", "XDG_RUNTIME_DIR"};
        child.user = runAs;
        return child;
    }
    // Starts the probe; the caller waits for it with Wait.
    pid_t Start(const std::vector<std::string>& args, int n) {
        runs[n] = ProbeRun(args, n);
        return testsupport::StartChild(runs[n]);
    }
    Outcome Wait(pid_t pid, int n) { return testsupport::WaitChild(pid, runs[n], kRunLimitMs); }
    Outcome Probe(const std::vector<std::string>& args) { return Wait(Start(args, 0), 0); }

    bool WaitForFile(const std::string& path) {
        for (int i = 0; i < 500 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(path);
    }

    // The output of start `n` holds `text` (the program got that far).
    bool WaitForOutput(int n, const std::string& text) {
        for (int i = 0; i < 500; ++i) {
            if (ReadFile(Output(n, ".out")).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Output(int n, const char* suffix) const {
        return dir + "/run" + std::to_string(n) + suffix;
    }

    // Real time a run may take; the test's own limit stops a hung one first.
    static constexpr int kRunLimitMs = 110000;
    testsupport::TempFolder folder{"win16-host"};
    std::string dir;
    std::map<std::string, std::string> env;
    uid_t runAs = 0; // the probe's user when not 0 (a test run as root drops to it)
    std::map<int, testsupport::Child> runs;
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
        {"WIN16_DISPLAY", "vga"},
        {"WIN16_SCREEN", "640x480x5"},
        {"WIN16_SCREEN", "640"},
        {"WIN16_SCREEN", "0x480"},
        {"WIN16_WINDOWED", "yes"},
        {"WIN16_CLOCK", "fast"},
        {"WIN16_CLOCK", "virtual:-3"},
        {"WIN16_FRAME_MS", "0"},
        {"WIN16_TIMEOUT", "-1"},
        {"WIN16_TIMEOUT", "soon"},
        {"WIN16_FREE_MEMORY", "lots"},
        {"WIN16_FREE_MEMORY", "4294967296"},
        {"WIN16_TRANSPARENT", "2"},
        {"WIN16_CDROM", "1"},
        {"XSCREENSAVER_WINDOW", "zz"},
        {"WIN16_TIMEOUT", "1e9"},
        {"WIN16_TIMEOUT", "1000000001"},
        {"WIN16_CDROM", "yes"},
        {"WIN16_CDROM", "DE"},
        {"WIN16_CDROM", "D:E"},
        {"WIN16_CDROM", ","},
        {"WIN16_CDROM", "D;E"},
        {"WIN16_SCREEN", "8193x600"},
        {"WIN16_SCREEN", "600x8193"},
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
    for (const char* good : {"640x480", "800x600x4", "1024x768x8", "8192x8x4"}) {
        env["WIN16_SCREEN"] = good;
        EXPECT_EQ(Probe({"exit", "0"}).status, 0) << good;
    }
    env.erase("WIN16_SCREEN");
    for (const char* good : {"D", "d:", "D,E", "D: E:", "D, e"}) {
        env["WIN16_CDROM"] = good;
        EXPECT_EQ(Probe({"exit", "0"}).status, 0) << good;
    }
    env.erase("WIN16_CDROM");
    // The message says how far a timeout may go.
    env["WIN16_TIMEOUT"] = "1e9";
    EXPECT_NE(Probe({"exit", "0"}).err.find("at most 1000000000"), std::string::npos);
    env["WIN16_TIMEOUT"] = "1000000000";
    EXPECT_EQ(Probe({"exit", "0"}).status, 0);
}

// A script is a regular file of at most 1 MiB: anything else is refused
// before the program starts, at once (a FIFO without a writer, an endless
// device) and with a message naming it.
TEST_F(Host, ScriptThatIsNoSmallRegularFileIsRefused) {
    std::string fifo = dir + "/fifo", folder = dir + "/folder", big = dir + "/big.script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    std::ofstream(big) << std::string((1 << 20) + 1, '#');
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {"/dev/zero", "is not a regular file"}, {fifo, "is not a regular file"},
        {folder, "is not a regular file"},      {big, "larger than 1024 KiB"},
        {dir + "/missing", "cannot read"},
    };
    for (const Case& c : cases) {
        env["WIN16_SCRIPT"] = c.path;
        Outcome r = Probe({"exit", "0"});
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Exactly at the bound, and with a byte-order mark, a script is read.
    std::string full = "\xEF\xBB\xBF"
                       "0 discard\n";
    full += std::string((1 << 20) - full.size(), '#');
    std::ofstream(big, std::ios::trunc) << full;
    env["WIN16_SCRIPT"] = big;
    Outcome r = Probe({"exit", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Host, OutsideProgramBehavesAsOnWindows) {
    Outcome r = Probe({"check"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string ini = ReadFile(dir + "/root/drive_c/WINDOWS/PROBE.INI");
    EXPECT_EQ(ini, "[Probe]\r\nOther=x\r\n");
    EXPECT_TRUE(fs::exists(dir + "/root/drive_c/PROBE/Gr\xC3\xB6\xC3\x9F"
                                 "e.txt"));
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

// The start-up makes C:\WINDOWS, its SYSTEM folder and its files on first
// use, and never through a link that leads out of drive C:: such a root is
// refused with a message and the outside folder stays as it was. A link
// within the drive is followed as everywhere else.
TEST_F(Host, StartUpFilesAreNeverMadeThroughALinkOutOfTheDrive) {
    std::string outside = dir + "/outside", c = dir + "/root/drive_c";
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* message; // null: the start goes on
    } cases[] = {
        {"C:\\WINDOWS out of the drive",
         [&] {
             fs::create_directories(c);
             fs::create_directory_symlink(outside, c + "/WINDOWS");
         },
         "C:\\WINDOWS is a link to"},
        {"C:\\WINDOWS\\SYSTEM out of the drive",
         [&] {
             fs::create_directories(c + "/WINDOWS");
             fs::create_directory_symlink(outside, c + "/WINDOWS/SYSTEM");
         },
         "C:\\WINDOWS\\SYSTEM is a link to"},
        {"WIN.INI a dangling link out of the drive",
         [&] {
             fs::create_directories(c + "/WINDOWS/SYSTEM");
             fs::create_symlink(outside + "/WIN.INI", c + "/WINDOWS/WIN.INI");
         },
         nullptr},
        {"C:\\WINDOWS a link within the drive",
         [&] {
             fs::create_directories(c + "/WIN31");
             fs::create_directory_symlink(c + "/WIN31", c + "/WINDOWS");
         },
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(dir + "/root");
        fs::remove_all(outside);
        fs::create_directory(outside);
        k.plant();
        Outcome r = Probe({"exit", "0"});
        EXPECT_TRUE(fs::is_empty(outside)) << "something was made through the link";
        if (k.message) {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("outside drive C:"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
        }
    }
    EXPECT_TRUE(fs::exists(c + "/WIN31/SYSTEM.INI"));
    EXPECT_TRUE(fs::is_directory(c + "/WIN31/SYSTEM"));
}

// Where the root cannot hold the lock, the runtime folder still does, keyed by
// the root itself: a second start on the same root still sees the first.
// Without any lock folder the program is not started at all.
TEST_F(Host, SingleInstanceWhereverTheRootIs) {
    ASSERT_EQ(Probe({"check"}).status, 0); // C:\WINDOWS and its files exist
    std::string tmp = dir + "/tmp";
    fs::create_directory(tmp);
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(tmp, fs::perms(01777));
    env["TMPDIR"] = tmp;
    std::string root = dir + "/root";
    auto setPermissions = [&](fs::perms folders, fs::perms files) {
        fs::permissions(root, folders);
        for (const auto& e : fs::recursive_directory_iterator(root))
            fs::permissions(e.path(), e.is_directory() ? folders : files);
    };
    struct Case {
        const char* name;
        std::function<void()> prepare, undo;
    } cases[] = {
        {"read-only root",
         [&] {
             // Permissions do not stop root: the probe then runs as nobody.
             runAs = geteuid() == 0 ? 65534 : 0;
             setPermissions(fs::perms(0555), fs::perms(0444));
         },
         [&] {
             setPermissions(fs::perms(0755), fs::perms(0644));
             runAs = 0;
         }},
        {"lock folder taken by a file",
         [&] {
             fs::remove_all(root + "/.win16");
             std::ofstream(root + "/.win16") << "not a folder";
         },
         [&] { fs::remove(root + "/.win16"); }},
    };
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        int first = ++n;
        pid_t pid = Start({"show"}, first);
        ASSERT_TRUE(WaitForOutput(first, "shown")) << ReadFile(Output(first, ".err"));
        Outcome second = Probe({"wait"});
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_EQ(second.out, "previous=1\n");
        kill(pid, SIGTERM);
        EXPECT_EQ(Wait(pid, first).status, 0);
        c.undo();
    }

    // No folder for a lock at all: refused, with a message.
    fs::remove_all(root + "/.win16");
    std::ofstream(root + "/.win16") << "not a folder";
    fs::remove_all(tmp + "/win16-" + std::to_string(geteuid()));
    std::ofstream(tmp + "/win16-" + std::to_string(geteuid())) << "not a folder";
    Outcome refused = Probe({"exit", "0"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no instance lock"), std::string::npos) << refused.err;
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

// The X server dies under a running program: every back end that talks to
// it ends the program in order (exit routines, lock removed) within a
// couple of seconds, with the status of its own.
TEST_F(Host, LosingTheDisplayEndsTheProgramInOrder) {
    if (!testsupport::Have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    env["ASAN_OPTIONS"] = "detect_leaks=0"; // the dead connection's state is never freed
    int n = 10;
    for (const char* backEnd : {"sdl", "x11"}) {
        SCOPED_TRACE(backEnd);
        testsupport::Xvfb xvfb;
        ASSERT_TRUE(xvfb.Start("640x480x24"));
        env["DISPLAY"] = xvfb.Display();
        env["WIN16_DISPLAY"] = backEnd;
        env["WIN16_SCREEN"] = "320x240";
        pid_t pid = Start({"show"}, ++n);
        std::string probe = dir + "/root/drive_c/PROBE/";
        ASSERT_TRUE(WaitForFile(probe + "READY")) << ReadFile(Output(n, ".err"));
        auto killed = std::chrono::steady_clock::now();
        xvfb.Stop();
        Outcome r = Wait(pid, n);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
        EXPECT_EQ(r.status, win16::kDisplayLostStatus) << r.err;
        EXPECT_LT(seconds, 2.0);
        EXPECT_NE(r.err.find("display '" + xvfb.Display() + "' was lost"), std::string::npos)
            << r.err;
        EXPECT_TRUE(fs::exists(probe + "EXITED")) << "the exit routines did not run";
        for (const auto& entry : fs::directory_iterator(dir + "/root/.win16/instances"))
            EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
        fs::remove(probe + "READY");
        fs::remove(probe + "EXITED");
    }
}

TEST(ModuleDescription, IsReadFromTheProgramFile) {
    std::string text;
    ASSERT_TRUE(win16::ReadModuleDescription(WIN16_PROBE, &text));
    EXPECT_EQ(text, "SCRNSAVE:Probe");
    EXPECT_FALSE(win16::ReadModuleDescription("/bin/sh", &text));
    EXPECT_FALSE(win16::ReadModuleDescription("/nonexistent", &text));
}

} // namespace
