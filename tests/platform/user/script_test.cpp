// The host script's parser: what it accepts and why it refuses a line.
#include "settings/script.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using win16::ParseScript;
using win16::ScriptEvent;

TEST(ScriptTest, BadLinesAreRefusedWithNumberAndReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 jump", "line 1: unknown action 'jump'"},
        {"x key A", "line 1: bad time 'x' (seconds expected)"},
        {"-1 key A", "line 1: bad time '-1' (seconds expected)"},
        {"1e3 key A", "line 1: bad time '1e3' (seconds expected)"},
        {"\n\n# comment\n2", "line 4: no action"},
        {"1 key", "line 1: 'key' takes 1 argument"},
        {"1 key A B", "line 1: 'key' takes 1 argument"},
        {"1 key WINDOWS", "line 1: unknown key 'WINDOWS'"},
        {"1 keydown alt+A", "line 1: unknown key 'alt+A'"},
        {"1 key F13", "line 1: unknown key 'F13'"},
        {"2 key A\n1 key B", "line 2: time 1 is earlier than the line before"},
        {"1 move 10", "line 1: 'move' takes 2 arguments"},
        {"1 move 10 -5", "line 1: bad point '10 -5'"},
        {"1 click 1 2 up", "line 1: unknown button 'up'"},
        {"1 screenshot", "line 1: 'screenshot' needs a file"},
        {"1 record a.gif", "line 1: 'record' needs a file and seconds"},
        {"1 record a.gif 0", "line 1: bad duration '0'"},
        {"1 discard now", "line 1: 'discard' takes 0 arguments"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &events, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptTest, GoodLinesBecomeEvents) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript("# a script\n\n0.5 key alt+f4  # close\n1 keydown SHIFT\n1 move 10 20\n"
                            "1.25 click 3 4 right\n2 screenshot out dir/shot 1.png\n"
                            "2 record film.gif 1.5\n3 discard\n3 keyup escape\n",
                            &events, &error))
        << error;
    ASSERT_EQ(events.size(), 8u);
    using A = ScriptEvent::Action;
    EXPECT_EQ(events[0].action, A::Key);
    EXPECT_EQ(events[0].atMs, 500u);
    EXPECT_TRUE(events[0].alt);
    EXPECT_EQ(events[0].key, VK_F4);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].key, VK_SHIFT);
    EXPECT_EQ(events[2].x, 10);
    EXPECT_EQ(events[2].y, 20);
    EXPECT_EQ(events[3].atMs, 1250u);
    EXPECT_EQ(events[3].button, 1);
    EXPECT_EQ(events[4].file, "out dir/shot 1.png");
    EXPECT_EQ(events[5].file, "film.gif");
    EXPECT_EQ(events[5].durationMs, 1500u);
    EXPECT_EQ(events[6].action, A::Discard);
    EXPECT_EQ(events[7].key, VK_ESCAPE);
}

// Words and file names are cut at the same blanks, so a line means what the check saw.
TEST(ScriptTest, FileNamesEndWhereWordsEnd) {
    struct Case {
        const char* text;
        const char* file; // the event's file; null: refused
        const char* error;
    } cases[] = {
        {"0 record\vx 5", "x", nullptr},
        {"0 record x\v5", "x", nullptr},
        {"0 record\fa b.gif\t2\r", "a b.gif", nullptr},
        {"0 screenshot\vshot.png", "shot.png", nullptr},
        {"0 screenshot\tshot 1.png\v\r", "shot 1.png", nullptr},
        {"0 record\v\f5", nullptr, "line 1: 'record' needs a file and seconds"},
        {"0 screenshot\v\f\r", nullptr, "line 1: 'screenshot' needs a file"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        bool ok = ParseScript(c.text, &events, &error);
        EXPECT_EQ(ok, c.file != nullptr) << c.text << ": " << error;
        if (c.file && ok) {
            ASSERT_EQ(events.size(), 1u) << c.text;
            EXPECT_EQ(events[0].file, c.file) << c.text;
        }
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

TEST(ScriptTest, ByteOrderMarkAtTheStartIsSkipped) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript("\xEF\xBB\xBF"
                            "0.5 key A\n",
                            &events, &error))
        << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].atMs, 500u);
    // Only at the start: elsewhere it is text like any other.
    EXPECT_FALSE(ParseScript("0 key A\n\xEF\xBB\xBF"
                             "1 key B\n",
                             &events, &error));
    EXPECT_EQ(error.rfind("line 2: bad time", 0), 0u) << error;
}

TEST(ScriptTest, KeyNames) {
    struct Case {
        const char* name;
        int key;
    } cases[] = {{"A", 'A'},        {"z", 'Z'},      {"0", '0'},
                 {"F1", VK_F1},     {"F12", VK_F12}, {"RETURN", VK_RETURN},
                 {"MENU", VK_MENU}, {"F0", -1},      {"F01", -1},
                 {"AB", -1},        {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(win16::VirtualKeyByName(c.name), c.key) << c.name;
}

} // namespace
