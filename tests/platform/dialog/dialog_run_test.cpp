// The dialog demo run headless under host scripts: the keys, the click and
// Alt+F4 that end the About box with their results, the status window that
// stays open on Alt+F4, the message box over it, and what the screenshots
// show of them.
#include "child_process.h"
#include "files.h"
#include "png_pixels.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace testsupport;

namespace {

ChildResult RunDemo(const std::string& dir, const std::string& mode, const std::string& script) {
    std::ofstream(dir + "/script.txt") << script;
    return RunChild({DIALOG_DEMO, mode},
                    {"WIN16_DISPLAY=headless", "WIN16_CLOCK=virtual", "WIN16_SCREEN=640x480",
                     "WIN16_TIMEOUT=20", "WIN16_ROOT=" + dir + "/root",
                     "WIN16_SCRIPT=" + dir + "/script.txt"},
                    dir, 60000);
}

// The four numbers after `label` in the program's output.
bool Numbers(const std::string& out, const std::string& label, int* v, int count) {
    size_t at = out.find(label);
    if (at == std::string::npos)
        return false;
    const char* p = out.c_str() + at + label.size();
    for (int i = 0; i < count; ++i) {
        char* end;
        v[i] = int(std::strtol(p, &end, 10));
        if (end == p)
            return false;
        p = end;
    }
    return true;
}

TEST(DialogRunTest, AboutBoxEndsWithTheResultOfEnterEscapeClickAndAltF4) {
    std::string dir = MakeTempFolder();
    // Where the OK button is, from a first run that Enter ends.
    ChildResult first = RunDemo(dir, "/about", "0.5 screenshot about.png\n1 key RETURN\n");
    ASSERT_TRUE(first.finished) << first.err;
    EXPECT_NE(first.out.find("dialog 1\n"), std::string::npos) << first.out;
    int ok[2], box[4];
    ASSERT_TRUE(Numbers(first.out, "ok at", ok, 2)) << first.out;
    ASSERT_TRUE(Numbers(first.out, "dialog at", box, 4)) << first.out;
    // The box is centred on the 640 x 480 screen.
    EXPECT_LE(std::abs(box[0] + box[2] - 640), 1);
    EXPECT_LE(std::abs(box[1] + box[3] - 480), 1);

    struct Case {
        std::string script;
        const char* result;
    } cases[] = {
        {"1 key ESCAPE\n", "dialog 2\n"},
        {"1 key alt+F4\n", "dialog 2\n"},
        {"1 click " + std::to_string(ok[0]) + " " + std::to_string(ok[1]) + "\n", "dialog 1\n"},
        {"1 key SPACE\n", "dialog 1\n"},
    };
    for (const Case& c : cases) {
        ChildResult r = RunDemo(dir, "/about", c.script);
        ASSERT_TRUE(r.finished) << c.script << r.err;
        EXPECT_EQ(r.status, 0) << c.script << r.err;
        EXPECT_NE(r.out.find(c.result), std::string::npos) << c.script << r.out;
    }

    Picture shot;
    ASSERT_TRUE(ReadPng(dir + "/about.png", &shot));
    struct Pixel {
        const char* what;
        int x, y;
        uint32_t rgb;
    } pixels[] = {
        {"caption bar", box[0] + 40, box[1] + 8, 0xA6CAF0}, // the palette's sky blue
        {"white dialog background", box[0] + 8, box[3] - 8, 0xFFFFFF},
        {"grey button face", ok[0] - 14, ok[1] + 2, 0xC0C0C0},
        {"white bevel of the button", ok[0] - 18, ok[1] - 8, 0xFFFFFF},
        {"desktop", 5, 5, 0xA0A0A4},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(shot.At(p.x, p.y), p.rgb) << p.what << " at " << p.x << "," << p.y;
}

TEST(DialogRunTest, StatusWindowStaysOnAltF4AndTheMessageBoxAnswers) {
    std::string dir = MakeTempFolder();
    struct Case {
        const char* key;
        const char* answer;
    } cases[] = {{"RETURN", "message box 1\n"}, {"ESCAPE", "message box 2\n"}};
    std::string out;
    for (const Case& c : cases) {
        ChildResult r = RunDemo(dir, "/status",
                                std::string("0.3 screenshot status.png\n0.5 key alt+F4\n") +
                                    "1.5 screenshot box.png\n2 key " + c.key + "\n");
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("status open\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.answer), std::string::npos) << c.key << r.out;
        out = r.out;
    }
    int status[4];
    ASSERT_TRUE(Numbers(out, "status at", status, 4));
    Picture shot, box;
    ASSERT_TRUE(ReadPng(dir + "/status.png", &shot));
    ASSERT_TRUE(ReadPng(dir + "/box.png", &box));
    EXPECT_EQ(shot.At(status[2] - 10, status[3] - 40), 0xFFFFFFu) << "white status window";
    // The box covers the screen's centre, white around its text.
    EXPECT_EQ(box.At(320, 240 - 60), 0xFFFFFFu);
    EXPECT_NE(ReadFile(dir + "/status.png"), ReadFile(dir + "/box.png"));
}

} // namespace
