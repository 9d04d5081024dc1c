// tarvelin /s on a real X display (Xvfb) through SDL: it covers the display,
// hides the cursor, animates the smileys, and a key sent with xdotool ends
// it with status 0. Skipped when Xvfb or its tools are missing.
#include "files.h"
#include "saver_process.h"
#include "screen_analysis.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

using namespace savertest;
using testsupport::Have;

namespace {

void Sleep(int ms) {
    testsupport::SleepMs(ms);
}

class SaverOnX : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwd", "xdotool", "convert"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is not installed: the test under Xvfb is skipped";
        ASSERT_TRUE(xvfb.Start("1024x768x24")) << "Xvfb did not start";
        display = xvfb.Display();
    }
    void TearDown() override {
        if (saver > 0 && !finished) { // a failed check left it running
            kill(saver, SIGTERM);
            testsupport::WaitChild(saver, folder.Path(), 5000);
        }
    }
    bool Screenshot(Picture* picture) {
        std::string png = folder.File("x.png");
        return xvfb.Screenshot(png) && testsupport::ReadPng(png, picture);
    }
    int X(const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args).c_str());
    }

    RunFolder folder;
    testsupport::Xvfb xvfb;
    std::string display;
    pid_t saver = -1;
    bool finished = false;
};

TEST_F(SaverOnX, CoversTheDisplayAnimatesAndEndsWithAKey) {
    saver = StartSaverProgram(folder, "/s",
                              {"DISPLAY=" + display, "WIN16_ROOT=" + folder.File("root")});
    Picture first, later;
    bool smileys = false;
    for (int i = 0; i < 100 && !smileys; ++i) {
        Sleep(100);
        smileys = Screenshot(&first) && first.At(0, 0) == 0 && Pieces(first, 0).size() >= 3;
    }
    ASSERT_TRUE(smileys) << testsupport::ReadFile(folder.File("child.err"));
    // The first movement only sets the square: the saver runs on, and no
    // cursor shows where the pointer now is.
    ASSERT_EQ(X("mousemove 8 8"), 0);
    Sleep(300);
    ASSERT_TRUE(Screenshot(&first));
    EXPECT_EQ(first.width, 1024);
    EXPECT_EQ(first.height, 768);
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}})
        EXPECT_EQ(first.At(x, y), 0u) << "black to the display's corner " << x << "," << y;
    for (int y = 6; y < 20; ++y)
        for (int x = 6; x < 16; ++x)
            ASSERT_EQ(first.At(x, y), 0u) << "the cursor is drawn at " << x << "," << y;
    Sleep(300);
    ASSERT_TRUE(Screenshot(&later));
    EXPECT_NE(first.rgb, later.rgb) << "the smileys stand still";

    EXPECT_EQ(X("key a"), 0);
    ChildResult r = testsupport::WaitChild(saver, folder.Path(), 10000);
    finished = true; // ended, or killed by the wait
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
}

// The window is the program's: its title and class name it, and
// WIN16_WINDOWED=1 alone opens a window of the emulated screen's size in the
// middle of the display. Nothing is said on stderr.
TEST_F(SaverOnX, WindowIsNamedAfterTheProgramAndCentred) {
    if (!Have("xwininfo"))
        GTEST_SKIP() << "xwininfo is not installed";
    saver = StartSaverProgram(folder, "/s",
                              {"DISPLAY=" + display, "WIN16_ROOT=" + folder.File("root"),
                               "WIN16_WINDOWED=1", "XDG_RUNTIME_DIR="});
    std::string tree = folder.File("tree.txt");
    std::string line;
    for (int i = 0; i < 100 && line.empty(); ++i) {
        Sleep(100);
        std::system(("DISPLAY=" + display + " xwininfo -root -tree > " + tree).c_str());
        std::string text = testsupport::ReadFile(tree);
        size_t at = text.find("\"tarvelin\": (");
        if (at != std::string::npos)
            line = text.substr(at, text.find('\n', at) - at);
    }
    ASSERT_FALSE(line.empty()) << testsupport::ReadFile(tree);
    // 800 x 600 centred on 1024 x 768.
    EXPECT_NE(line.find("(\"tarvelin\" \"tarvelin\")  800x600+112+84"), std::string::npos) << line;
    EXPECT_EQ(X("key a"), 0);
    ChildResult r = testsupport::WaitChild(saver, folder.Path(), 10000);
    finished = true;
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

} // namespace
