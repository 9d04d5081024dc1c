// The demo program run headless under a host script: screenshots and a
// recording that are the same bytes on every run, and scripts that are
// refused before the program starts.
#include "child_process.h"
#include "files.h"
#include "png_pixels.h"
#include "temp_folder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace testsupport;

namespace {

// The images of a GIF file; -1 when it cannot be read.
int GifImageCount(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return -1;
    int count = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
    DGifCloseFile(gif, &error);
    return count;
}

ChildResult RunDemo(const std::string& dir, const std::string& script, const std::string& args) {
    std::ofstream(dir + "/script.txt") << script;
    return RunChild({DEMO_PROGRAM, args},
                    {"WIN16_DISPLAY=headless", "WIN16_CLOCK=virtual", "WIN16_SCREEN=640x480",
                     "WIN16_ROOT=" + dir + "/root", "WIN16_SCRIPT=" + dir + "/script.txt"},
                    dir, 60000);
}

TEST(RunTest, ScriptedHeadlessRunGivesTheSameFilesEveryTime) {
    const std::string script = "0.2 screenshot still.png\n0.3 move 10 10\n0.5 record film.gif 0.5\n"
                               "1.5 screenshot moved.png\n2 key ESCAPE\n";
    std::string first = MakeTempFolder(), second = MakeTempFolder();
    for (const std::string& dir : {first, second}) {
        ChildResult r = RunDemo(dir, script, "/move");
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 27) << r.err;
        EXPECT_NE(r.out.find("WM_KEYDOWN 27"), std::string::npos);
    }
    for (const char* name : {"still.png", "moved.png", "film.gif"}) {
        std::string a = ReadFile(first + "/" + name), b = ReadFile(second + "/" + name);
        EXPECT_GT(a.size(), 100u) << name;
        EXPECT_EQ(a, b) << name << " differs between runs";
    }
    EXPECT_NE(ReadFile(first + "/still.png"), ReadFile(first + "/moved.png"));
    EXPECT_EQ(ReadFile(first + "/film.gif").substr(0, 6), "GIF89a");
    // The square moves at every idle step, so each of the 12 frame periods of
    // the half second has a frame of its own: the recording sees the changes
    // of a screen that nothing showed before it started.
    EXPECT_GE(GifImageCount(first + "/film.gif"), 12);
    mode_t mask = umask(0);
    umask(mask);
    for (const char* name : {"still.png", "film.gif"}) {
        struct stat st {};
        ASSERT_EQ(stat((first + "/" + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << name << " has the usual permissions";
    }

    Picture still;
    ASSERT_TRUE(ReadPng(first + "/still.png", &still));
    EXPECT_EQ(still.width, 640);
    EXPECT_EQ(still.height, 480);
    struct Case {
        int x, y;
        uint32_t rgb;
    } cases[] = {{150, 150, 0xFF0000}, {350, 150, 0x00FF00},
                 {550, 150, 0x0000FF}, {50, 50, 0x000000},
                 {320, 240, 0x000000}, {322, 244, 0xFFFFFF}}; // the cursor's tip at the centre
    for (const Case& c : cases)
        EXPECT_EQ(still.At(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST(RunTest, BadScriptStopsTheStartWithStatusTwo) {
    std::string dir = MakeTempFolder();
    ChildResult r = RunDemo(dir, "0 key A\n1 fly away\n", "");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: unknown action 'fly'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the program never ran";
}

TEST(RunTest, SdlWithoutAReachableDisplayEndsWithStatusThree) {
    // SDL itself would fall back to a driver that shows nothing.
    std::string dir = MakeTempFolder();
    ChildResult r = RunChild({DEMO_PROGRAM, "/move"},
                             {"WIN16_DISPLAY=sdl", "DISPLAY=:4711",
                              "WAYLAND_DISPLAY=", "WIN16_TIMEOUT=5", "WIN16_ROOT=" + dir + "/root"},
                             dir, 60000);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "") << "the program never ran";
}

TEST(RunTest, TimeoutEndsTheProgramWithStatus124) {
    for (const char* clock : {"WIN16_CLOCK=virtual", "WIN16_CLOCK=real"}) {
        std::string dir = MakeTempFolder();
        ChildResult r = RunChild(
            {DEMO_PROGRAM, "/move"},
            {"WIN16_DISPLAY=headless", clock, "WIN16_TIMEOUT=1", "WIN16_ROOT=" + dir + "/root"},
            dir, 60000);
        ASSERT_TRUE(r.finished) << clock;
        EXPECT_EQ(r.status, 124) << clock << ": " << r.err;
    }
}

TEST(RunTest, TerminationSignalClosesTheWindowsAsAltF4Would) {
    std::string dir = MakeTempFolder();
    pid_t pid = StartChild({DEMO_PROGRAM, "/move"},
                           {"WIN16_DISPLAY=headless", "WIN16_ROOT=" + dir + "/root"}, dir);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    ChildResult r = WaitChild(pid, dir, 10000);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0)
        << "WM_DESTROY's quit code: the window was closed, not the process killed";
    EXPECT_EQ(r.out, "");
}

} // namespace
