// tarvelin's command lines and the ways a run ends, each run as its own
// process on the headless screen with a host script, judged by what its
// screenshots show.
#include "files.h"
#include "saver_process.h"
#include "screen_analysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace savertest;

namespace {

constexpr std::uint32_t BLACK = 0x000000;

// What a screenshot shows: 'A' the About box centred on the screen, 'S' the
// saver (black, with smileys), '-' no screenshot (the program had ended),
// '?' anything else.
char WhatIsShown(const RunFolder& folder, const std::string& name) {
    if (!folder.Has(name))
        return '-';
    Picture shot = folder.Shot(name);
    if (shot.rgb.empty())
        return '?';
    std::uint32_t desktop = shot.At(0, 0);
    std::vector<Box> pieces = Pieces(shot, desktop);
    if (desktop == BLACK && !pieces.empty() && pieces[0].Width() < 300)
        return 'S';
    if (desktop != BLACK && !pieces.empty()) {
        const Box& box = pieces[0];
        bool centred = std::abs(box.left + box.right - shot.width) <= 2 &&
                       std::abs(box.top + box.bottom - shot.height) <= 2;
        if (centred && box.Width() > 150 && box.Width() < 400)
            return 'A';
    }
    return '?';
}

TEST(CommandLine, OptionsRunInOrder) {
    // Escape at 1.5 s closes whichever comes first, a key at 4 s the next.
    const std::string script = "1 screenshot first.png\n1.5 key ESCAPE\n3 screenshot second.png\n"
                               "4 key A\n6 screenshot third.png\n7 key A\n";
    struct Case {
        const char* line;
        const char* shown; // first, second, third screenshot
    } cases[] = {
        {"/c", "A--"},    {"/C", "A--"},   {"/s", "S--"},    {"-S", "S--"},   {"", "S--"},
        {"/x", "S--"},    {"/p", "S--"},   {"/c /s", "AS-"}, {"/c/s", "AS-"}, {"/cs", "A--"},
        {"/s /s", "SS-"}, {"/s /", "S--"}, {"/", "S--"},     {"-", "S--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("command line \"") + c.line + "\"");
        RunFolder folder;
        ChildResult r = RunSaverProgram(folder, c.line, script);
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        std::string shown{WhatIsShown(folder, "first.png"), WhatIsShown(folder, "second.png"),
                          WhatIsShown(folder, "third.png")};
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(AboutBox, ClosedByOkEnterEscapeAndTheSystemMenu) {
    struct Case {
        const char* event;
        bool closes;
    } cases[] = {
        {"key ESCAPE", true},    {"key RETURN", true},
        {"click 319 296", true}, // the OK button of the box centred on 640 x 480
        {"key alt+F4", true},    // the system menu's Close
        {"key A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        RunFolder folder;
        ChildResult r = RunSaverProgram(
            folder, "/c", std::string("1 ") + c.event + "\n2 screenshot after.png\n3 key ESCAPE\n");
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(WhatIsShown(folder, "after.png"), c.closes ? '-' : 'A');
    }
}

TEST(Ending, InputThatEndsTheSaverAndInputThatDoesNot) {
    struct Case {
        const char* events;
        bool ends;
    } cases[] = {
        {"2 key SPACE", true},
        {"2 keydown SHIFT", true}, // at the press, with no release
        {"2 key alt+A", true},
        {"2 click 100 100 left", true},
        {"2 click 100 100 right", true},
        {"2 click 100 100 middle", true},
        {"2 keyup A", false},
        {"2 move 300 300", false}, // the first movement only sets the square
        {"2 move 300 300\n3 move 349 300", false},
        {"2 move 300 300\n3 move 350 300", true},
        {"2 move 300 300\n3 move 300 350", true},
        {"2 move 300 300\n3 move 250 250", false}, // left and top edges are inside
        {"2 move 300 300\n3 move 249 300", true},
        {"2 move 300 300\n3 move 300 249", true},
        // A square around (50, 50) starts at (0, 0), which counts as not set.
        {"2 move 50 50\n3 move 101 50", false},
        {"2 move 50 50\n3 move 101 50\n4 move 151 50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        RunFolder folder;
        ChildResult r = RunSaverProgram(
            folder, "/s", std::string(c.events) + "\n6 screenshot alive.png\n7 key A\n");
        ASSERT_TRUE(r.finished) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(WhatIsShown(folder, "alive.png"), c.ends ? '-' : 'S');
    }
}

TEST(Ending, CursorIsHiddenWhileTheSaverRuns) {
    RunFolder folder;
    ChildResult r = RunSaverProgram(folder, "/s", "2 move 8 8\n3 screenshot moved.png\n4 key A\n");
    ASSERT_TRUE(r.finished) << r.err;
    Picture shot = folder.Shot("moved.png");
    // No smiley reaches this corner: their round faces keep off it.
    for (int y = 6; y < 20; ++y)
        for (int x = 6; x < 16; ++x)
            ASSERT_EQ(shot.At(x, y), BLACK) << "the cursor is drawn at " << x << "," << y;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The host answers these itself: nothing starts, and no display is needed
// (without one a started saver would end with 3 at once).
TEST(HostOptions, HelpVersionAndUnknownOptions) {
    struct Case {
        const char* args;
        int status;
        const char* out; // the start of stdout
        const char* err; // part of stderr; "" for none at all
    } cases[] = {
        {"--help", 0, "Usage: tarvelin [/s | /c]", ""},
        {"-h", 0, "Usage: tarvelin", ""},
        {"/?", 0, "Usage: tarvelin", ""},
        {"/s --help", 0, "Usage: tarvelin", ""},
        {"--version", 0, "tarvelin " PROJECT_VERSION_TEXT "\n", ""},
        {"--bogus", 2, "", "tarvelin: unknown option '--bogus'\n\nUsage: tarvelin"},
        {"/s --version --bogus", 2, "", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunFolder folder;
        std::vector<std::string> argv{TARVELIN_PROGRAM};
        std::istringstream words(c.args);
        for (std::string word; words >> word;)
            argv.push_back(word);
        ChildResult r = testsupport::RunChild(
            argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "WIN16_ROOT=" + folder.File("root")},
            folder.Path(), 30000);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out.substr(0, std::strlen(c.out)), c.out);
        if (*c.err) {
            EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
        // The usage names the settings with their defaults and the statuses.
        const std::string& usage = c.status == 0 ? r.out : r.err;
        if (!Contains(usage, "Usage:"))
            continue;
        for (const char* part : {"/c, -c", "WIN16_DISPLAY=", "WIN16_RECORD_FPS=N", "default: 25",
                                 "Exit statuses of the program: 0", "124 WIN16_TIMEOUT"})
            EXPECT_TRUE(Contains(usage, part)) << part;
    }
}

// A display number nobody serves: no socket for it.
std::string UnservedDisplay() {
    for (int n = 900;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return ":" + std::to_string(n);
}

// Without a display a saver run with nothing to end it would go on unseen
// for ever: it ends with 3 and says how to run headless. With an end (a
// timeout, a script) it still runs headless.
TEST(NoDisplay, EndsWithThreeAndSaysWhyAndHow) {
    std::string unserved = UnservedDisplay();
    struct Case {
        std::vector<std::string> env;
        int status;
        std::string err;
    } cases[] = {
        {{"DISPLAY=", "WAYLAND_DISPLAY="}, 3, "no display (DISPLAY is not set)"},
        {{"DISPLAY=" + unserved, "WAYLAND_DISPLAY="},
         3,
         "no display (cannot connect to X display " + unserved + ")"},
        {{"DISPLAY=" + unserved, "WAYLAND_DISPLAY=", "WIN16_DISPLAY=sdl"},
         3,
         "WIN16_DISPLAY=sdl: cannot connect to X display " + unserved},
        {{"DISPLAY=" + unserved, "WAYLAND_DISPLAY=", "WIN16_TIMEOUT=0.5"},
         124,
         "cannot connect to X display " + unserved + "): running headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env[0] + " " + c.env.back());
        RunFolder folder;
        std::vector<std::string> env = c.env;
        env.push_back("WIN16_ROOT=" + folder.File("root"));
        ChildResult r = testsupport::RunChild({TARVELIN_PROGRAM, "/s"}, env, folder.Path(), 30000);
        ASSERT_TRUE(r.finished) << "it ran on without a display";
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
        if (c.status == 3 && c.env.size() == 2) {
            EXPECT_TRUE(Contains(r.err, "WIN16_DISPLAY=headless WIN16_TIMEOUT=10 tarvelin"))
                << r.err;
        }
        // Only our own lines: no video driver's or Wayland's complaints.
        for (const char* noise : {"offscreen", "XDG_RUNTIME_DIR", "ALSA"})
            EXPECT_FALSE(Contains(r.err, noise)) << r.err;
    }
}

// The smileys start where the random generator puts them, and it is seeded
// from the clock: on the real clock each start shows another picture, on the
// virtual clock every run the same one.
TEST(Seed, RealClockStartsDifferVirtualOnesRepeat) {
    auto centres = [](const std::string& clock) {
        RunFolder folder;
        std::ofstream(folder.File("script.txt")) << "0.4 screenshot shot.png\n0.5 key SPACE\n";
        std::vector<std::string> settings = SaverSettings(folder, "640x480");
        settings.push_back("WIN16_CLOCK=" + clock);
        ChildResult r =
            testsupport::WaitChild(StartSaverProgram(folder, "/s", settings), folder.Path(), 60000);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::pair<int, int>> at;
        for (const Box& b : Pieces(folder.Shot("shot.png"), BLACK))
            at.push_back({b.CentreX(), b.CentreY()});
        return at;
    };
    // Positions a few frames apart on the same path lie within this distance.
    auto near = [](const std::vector<std::pair<int, int>>& a,
                   const std::vector<std::pair<int, int>>& b) {
        for (auto [x, y] : a) {
            bool found = false;
            for (auto [u, v] : b)
                found = found || (std::abs(x - u) <= 40 && std::abs(y - v) <= 40);
            if (!found)
                return false;
        }
        return a.size() == b.size();
    };
    auto virtual1 = centres("virtual"), virtual2 = centres("virtual");
    ASSERT_FALSE(virtual1.empty()) << "no smileys on the screen";
    EXPECT_EQ(virtual1, virtual2);
    auto real1 = centres("real"), real2 = centres("real");
    ASSERT_FALSE(real1.empty()) << "no smileys on the screen";
    EXPECT_FALSE(near(real1, real2)) << "two starts show the smileys in the same places";
}

TEST(SingleInstance, SecondInstanceEndsAtOnceWithOne) {
    RunFolder first, second;
    pid_t running = StartSaverProgram(
        first, "/s", {"WIN16_DISPLAY=headless", "WIN16_ROOT=" + first.File("root")});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto started = std::chrono::steady_clock::now();
    ChildResult again = testsupport::RunChild(
        {TARVELIN_PROGRAM, "/s"}, {"WIN16_DISPLAY=headless", "WIN16_ROOT=" + first.File("root")},
        second.Path(), 10000);
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(again.finished);
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_LT(took, std::chrono::seconds(5));
    kill(running, SIGTERM);
    ChildResult r = testsupport::WaitChild(running, first.Path(), 10000);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace

// The libraries behind text and pictures are loaded by what a run does, not
// at start: a plain saver run maps none of them (as the dynamic linker's
// list of the files it loads shows), and headless never maps SDL.
TEST(Libraries, LoadedOnlyWhenTextOrAPictureIsAskedFor) {
    const char* libraries[] = {"libfreetype.so", "libfontconfig.so", "libpng16.so", "libgif.so",
                               "libSDL2"};
    struct Case {
        const char* line;
        const char* script;
        const char* loaded; // per library above: 'y' loaded, '-' not
    } cases[] = {
        {"/s", "2 key SPACE\n", "-----"},
        {"/s", "1 screenshot shot.png\n2 key SPACE\n", "--y--"},
        {"/s", "0.5 record film.gif 1\n2 key SPACE\n", "---y-"},
        {"/c", "1 key RETURN\n", "yyy--"}, // FreeType itself needs libpng
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + ": " + c.script);
        RunFolder folder;
        testsupport::WriteFile(folder.File("script.txt"), c.script);
        std::vector<std::string> settings = SaverSettings(folder, "640x480");
        settings.push_back("LD_DEBUG=files");
        ChildResult r = testsupport::WaitChild(StartSaverProgram(folder, c.line, settings),
                                               folder.Path(), 60000);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0);
        std::string loaded;
        for (const char* library : libraries)
            loaded += Contains(r.err, std::string("file=") + library) ? 'y' : '-';
        EXPECT_EQ(loaded, c.loaded);
    }
}
