// The demo program in a real full-screen SDL window under Xvfb: an X
// screenshot of the whole display shows what it drew, and a key sent with
// xdotool arrives as WM_KEYDOWN. Skipped when Xvfb or its tools are missing.
#include "child_process.h"
#include "files.h"
#include "png_pixels.h"
#include "temp_folder.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace testsupport;
using testsupport::Have;
using testsupport::SleepMs;

namespace {

class XvfbTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwd", "xdotool", "convert"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is not installed: the test under Xvfb is skipped";
        dir = MakeTempFolder();
        ASSERT_TRUE(xvfb.Start("1024x768x24")) << "Xvfb did not start";
        display = xvfb.Display();
    }
    bool Screenshot(Picture* picture) {
        std::string png = dir + "/x.png";
        return xvfb.Screenshot(png) && ReadPng(png, picture);
    }

    testsupport::Xvfb xvfb;
    std::string dir, display;
};

TEST_F(XvfbTest, FullScreenWindowShowsTheDrawingAndGetsKeys) {
    struct Point {
        int x, y;
        uint32_t rgb;
    };
    struct Case {
        std::vector<std::string> settings; // besides the display
        std::vector<Point> points;
        int mouseX, mouseY; // the screen point of display point (600, 500)
    } cases[] = {
        {{},
         {{150, 150, 0xFF0000},
          {350, 150, 0x00FF00},
          {550, 150, 0x0000FF},
          {0, 0, 0x000000},
          {1023, 767, 0x000000},
          {1023, 0, 0x000000},
          {0, 767, 0x000000}},
         600,
         500},
        // Twice as large, by whole pixels: screen (100, 100) is display (200, 200).
        {{"WIN16_SCREEN=512x384"},
         {{199, 199, 0x000000},
          {200, 200, 0xFF0000},
          {399, 399, 0xFF0000},
          {400, 400, 0x000000},
          {700, 250, 0x00FF00},
          {1010, 250, 0x0000FF}},
         300,
         250},
        // A window of the screen's size in the middle of the display.
        {{"WIN16_WINDOWED=1", "WIN16_SCREEN=640x480"},
         {{291, 243, 0x000000}, {292, 244, 0xFF0000}, {391, 343, 0xFF0000}, {500, 250, 0x00FF00}},
         408,
         356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.empty() ? "" : c.settings.back());
        std::vector<std::string> env{"DISPLAY=" + display, "WIN16_DISPLAY=sdl",
                                     "WIN16_ROOT=" + dir + "/root"};
        env.insert(env.end(), c.settings.begin(), c.settings.end());
        std::string away = "DISPLAY=" + display + " xdotool mousemove 5 5";
        EXPECT_EQ(std::system(away.c_str()), 0);
        pid_t demo = StartChild({DEMO_PROGRAM}, env, dir);
        Picture shot;
        bool drawn = false;
        for (int i = 0; i < 100 && !drawn; ++i) {
            SleepMs(100);
            drawn = Screenshot(&shot) && shot.At(c.points[1].x, c.points[1].y) == c.points[1].rgb &&
                    shot.At(c.points[2].x, c.points[2].y) == c.points[2].rgb;
        }
        EXPECT_TRUE(drawn) << ReadFile(dir + "/child.err");
        EXPECT_EQ(shot.width, 1024);
        EXPECT_EQ(shot.height, 768);
        for (const Point& p : c.points)
            EXPECT_EQ(shot.At(p.x, p.y), p.rgb) << p.x << "," << p.y;

        // The window appearing under the pointer moved nothing; a real movement does.
        EXPECT_EQ(ReadFile(dir + "/child.out"), "");
        std::string move = "DISPLAY=" + display + " xdotool mousemove 600 500 click 1";
        EXPECT_EQ(std::system(move.c_str()), 0);
        std::string expected = "WM_MOUSEMOVE " + std::to_string(c.mouseX) + " " +
                               std::to_string(c.mouseY) + "\nWM_LBUTTONDOWN " +
                               std::to_string(c.mouseX) + " " + std::to_string(c.mouseY) + "\n";
        for (int i = 0; i < 50 && ReadFile(dir + "/child.out") != expected; ++i)
            SleepMs(100);
        EXPECT_EQ(ReadFile(dir + "/child.out"), expected);

        std::string key = "DISPLAY=" + display + " xdotool key a";
        EXPECT_EQ(std::system(key.c_str()), 0);
        ChildResult r = WaitChild(demo, dir, 10000);
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 'A');
        EXPECT_NE(r.out.find("WM_KEYDOWN 65"), std::string::npos) << r.out;
    }
}

} // namespace
