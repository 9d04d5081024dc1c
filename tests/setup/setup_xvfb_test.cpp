// `setup` from the build folder on a real X display (Xvfb): it installs into
// a temporary WIN16_ROOT, and the saver it starts covers the whole display
// with a window of its own. Skipped when Xvfb or its tools are missing.
#include "setup_run.h"

#include "png_pixels.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace setuptest;
using testsupport::Have;
using testsupport::SleepMs;

namespace {

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

class SetupXvfbTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwd", "xwininfo", "xdotool", "convert"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is not installed: the test under Xvfb is skipped";
        ASSERT_FALSE(tmp.Path().empty());
        ASSERT_TRUE(xvfb.Start("1024x768x24")) << "Xvfb did not start";
        display = xvfb.Display();
    }
    std::string X(const std::string& command) {
        return Output("DISPLAY=" + display + " " + command);
    }
    // The saver's top-level window covers the whole display (its X class
    // is the program's name).
    bool SaverCoversTheDisplay() {
        std::string tree = X("xwininfo -root -children");
        for (std::size_t at = 0, end; (end = tree.find('\n', at)) != std::string::npos;
             at = end + 1) {
            std::string line = tree.substr(at, end - at);
            if (line.find("\"TARVELIN.SCR\"") != std::string::npos &&
                line.find(" 1024x768+0+0 ") != std::string::npos)
                return true;
        }
        return false;
    }
    bool Screenshot(testsupport::Picture* picture) {
        std::string png = tmp.Path() + "/x.png";
        return xvfb.Screenshot(png) && testsupport::ReadPng(png, picture);
    }

    testsupport::TempFolder tmp{"tarvelin-setup"};
    testsupport::Xvfb xvfb;
    std::string display;
};

TEST_F(SetupXvfbTest, InstallsAndTheStartedSaverCoversTheDisplay) {
    testsupport::Picture empty;
    ASSERT_TRUE(Screenshot(&empty));
    std::string root = tmp.Path() + "/root";
    RunOptions options;
    options.script = "3 key RETURN\n"; // the success box, long after the extraction
    // No runtime folder, as for a user on a bare X server; no sound card.
    options.env = {"DISPLAY=" + display, "WIN16_DISPLAY=sdl", "WIN16_CLOCK=real",
                   "XDG_RUNTIME_DIR="};
    Outcome r = RunProgram(SETUP_PROGRAM, {}, root, tmp.Path() + "/work", options);
    ASSERT_EQ(r.status, 0) << r.err;
    // The success box beeps: audio only opens where there is sound, and SDL
    // tries no display but the one named, so nothing is printed.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(root + "/drive_c/WINDOWS/TARVELIN.SCR"), ReadFile(SAVER_PROGRAM));

    bool covered = false;
    for (int i = 0; i < 100 && !covered; ++i, SleepMs(100))
        covered = SaverCoversTheDisplay();
    ASSERT_TRUE(covered) << "no window of the saver covers the display";
    SleepMs(1000);
    testsupport::Picture shot;
    ASSERT_TRUE(Screenshot(&shot));
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    EXPECT_NE(shot.rgb, empty.rgb) << "the saver drew nothing";

    // A key ends the saver, and its window goes.
    X("xdotool key space");
    for (int i = 0; i < 100 && SaverCoversTheDisplay(); ++i)
        SleepMs(100);
    EXPECT_FALSE(SaverCoversTheDisplay()) << "the saver did not end on a key";
    EXPECT_TRUE(WaitUntilNoProgramRuns(root, 10000));
}

} // namespace
