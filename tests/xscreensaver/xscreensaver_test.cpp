// Tarvelin as an XScreenSaver hack, end to end under Xvfb: Debian's real
// daemon, run as an unprivileged user with a home of its own and a
// ~/.xscreensaver that lists only `tarvelin --root`, blanks on request and
// shows the smileys; a mouse movement unblanks, the daemon sends SIGTERM and
// the saver ends within a second through its normal exit. The settings
// preview's `--root --window-id` draws into the given window and nowhere else,
// with and without the server's shared memory, and scales the picture when
// the window grows. Skipped when Xvfb or XScreenSaver is missing.
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) would clash with its names.
#include "files.h"
#include "temp_folder.h"
#include "x_server.h"

#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace xsstest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTestUser = "tarvelin-xss";

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Starts argv in `dir` with stdout and stderr in dir/NAME.log; `env` replaces
// the environment entirely, so the daemon sees only what a session gives it.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& name) {
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    setpgid(0, 0);
    int log = open((dir + "/" + name + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir.c_str()) != 0 || log < 0)
        _exit(126);
    dup2(log, 1);
    dup2(log, 2);
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
}

// Waits at most timeoutMs for a child; its exit status, or -1 when it was
// killed by a signal, -2 when it was still running (it is killed then).
int Reap(pid_t pid, int timeoutMs) {
    auto start = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (MsSince(start) > timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        SleepMs(5);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A process that is gone or only a zombie waiting for its reaper.
bool Ended(pid_t pid) {
    std::string stat = testsupport::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(')');
    return stat.empty() || paren == std::string::npos || paren + 2 >= stat.size() ||
           stat[paren + 2] == 'Z';
}

// Live processes whose environment has HOME=home, with their names.
std::vector<std::pair<pid_t, std::string>> ProcessesWithHome(const std::string& home) {
    std::vector<std::pair<pid_t, std::string>> found;
    std::string marker = "HOME=" + home;
    DIR* dir = opendir("/proc");
    if (!dir)
        return found;
    while (dirent* e = readdir(dir)) {
        pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0 || Ended(pid))
            continue;
        std::string base = "/proc/" + std::string(e->d_name);
        std::string env = testsupport::ReadFile(base + "/environ");
        std::stringstream entries(env);
        for (std::string entry; std::getline(entries, entry, '\0');)
            if (entry == marker) {
                std::string name = testsupport::ReadFile(base + "/comm");
                found.emplace_back(pid, name.substr(0, name.find('\n')));
                break;
            }
    }
    closedir(dir);
    return found;
}

// How a picture of the saver looks: mostly black, with yellow faces.
struct Look {
    double black = 0;
    int yellow = 0;
};

Look LookAt(const Shot& shot) {
    Look look;
    size_t black = 0;
    for (uint32_t p : shot.rgb) {
        black += p == 0;
        look.yellow += IsFaceYellow(p);
    }
    look.black = shot.rgb.empty() ? 0 : double(black) / double(shot.rgb.size());
    return look;
}

// Pixels that differ between two pictures of the same size.
size_t Changed(const Shot& a, const Shot& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
        n += a.rgb[i] != b.rgb[i];
    return n;
}

class XScreenSaverTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xscreensaver", "xscreensaver-command", "xdotool"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is not installed: the XScreenSaver test is skipped";
        dir = tempFolder.Path();
        chmod(dir.c_str(), 0755);
        number = 60 + int(getpid() % 60);
    }
    void TearDown() override {
        if (!home.empty())
            for (auto& [pid, name] : ProcessesWithHome(home))
                kill(pid, SIGKILL);
        for (pid_t pid : started)
            if (pid > 0) {
                kill(-pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        server.Stop();
        // A failed test keeps its folder, to look at the logs.
        if (HasFailure())
            tempFolder.Keep();
    }

    // The user the daemon runs as: this one, or (as root) a system user
    // made for the test.
    void DaemonUser(uid_t* uid, gid_t* gid) {
        *uid = geteuid();
        *gid = getegid();
        if (*uid != 0)
            return;
        if (!getpwnam(kTestUser)) {
            std::string add = "useradd --system --no-create-home --shell /usr/sbin/nologin ";
            ASSERT_EQ(std::system((add + kTestUser).c_str()), 0);
        }
        passwd* user = getpwnam(kTestUser);
        ASSERT_TRUE(user);
        *uid = user->pw_uid;
        *gid = user->pw_gid;
    }

    // The home of the daemon's user, owned by that user; with a
    // ~/.xscreensaver that lists only tarvelin unless `bare`.
    bool MakeHome(uid_t uid, gid_t gid, bool bare = false) {
        home = dir + "/home";
        fs::create_directories(home);
        fs::create_directories(dir + "/bin");
        // The daemon finds hacks on its PATH, as an installed one is found.
        fs::create_symlink(TARVELIN_PROGRAM, dir + "/bin/tarvelin");
        if (bare)
            return chown(home.c_str(), uid, gid) == 0;
        std::ofstream(home + "/.xscreensaver") << "mode:\t\tone\n"
                                                  "selected:\t0\n"
                                                  "timeout:\t1:00:00\n"
                                                  "cycle:\t\t0\n"
                                                  "lock:\t\tFalse\n"
                                                  "splash:\t\tFalse\n"
                                                  "fade:\t\tFalse\n"
                                                  "unfade:\t\tFalse\n"
                                                  "dpmsEnabled:\tFalse\n"
                                                  "verbose:\tTrue\n"
                                                  "programs:\ttarvelin --root \\n\n";
        return chown(home.c_str(), uid, gid) == 0 &&
               chown((home + "/.xscreensaver").c_str(), uid, gid) == 0;
    }

    // XScreenSaver refuses to run as root: then its commands run as a
    // system user made for the test. The environment is set after the user
    // change, which would otherwise put the user's own HOME back.
    std::vector<std::string> AsDaemonUser(const std::vector<std::string>& command) const {
        std::vector<std::string> argv;
        if (geteuid() == 0)
            argv = {"runuser", "-u", kTestUser, "--"};
        for (const char* part : {"env", "-i"})
            argv.push_back(part);
        for (const std::string& e : {"HOME=" + home, "DISPLAY=" + server.Name(),
                                     "PATH=" + dir + "/bin:/usr/bin:/bin", std::string("LANG=C")})
            argv.push_back(e);
        argv.insert(argv.end(), command.begin(), command.end());
        return argv;
    }

    // The running hack's process: its instance lock names it.
    pid_t HackPid(std::string* lock) const {
        std::string folder = home + "/.local/share/win16/.win16/instances";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            std::string name = entry.path().filename();
            if (name.rfind("TARVELIN.", 0) == 0 && name.size() > 5 &&
                name.compare(name.size() - 5, 5, ".lock") == 0) {
                *lock = entry.path();
                std::string pid = name.substr(0, name.size() - 5);
                return pid_t(std::atoi(pid.substr(pid.rfind('.') + 1).c_str()));
            }
        }
        return 0;
    }

    testsupport::TempFolder tempFolder{"tarvelin-xss"};
    std::string dir, home;
    int number = 0;
    XServer server;
    std::vector<pid_t> started;
};

TEST_F(XScreenSaverTest, DaemonShowsTheSaverAndEndsItWhenTheMouseMoves) {
    uid_t uid;
    gid_t gid;
    ASSERT_NO_FATAL_FAILURE(DaemonUser(&uid, &gid));
    ASSERT_TRUE(MakeHome(uid, gid));
    ASSERT_TRUE(server.Start(number, "1024x768x24", {}, dir))
        << testsupport::ReadFile(dir + "/xvfb.log");

    started.push_back(Start(AsDaemonUser({"xscreensaver", "--no-splash", "--verbose"}),
                            {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, dir, "daemon"));
    // The daemon answers commands once it has set itself up.
    bool active = false;
    for (int i = 0; i < 50 && !active; ++i) {
        pid_t command = Start(AsDaemonUser({"xscreensaver-command", "-activate"}),
                              {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, dir, "command");
        active = Reap(command, 5000) == 0;
        if (!active)
            SleepMs(200);
    }
    ASSERT_TRUE(active) << testsupport::ReadFile(dir + "/command.log")
                        << testsupport::ReadFile(dir + "/daemon.log");

    std::string lock;
    pid_t hack = 0;
    for (int i = 0; i < 200 && !hack; ++i, SleepMs(50))
        hack = HackPid(&lock);
    ASSERT_GT(hack, 0) << "the daemon started no tarvelin\n"
                       << testsupport::ReadFile(dir + "/daemon.log");

    // The bounce phase comes first and lasts at least 15 seconds; on a busy
    // machine the first picture may take a while.
    Shot first, second;
    for (auto start = Clock::now(); MsSince(start) < 10000; SleepMs(100)) {
        ASSERT_TRUE(server.Grab(server.Root(), 0, 0, 1024, 768, &first));
        Look seen = LookAt(first);
        if (seen.black > 0.85 && seen.yellow > 6 * 500)
            break;
    }
    SleepMs(400);
    ASSERT_TRUE(server.Grab(server.Root(), 0, 0, 1024, 768, &second));
    Look look = LookAt(first);
    EXPECT_GT(look.black, 0.85) << "the screen is not black";
    EXPECT_GT(look.yellow, 6 * 500) << "no smileys on the screen";
    EXPECT_GT(Changed(first, second), 1000u) << "the smileys do not move";

    // xdotool's absolute move warps the pointer, which the daemon does not
    // take for activity; a relative one goes through XTEST as a real mouse.
    // Right after blanking the daemon lets motion pass for a moment: a
    // movement it ignored is made again.
    int64_t endedMs = -1;
    for (int attempt = 0; attempt < 8 && endedMs < 0; ++attempt) {
        auto moved = Clock::now();
        pid_t mouse =
            Start({"xdotool", "mousemove_relative", "--", attempt % 2 ? "-80" : "80", "80"},
                  {"DISPLAY=" + server.Name()}, dir, "mouse");
        ASSERT_EQ(Reap(mouse, 5000), 0);
        while (!Ended(hack) && MsSince(moved) < 1500)
            SleepMs(5);
        if (Ended(hack))
            endedMs = MsSince(moved);
    }
    std::string log = testsupport::ReadFile(dir + "/daemon.log");
    EXPECT_NE(log.find("killing pid " + std::to_string(hack) + " (tarvelin)"), std::string::npos)
        << log;
    // The daemon sends SIGTERM as soon as it sees the movement; the saver
    // has a second from there, and the daemon some of the rest.
    ASSERT_GE(endedMs, 0) << "tarvelin did not end within 1.5 s of a mouse movement";
    std::printf("tarvelin ended %lld ms after the mouse moved\n", (long long)endedMs);
    // The host releases the instance lock only after WinMain and the exit
    // routines have returned: a process ended any other way leaves it.
    EXPECT_FALSE(fs::exists(lock)) << "tarvelin did not run its exit routines";

    SleepMs(300);
    for (auto& [pid, name] : ProcessesWithHome(home)) {
        EXPECT_NE(name, "tarvelin") << "process " << pid << " left behind";
    }

    // And once the daemon itself has gone, nothing of the session is left.
    pid_t exit = Start(AsDaemonUser({"xscreensaver-command", "-exit"}),
                       {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, dir, "command");
    EXPECT_EQ(Reap(exit, 5000), 0) << testsupport::ReadFile(dir + "/command.log");
    EXPECT_GE(Reap(started[0], 5000), 0) << "the daemon did not end";
    started.clear();
    SleepMs(300);
    for (auto& [pid, name] : ProcessesWithHome(home))
        ADD_FAILURE() << "process " << pid << " (" << name << ") left behind";
}

// The settings dialog's preview: a small window of its own, whose id comes
// with --window-id and wins over XSCREENSAVER_WINDOW.
TEST_F(XScreenSaverTest, PreviewDrawsIntoItsWindowOnlyAndScalesWhenItGrows) {
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        int depth; // of the preview window; 32 carries alpha, as under a compositor
    } cases[] = {
        {"shared memory", {}, 24},
        {"no shared memory", {"-extension", "MIT-SHM"}, 24},
        {"window with alpha", {}, 32},
    };
    const int left = 150, top = 120, width = 565, height = 317;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Start(number, "1280x1024x24", c.serverArgs, dir))
            << testsupport::ReadFile(dir + "/xvfb.log");
        ::Display* x = server.Connection();
        ::Window root = server.Root();
        const unsigned long grey = 0x405060;
        XVisualInfo visual;
        ASSERT_TRUE(XMatchVisualInfo(x, DefaultScreen(x), c.depth, TrueColor, &visual));
        XSetWindowAttributes attributes{};
        attributes.colormap = XCreateColormap(x, root, visual.visual, AllocNone);
        attributes.background_pixel = grey | (c.depth == 32 ? 0xFF000000 : 0);
        ::Window preview =
            XCreateWindow(x, root, left, top, width, height, 0, c.depth, InputOutput, visual.visual,
                          CWColormap | CWBackPixel | CWBorderPixel, &attributes);
        XMapWindow(x, preview);
        XSync(x, False);
        ::Window parent, *children = nullptr;
        unsigned before = 0, after = 0;
        XQueryTree(x, root, &root, &parent, &children, &before);
        XFree(children);
        Shot outsideBefore;
        ASSERT_TRUE(server.Grab(root, 0, 0, 1280, 1024, &outsideBefore));

        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", preview);
        char rootId[32];
        std::snprintf(rootId, sizeof rootId, "0x%lx", root);
        fs::create_directories(dir + "/win16");
        pid_t hack =
            Start({TARVELIN_PROGRAM, "--root", "--window-id", id},
                  {"DISPLAY=" + server.Name(), "XSCREENSAVER_WINDOW=" + std::string(rootId),
                   "WIN16_ROOT=" + dir + "/win16", "HOME=" + dir},
                  dir, "preview");
        started.push_back(hack);
        Shot inside;
        for (auto start = Clock::now(); MsSince(start) < 10000; SleepMs(100)) {
            ASSERT_TRUE(server.Grab(preview, 0, 0, width, height, &inside));
            Look seen = LookAt(inside);
            if (seen.black > 0.6 && seen.yellow > 6 * 150)
                break;
        }
        Look look = LookAt(inside);
        EXPECT_GT(look.black, 0.6) << "the preview window is not black";
        EXPECT_GT(look.yellow, 6 * 150) << "no smileys in the preview window";
        EXPECT_EQ(inside.translucent, 0u) << "pixels drawn without their alpha";

        Shot outsideAfter;
        ASSERT_TRUE(server.Grab(root, 0, 0, 1280, 1024, &outsideAfter));
        size_t changedOutside = 0;
        for (int y = 0; y < 1024; ++y)
            for (int xx = 0; xx < 1280; ++xx)
                if (xx < left || xx >= left + width || y < top || y >= top + height)
                    changedOutside += outsideBefore.At(xx, y) != outsideAfter.At(xx, y);
        EXPECT_EQ(changedOutside, 0u) << "drawn outside the preview window";
        XQueryTree(x, root, &root, &parent, &children, &after);
        XFree(children);
        EXPECT_EQ(after, before) << "tarvelin made a window of its own";

        // Twice the size: every screen pixel becomes a 2 x 2 block. (A
        // window read back must lie wholly on the server's screen.)
        XMoveResizeWindow(x, preview, 10, 10, 2 * width, 2 * height);
        XSync(x, False);
        Shot grown;
        size_t split = 0;
        for (auto start = Clock::now(); MsSince(start) < 5000; SleepMs(100)) {
            ASSERT_TRUE(server.Grab(preview, 0, 0, 2 * width, 2 * height, &grown));
            split = 0;
            for (int y = 0; y < 2 * height; y += 2)
                for (int xx = 0; xx < 2 * width; xx += 2) {
                    uint32_t p = grown.At(xx, y);
                    split += grown.At(xx + 1, y) != p || grown.At(xx, y + 1) != p ||
                             grown.At(xx + 1, y + 1) != p;
                }
            if (split == 0 && LookAt(grown).yellow > 4 * 6 * 150)
                break;
        }
        EXPECT_EQ(split, 0u) << "the grown window does not show the picture doubled";
        EXPECT_GT(LookAt(grown).yellow, 4 * 6 * 150) << "no smileys in the grown window";

        auto signalled = Clock::now();
        kill(hack, SIGTERM);
        EXPECT_EQ(Reap(hack, 1000), 0) << "no clean end within a second of SIGTERM\n"
                                       << testsupport::ReadFile(dir + "/preview.log");
        EXPECT_LE(MsSince(signalled), 1000);
        started.pop_back();
        XDestroyWindow(x, preview);
        server.Stop();
    }
}

} // namespace

namespace {

// One process per monitor: the daemon starts a hack for each screen's window
// (and the next cycle's before the last has ended), so a saver drawing into
// a window of its own is no second instance that must give way.
TEST_F(XScreenSaverTest, HacksInTwoWindowsRunSideBySide) {
    ASSERT_TRUE(server.Start(number, "1024x768x24", {}, dir))
        << testsupport::ReadFile(dir + "/xvfb.log");
    ::Display* x = server.Connection();
    ::Window windows[2];
    pid_t hacks[2];
    for (int i = 0; i < 2; ++i) {
        windows[i] = XCreateSimpleWindow(x, server.Root(), 512 * i, 0, 512, 384, 0, 0, 0x405060);
        XMapWindow(x, windows[i]);
        XSync(x, False);
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", windows[i]);
        fs::create_directories(dir + "/win16");
        hacks[i] = Start({TARVELIN_PROGRAM, "-root"},
                         {"DISPLAY=" + server.Name(), "XSCREENSAVER_WINDOW=" + std::string(id),
                          "WIN16_ROOT=" + dir + "/win16", "HOME=" + dir},
                         dir, "hack" + std::to_string(i));
        started.push_back(hacks[i]);
    }
    Shot shots[2];
    for (auto start = Clock::now(); MsSince(start) < 10000; SleepMs(100)) {
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(server.Grab(windows[i], 0, 0, 512, 384, &shots[i]));
        if (LookAt(shots[0]).yellow > 6 * 150 && LookAt(shots[1]).yellow > 6 * 150)
            break;
    }
    // A second instance would have given way at once, before drawing.
    SleepMs(500);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(waitpid(hacks[i], nullptr, WNOHANG), 0) << "the hack gave way to the other";
        EXPECT_GT(LookAt(shots[i]).yellow, 6 * 150) << "no smileys in window " << i;
    }
    for (pid_t hack : hacks)
        kill(hack, SIGTERM);
    for (pid_t hack : hacks)
        EXPECT_EQ(Reap(hack, 1000), 0);
    started.clear();
}

} // namespace

namespace {

// The preview's window can go away under the saver (the settings dialog
// closes): it ends as if closed, through its normal exit. A window id that
// names no window is refused at start with the display's status.
TEST_F(XScreenSaverTest, EndsWhenItsWindowGoesAndRefusesAMissingOne) {
    ASSERT_TRUE(server.Start(number, "1024x768x24", {}, dir))
        << testsupport::ReadFile(dir + "/xvfb.log");
    ::Display* x = server.Connection();
    ::Window preview = XCreateSimpleWindow(x, server.Root(), 0, 0, 565, 317, 0, 0, 0x405060);
    XMapWindow(x, preview);
    XSync(x, False);
    fs::create_directories(dir + "/win16");
    std::vector<std::string> env{"DISPLAY=" + server.Name(), "WIN16_ROOT=" + dir + "/win16",
                                 "HOME=" + dir};
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", preview);
    pid_t hack = Start({TARVELIN_PROGRAM, "--root", "-window-id", id}, env, dir, "hack");
    started.push_back(hack);
    Shot shot;
    for (auto start = Clock::now(); MsSince(start) < 10000; SleepMs(100)) {
        ASSERT_TRUE(server.Grab(preview, 0, 0, 565, 317, &shot));
        if (LookAt(shot).yellow > 6 * 150)
            break;
    }
    ASSERT_EQ(waitpid(hack, nullptr, WNOHANG), 0) << testsupport::ReadFile(dir + "/hack.log");
    XDestroyWindow(x, preview);
    XSync(x, False);
    EXPECT_EQ(Reap(hack, 1000), 0) << "no clean end within a second of losing its window\n"
                                   << testsupport::ReadFile(dir + "/hack.log");
    started.clear();

    std::snprintf(id, sizeof id, "0x%lx", preview);
    pid_t missing = Start({TARVELIN_PROGRAM, "--root", "--window-id", id}, env, dir, "missing");
    EXPECT_EQ(Reap(missing, 5000), 3);
    EXPECT_NE(
        testsupport::ReadFile(dir + "/missing.log").find(std::string("there is no X window ") + id),
        std::string::npos)
        << testsupport::ReadFile(dir + "/missing.log");
}

} // namespace

namespace {

// The list command as a user runs it, against the running daemon: with no
// ~/.xscreensaver, `add` makes one with the daemon's default list and
// Tarvelin at its end, the daemon takes the change up, and the entry number
// the command names is the one `xscreensaver-command -select` runs. A second
// `add` changes nothing; `remove` takes Tarvelin out again (the daemon then
// runs another mode at that number) and keeps the previous file.
// The command line of a display mode the XScreenSaver daemon of the user has
// started (a child of one of its processes other than its own helpers), or "".
// The daemon's user may run other daemons at the same time (another test
// run); its modes are told apart by their home.
std::string ModeStarted(uid_t uid, const std::string& home) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string status = testsupport::ReadFile(entry.path().string() + "/status");
        size_t u = status.find("\nUid:\t"), pp = status.find("\nPPid:\t");
        if (u == std::string::npos || pp == std::string::npos ||
            uid_t(std::atol(status.c_str() + u + 6)) != uid)
            continue;
        std::string parent = testsupport::ReadFile(
            "/proc/" + std::to_string(std::atol(status.c_str() + pp + 7)) + "/comm");
        std::string comm = testsupport::ReadFile(entry.path().string() + "/comm");
        if (parent.rfind("xscreensaver", 0) != 0 || comm.rfind("xscreensaver", 0) == 0)
            continue;
        std::string env = testsupport::ReadFile(entry.path().string() + "/environ");
        if ((std::string(1, '\0') + env).find(std::string("\0HOME=", 6) + home + '\0') ==
            std::string::npos)
            continue;
        std::string line = testsupport::ReadFile(entry.path().string() + "/cmdline");
        for (char& c : line)
            if (c == '\0')
                c = ' ';
        if (!line.empty())
            return line;
    }
    return "";
}

TEST_F(XScreenSaverTest, ListCommandAddsTarvelinForTheDaemonAndRemovesIt) {
    uid_t uid;
    gid_t gid;
    ASSERT_NO_FATAL_FAILURE(DaemonUser(&uid, &gid));
    ASSERT_TRUE(MakeHome(uid, gid, true));
    fs::copy_file(TARVELIN_LIST_COMMAND, dir + "/bin/tarvelin-xscreensaver");
    ASSERT_TRUE(server.Start(number, "1024x768x24", {}, dir))
        << testsupport::ReadFile(dir + "/xvfb.log");
    const std::vector<std::string> path{"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    auto run = [&](const std::vector<std::string>& command, const std::string& name) {
        return Reap(Start(AsDaemonUser(command), path, dir, name), 10000);
    };

    started.push_back(
        Start(AsDaemonUser({"xscreensaver", "--no-splash", "--verbose"}), path, dir, "daemon"));
    bool answers = false;
    for (int i = 0; i < 50 && !answers; ++i, SleepMs(200))
        answers = run({"xscreensaver-command", "-time"}, "command") == 0;
    ASSERT_TRUE(answers) << testsupport::ReadFile(dir + "/command.log")
                         << testsupport::ReadFile(dir + "/daemon.log");

    const std::string file = home + "/.xscreensaver";
    ASSERT_FALSE(fs::exists(file));
    ASSERT_EQ(run({"tarvelin-xscreensaver", "add"}, "add"), 0)
        << testsupport::ReadFile(dir + "/add.log");
    std::string said = testsupport::ReadFile(dir + "/add.log");
    size_t at = said.find("as entry ");
    ASSERT_NE(at, std::string::npos) << said;
    std::string entry = std::to_string(std::atoi(said.c_str() + at + 9));
    std::string added = testsupport::ReadFile(file);
    EXPECT_FALSE(fs::exists(file + ".bak")) << "a backup of no file";
    // The daemon's own list came along: far more than Tarvelin alone.
    EXPECT_GT(std::atoi(entry.c_str()), 100) << said;

    ASSERT_EQ(run({"tarvelin-xscreensaver", "add"}, "again"), 0)
        << testsupport::ReadFile(dir + "/again.log");
    EXPECT_EQ(testsupport::ReadFile(file), added) << "a second add changed the file";
    EXPECT_FALSE(fs::exists(file + ".bak"));

    ASSERT_EQ(run({"xscreensaver-command", "-select", entry}, "command"), 0)
        << testsupport::ReadFile(dir + "/command.log");
    std::string lock;
    pid_t hack = 0;
    for (int i = 0; i < 200 && !hack; ++i, SleepMs(50))
        hack = HackPid(&lock);
    ASSERT_GT(hack, 0) << "entry " << entry << " is no tarvelin\n"
                       << testsupport::ReadFile(dir + "/daemon.log");
    ASSERT_EQ(run({"xscreensaver-command", "-deactivate"}, "command"), 0);
    for (int i = 0; i < 100 && !Ended(hack); ++i)
        SleepMs(50);
    ASSERT_TRUE(Ended(hack));

    ASSERT_EQ(run({"tarvelin-xscreensaver", "remove"}, "remove"), 0)
        << testsupport::ReadFile(dir + "/remove.log");
    EXPECT_EQ(testsupport::ReadFile(file + ".bak"), added) << "the backup is not the file before";
    EXPECT_EQ(testsupport::ReadFile(file).find("tarvelin"), std::string::npos)
        << "tarvelin is still listed";
    // The daemon's log is written by several processes and may lag; the
    // process table says at once which mode it started. A daemon still
    // closing the last mode's window may miss a selection or not answer: ask again.
    std::string forked;
    for (int ask = 0; ask < 8 && forked.empty(); ++ask) {
        run({"xscreensaver-command", "-select", entry}, "command");
        for (int i = 0; i < 60 && forked.empty(); ++i, SleepMs(50))
            forked = ModeStarted(uid, home);
    }
    EXPECT_FALSE(forked.empty()) << testsupport::ReadFile(dir + "/daemon.log");
    EXPECT_EQ(forked.find("tarvelin"), std::string::npos) << forked;
    EXPECT_EQ(HackPid(&lock), 0) << "tarvelin started after its removal";

    EXPECT_EQ(run({"xscreensaver-command", "-exit"}, "command"), 0);
    EXPECT_GE(Reap(started[0], 5000), 0) << "the daemon did not end";
    started.clear();
}

} // namespace
