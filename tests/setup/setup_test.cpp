// The installer end to end: `setup` and its probe run as real programs on
// the host, headless and on the virtual clock, each box answered with Enter
// by a host script, in temporary WIN16_ROOTs. What they leave is checked
// byte for byte; what they show is compared, screenshot against screenshot,
// with the box the probe shows with the expected text.
#include "setup_run.h"

#include "child_process.h"
#include "png_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using namespace setuptest;

namespace {

// A SYSTEM.INI with a history: comments, blank lines, other sections, the
// same key in another section, and an older saver in [boot].
const char kFullSystemIni[] = "; SYSTEM.INI of a machine with a history\r\n"
                              "[boot]\r\n"
                              "shell=progman.exe\r\n"
                              "; the saver before this one\r\n"
                              "SCRNSAVE.EXE=ALT.SCR\r\n"
                              "display.drv=vga.drv\r\n"
                              "\r\n"
                              "[boot.description]\r\n"
                              "SCRNSAVE.EXE=not this one\r\n"
                              "[keyboard]\r\n"
                              "keyboard.dll=\r\n"
                              "oemansi.bin=xlat850.bin\r\n"
                              "[386Enh]\r\n"
                              "; a comment = with an equals sign\r\n"
                              "32BitDiskAccess=OFF\r\n"
                              "device=*vpicd\r\n";

const char kSuccess[] =
    "Installation erfolgreich beendet.\n\n"
    "Der Bildschirmschoner wurde in Ihr Windows - Verzeichnis kopiert.\n\n"
    "Verwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, um den ScreenSaver "
    "einzurichten und zu testen.\n\n"
    "Hier k\xF6nnen Sie auch auf Wunsch ein neues Hintergrundbild w\xE4hlen.";

const char kOldSaver[] = "an older saver that must survive a failed installation";

// Box styles the probe is told to show.
const char* const STYLE_INFORMATION = "0x40";
const char* const STYLE_ERROR = "0x10";

// One screenshot and one Enter per box: box k shows from second k on.
std::string BoxScript(int boxes, const std::string& prefix) {
    std::string script;
    for (int k = 1; k <= boxes; ++k)
        script += std::to_string(k) + " screenshot " + prefix + std::to_string(k) + ".png\n" +
                  std::to_string(k) + ".5 key RETURN\n";
    return script;
}

// The Windows directory after an installation, and after a failed one that
// found an older saver: nothing else is unpacked, nothing is left behind.
const std::vector<std::string> kInstalledWindows{"CONTROL.INI", "SYSTEM", "SYSTEM.INI",
                                                 "TARVELIN.SCR", "WIN.INI"};

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SetupTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(tmp.Path().empty()); }

    std::string In(const std::string& relative) const { return tmp.Path() + "/" + relative; }
    static std::string Windows(const std::string& root) { return root + "/drive_c/WINDOWS"; }

    // A folder holding setup and the probe, and the archive unless it is null.
    std::string InstallerFolder(const std::string& folder, const std::string* archive) {
        fs::create_directories(folder);
        fs::copy_file(SETUP_PROGRAM, folder + "/setup");
        fs::copy_file(SETUP_PROBE, folder + "/setup_probe");
        if (archive)
            WriteFile(folder + "/TARVELIN.ARJ", *archive);
        return folder;
    }

    // A root whose Windows directory holds the given files.
    std::string Root(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& files) {
        std::string root = In(name);
        for (const auto& [file, bytes] : files)
            WriteFile(Windows(root) + "/" + file, bytes);
        return root;
    }

    testsupport::TempFolder tmp{"tarvelin-setup"};
};

TEST_F(SetupTest, InstallsRegistersConfirmsAndStartsTheSaver) {
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(In("inst"), &archive);
    std::string root = Root("root", {{"SYSTEM.INI", kFullSystemIni}});

    RunOptions options;
    // Longer idle steps stretch the extraction to about half a second of the
    // program's clock: Alt+F4 in its middle must not close the status window.
    options.env = {"WIN16_FRAME_MS=100"};
    options.script = "0 move 639 479\n0.3 screenshot status.png\n0.35 key alt+F4\n"
                     "4 screenshot success.png\n4.5 key RETURN\n";
    options.childScript = "1 screenshot saver.png\n1.5 key SPACE\n";
    Outcome r = RunProgram(folder + "/setup", {}, root, In("work"), options);
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(ReadFile(Windows(root) + "/TARVELIN.SCR"), ReadFile(SAVER_PROGRAM))
        << "the installed saver is not the built one";
    std::string expected = kFullSystemIni;
    expected.replace(expected.find("ALT.SCR"), 7, "TARVELIN.SCR");
    EXPECT_EQ(ReadFile(Windows(root) + "/SYSTEM.INI"), expected);

    // The started saver's own script took its picture: it ran, full screen.
    ASSERT_TRUE(WaitForPicture(In("work/saver.png"), 30000)) << "the saver did not start";
    EXPECT_TRUE(WaitUntilNoProgramRuns(root, 30000)) << "the saver did not end on its key";
    EXPECT_EQ(Listing(Windows(root)), kInstalledWindows);
    testsupport::Picture saver, status;
    ASSERT_TRUE(testsupport::ReadPng(In("work/saver.png"), &saver));
    ASSERT_TRUE(testsupport::ReadPng(In("work/status.png"), &status));
    EXPECT_EQ(saver.width, status.width);
    EXPECT_NE(saver.rgb, status.rgb);
    // Its black window covers the screen, and the smileys fly on it.
    for (auto [x, y] : {std::pair{0, 0},
                        {saver.width - 1, 0},
                        {0, saver.height - 1},
                        {saver.width - 1, saver.height - 1}})
        EXPECT_EQ(saver.At(x, y), 0x000000u) << x << "," << y;
    EXPECT_NE(saver.rgb, std::vector<uint8_t>(saver.rgb.size(), 0));

    // The success box over the status window is the box with the message,
    // as the probe shows it after the same extraction in a fresh root.
    WriteFile(In("reference") + "/drive_c/SUCCESS.TXT", kSuccess);
    options.script = "0 move 639 479\n4 screenshot reference.png\n4.5 key RETURN\n";
    Outcome ref =
        RunProgram(folder + "/setup_probe", {"reference", STYLE_INFORMATION, "C:\\SUCCESS.TXT"},
                   In("reference"), In("work"), options);
    ASSERT_EQ(ref.status, 0) << ref.err;
    EXPECT_EQ(ref.out, "result=0\n");
    EXPECT_TRUE(SamePicture(In("work/success.png"), In("work/reference.png")));
    EXPECT_FALSE(SamePicture(In("work/success.png"), In("work/status.png")));
}

// The library's question is answered, but the answer is not used: OK and
// Cancel alike replace the older saver.
TEST_F(SetupTest, ReplacesAnOlderSaverAfterAsking) {
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(In("inst"), &archive);
    for (std::string answer : {"RETURN", "ESCAPE"}) {
        SCOPED_TRACE(answer);
        std::string root = Root("root-" + answer, {{"TARVELIN.SCR", kOldSaver}});
        std::string work = "work-" + answer;
        RunOptions options;
        // The question, then success.
        options.script = "1 screenshot box1.png\n1.5 key " + answer +
                         "\n2 screenshot box2.png\n2.5 key RETURN\n";
        options.childScript = "0.2 screenshot started.png\n0.3 key SPACE\n";
        Outcome r = RunProgram(folder + "/setup", {}, root, In(work), options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(WaitForPicture(In(work + "/started.png"), 30000)) << "the saver did not start";
        EXPECT_TRUE(WaitUntilNoProgramRuns(root, 30000));
        EXPECT_EQ(ReadFile(Windows(root) + "/TARVELIN.SCR"), ReadFile(SAVER_PROGRAM));
        EXPECT_NE(ReadFile(Windows(root) + "/SYSTEM.INI").find("SCRNSAVE.EXE=TARVELIN.SCR"),
                  std::string::npos);
    }
}

TEST_F(SetupTest, FailedExtractionShowsTheLibrarysErrorAndChangesNothing) {
    std::string damaged = ReadFile(SETUP_ARCHIVE);
    ASSERT_GT(damaged.size(), 1000u);
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 16; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    // Cut in the end marker: every member is whole, the archive is not.
    std::string cut = ReadFile(SETUP_ARCHIVE);
    cut.resize(cut.size() - 2);
    struct Case {
        const char* name;
        const std::string* archive; // null: missing, or a FIFO
        int boxes;                  // the library's boxes before it gives up
        bool fifo = false;
    } cases[] = {
        {"missing", nullptr, 1},
        {"fifo", nullptr, 1, true}, // no writer: opening it would wait for ever
        {"damaged", &damaged, 2},   // asked to replace the older saver, then the error
        {"cut", &cut, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        std::string folder = InstallerFolder(In(name + "/inst"), c.archive);
        if (c.fifo) {
            ASSERT_EQ(mkfifo((folder + "/TARVELIN.ARJ").c_str(), 0600), 0);
        }
        std::string root =
            Root(name + "/root", {{"SYSTEM.INI", kFullSystemIni}, {"TARVELIN.SCR", kOldSaver}});
        RunOptions options;
        options.script = BoxScript(c.boxes, "box");
        Outcome r = RunProgram(folder + "/setup", {}, root, In(name + "/work"), options);
        EXPECT_EQ(r.status, 255) << r.err;
        EXPECT_EQ(ReadFile(Windows(root) + "/SYSTEM.INI"), kFullSystemIni);
        EXPECT_EQ(ReadFile(Windows(root) + "/TARVELIN.SCR"), kOldSaver);
        EXPECT_EQ(Listing(Windows(root)), kInstalledWindows) << "something was left behind";

        // The probe shows the library's own text for this archive in an
        // error box over the same status window: the last box setup showed.
        std::string refRoot = Root(name + "/reference", {{"TARVELIN.SCR", kOldSaver}});
        options.script = BoxScript(c.boxes + 1, "ref");
        Outcome ref = RunProgram(folder + "/setup_probe", {"reference", STYLE_ERROR}, refRoot,
                                 In(name + "/work"), options);
        ASSERT_EQ(ref.status, 0) << ref.err;
        EXPECT_NE(ref.out, "result=0\n");
        std::string last = In(name + "/work/box" + std::to_string(c.boxes) + ".png");
        EXPECT_TRUE(
            SamePicture(last, In(name + "/work/ref" + std::to_string(c.boxes + 1) + ".png")));
        EXPECT_TRUE(SamePicture(last, In(name + "/work/ref" + std::to_string(c.boxes) + ".png")));
    }
}

// The names of the layer's temporary files in a folder.
std::vector<std::string> TempFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : Listing(folder))
        if (name.rfind("~W16", 0) == 0 || name.find(".w16tmp") != std::string::npos)
            names.push_back(name);
    return names;
}

// The saver is unpacked, but its entry cannot be written: an error box names
// SYSTEM.INI, the status says so and the old saver is not started.
TEST_F(SetupTest, UnwritableSystemIniIsReportedAsAFailure) {
    const char kNotRegistered[] =
        "Der Eintrag f\xFCr den Bildschirmschoner kann nicht in C:\\WINDOWS\\SYSTEM.INI "
        "geschrieben werden.\n\n"
        "Der Bildschirmschoner wurde in Ihr Windows - Verzeichnis kopiert, ist aber nicht "
        "eingerichtet.\n\n"
        "Verwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, um ihn einzurichten.";
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(In("inst"), &archive);
    // Full: a SYSTEM.INI larger than the saver, and room for the saver only.
    std::string large = kFullSystemIni + std::string("; ") + std::string(16 << 20, '=') + "\r\n";
    enum class Kind { Link, Folder, Full };
    for (Kind kind : {Kind::Link, Kind::Folder, Kind::Full}) {
        std::string name = kind == Kind::Link ? "link" : kind == Kind::Folder ? "folder" : "full";
        SCOPED_TRACE(name);
        std::string root = Root(name + "/root", {{"REAL.INI", kFullSystemIni}});
        std::string systemIni = Windows(root) + "/SYSTEM.INI";
        RunOptions options;
        if (kind == Kind::Link)
            fs::create_symlink("REAL.INI", systemIni); // writes never follow a link
        else if (kind == Kind::Folder)
            fs::create_directories(systemIni);
        else
            WriteFile(systemIni, large);
        if (kind == Kind::Full)
            options.fileSizeLimit = long(fs::file_size(SAVER_PROGRAM)) + (4 << 20);
        options.script = "0 move 639 479\n4 screenshot error.png\n4.5 key RETURN\n";
        options.childScript = "0.2 screenshot started.png\n0.3 key SPACE\n";
        Outcome r = RunProgram(folder + "/setup", {}, root, In(name + "/work"), options);
        EXPECT_EQ(r.status, 254) << r.err;
        EXPECT_EQ(ReadFile(Windows(root) + "/TARVELIN.SCR"), ReadFile(SAVER_PROGRAM));
        EXPECT_EQ(ReadFile(Windows(root) + "/REAL.INI"), kFullSystemIni);
        EXPECT_EQ(kind == Kind::Link, fs::is_symlink(systemIni));
        if (kind == Kind::Full) {
            EXPECT_EQ(ReadFile(systemIni), large);
            EXPECT_TRUE(TempFiles(Windows(root)).empty());
        }
        EXPECT_TRUE(WaitUntilNoProgramRuns(root, 30000));
        EXPECT_FALSE(fs::exists(In(name + "/work/started.png"))) << "a saver was started";

        WriteFile(In(name + "/reference") + "/drive_c/ERROR.TXT", kNotRegistered);
        options.fileSizeLimit = 0;
        options.script = "0 move 639 479\n4 screenshot reference.png\n4.5 key RETURN\n";
        Outcome ref =
            RunProgram(folder + "/setup_probe", {"reference", STYLE_ERROR, "C:\\ERROR.TXT"},
                       In(name + "/reference"), In(name + "/work"), options);
        ASSERT_EQ(ref.status, 0) << ref.err;
        EXPECT_TRUE(SamePicture(In(name + "/work/error.png"), In(name + "/work/reference.png")));
    }
}

// An installation stopped while its first file waits to be moved into place
// (the library asks about the second, which exists): a signal removes the
// waiting file; after kill -9 the next start of a program does.
TEST_F(SetupTest, StoppedInstallationLeavesNoTemporaryFiles) {
    std::string pack = In("pack");
    WriteFile(pack + "/A.TXT", "new a");
    WriteFile(pack + "/B.TXT", "new b");
    ASSERT_EQ(
        std::system(("cd " + pack + " && " SETUP_ARJ " a -y T.ARJ A.TXT B.TXT >/dev/null").c_str()),
        0);
    std::string archive = ReadFile(pack + "/T.ARJ");
    std::string folder = InstallerFolder(In("inst"), &archive);
    struct Case {
        const char* name;
        std::vector<int> signals; // sent together while it is stopped
        bool leftBehind;          // until the next start
    } cases[] = {
        {"term", {SIGTERM, SIGINT}, false}, // a second request ends it at once
        {"kill", {SIGKILL}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        std::string root =
            Root(name + "/root", {{"B.TXT", "old b"}, {"SYSTEM.INI", kFullSystemIni}});
        RunOptions options;
        options.script = "1 screenshot question.png\n";
        options.env = {"WIN16_TIMEOUT=100000"};
        pid_t pid = StartProgram(folder + "/setup", {}, root, In(name + "/work"), options);
        ASSERT_TRUE(WaitForPicture(In(name + "/work/question.png"), 60000));
        ASSERT_EQ(TempFiles(Windows(root)).size(), 1u) << "no file waits to be moved";
        kill(pid, SIGSTOP);
        for (int signal : c.signals)
            kill(pid, signal);
        kill(pid, SIGCONT);
        Outcome r = FinishProgram(pid, In(name + "/work"));
        // The second of the two requests delivered ends it.
        EXPECT_TRUE(r.signal == SIGKILL || r.status == 128 + SIGTERM || r.status == 128 + SIGINT)
            << r.status << " " << r.signal;
        EXPECT_EQ(TempFiles(Windows(root)).size(), c.leftBehind ? 1u : 0u);
        EXPECT_EQ(ReadFile(Windows(root) + "/B.TXT"), "old b");
        EXPECT_FALSE(fs::exists(Windows(root) + "/A.TXT"));
        EXPECT_EQ(ReadFile(Windows(root) + "/SYSTEM.INI"), kFullSystemIni);

        // Any program's start removes what a program that is gone left.
        options.script = "0.5 key RETURN\n";
        Outcome next = RunProgram(SAVER_PROGRAM, {"/c"}, root, In(name + "/work"), options);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_TRUE(TempFiles(Windows(root)).empty());
    }
}

TEST_F(SetupTest, StatusLinesShowPathsAndSizes) {
    std::string root = In("root");
    // The probe in C:\INST, beside the archive.
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(root + "/drive_c/INST", &archive);
    RunOptions options;
    options.script = "3 key alt+F4\n";
    Outcome r = RunProgram(folder + "/setup_probe", {"fields"}, root, In("work"), options);
    ASSERT_EQ(r.status, 0) << r.err;

    std::string deep = "C:\\WINDOWS\\EIN_LANGER_ORDNER\\NOCH_EINER\\TARVELIN.SCR";
    std::string lines[] = {
        "result=0",
        "archive=C:\\INST\\TARVELIN.ARJ", // under 31 bytes: as it is
        "file=C:\\WINDOWS\\TARVELIN.SCR",
        "size=" + std::to_string(fs::file_size(SAVER_PROGRAM)) + " Byte",
        "size=123 Byte",
        "file=C:..." + deep.substr(deep.size() - 25), // 30 bytes
        "caption=Tarvelin BildschirmSchoner-Installation",
        "closes=1 window=1 visible=1", // Alt+F4 arrived and did nothing
    };
    std::size_t at = 0;
    for (const std::string& line : lines) {
        std::size_t found = r.out.find(line + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << "\nin\n" << r.out;
        at = found == std::string::npos ? at : found;
    }
    // Centred on the screen, within the rounding of the halves.
    int cx = 0, cy = 0, sx = 0, sy = 0;
    std::size_t centre = r.out.find("centre=");
    ASSERT_NE(centre, std::string::npos) << r.out;
    ASSERT_EQ(std::sscanf(r.out.c_str() + centre, "centre=%d,%d screen=%d,%d", &cx, &cy, &sx, &sy),
              4);
    EXPECT_NEAR(cx, sx / 2, 1);
    EXPECT_NEAR(cy, sy / 2, 1);
}

TEST_F(SetupTest, MessageBoxesTakeTheirCaptionFromTheTextAndCutLongTexts) {
    std::string folder = InstallerFolder(In("inst"), nullptr);
    RunOptions options;
    options.script = BoxScript(16, "box");
    Outcome r = RunProgram(folder + "/setup_probe", {"boxes"}, In("root"), In("work"), options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 1 1 1 1 1 1 1 6 6 1 1 1 1 1 1 \n");
    for (int k = 1; k <= 15; k += 2) {
        std::string made = In("work/box" + std::to_string(k) + ".png");
        EXPECT_TRUE(SamePicture(made, In("work/box" + std::to_string(k + 1) + ".png"))) << k;
        if (k > 1) {
            EXPECT_FALSE(SamePicture(made, In("work/box" + std::to_string(k - 2) + ".png"))) << k;
        }
    }
}

TEST_F(SetupTest, DirectoryThatCannotBeEnteredIsReportedAndNothingIsExtracted) {
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(In("inst"), &archive);
    RunOptions options;
    options.script = BoxScript(4, "box");
    Outcome r = RunProgram(folder + "/setup_probe", {"baddir"}, In("root"), In("work"), options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "result=-1\nfile=\nsize=\nresult=-1\nfile=\nsize=\n");
    EXPECT_TRUE(SamePicture(In("work/box1.png"), In("work/box2.png")));
    EXPECT_TRUE(SamePicture(In("work/box3.png"), In("work/box4.png")));
    EXPECT_FALSE(SamePicture(In("work/box1.png"), In("work/box3.png")));
    for (const auto& entry : fs::recursive_directory_iterator(tmp.Path()))
        EXPECT_NE(entry.path().filename(), "TARVELIN.SCR") << entry.path();
}

// Ctrl-C while the success box waits closes it as Alt+F4 would, which
// answers it; the saver that answer would start is not started, since
// nobody would be there to see it.
TEST_F(SetupTest, SignalOnTheSuccessBoxStartsNoSaver) {
    std::string archive = ReadFile(SETUP_ARCHIVE);
    std::string folder = InstallerFolder(In("inst"), &archive);
    std::string root = Root("root", {});
    std::string work = In("work");
    fs::create_directories(work);
    WriteFile(work + "/program.script", "1 screenshot box.png\n");
    WriteFile(work + "/child.script", "0 screenshot started.png\n0.1 key SPACE\n");
    pid_t pid = testsupport::StartChild({folder + "/setup"},
                                        {"WIN16_DISPLAY=headless", "WIN16_CLOCK=virtual",
                                         "WIN16_TIMEOUT=60", "WIN16_ROOT=" + root,
                                         "WIN16_SCRIPT=" + work + "/program.script",
                                         "WIN16_CHILD_SCRIPT=" + work + "/child.script"},
                                        work);
    ASSERT_TRUE(WaitForPicture(work + "/box.png", 30000)) << "the success box did not come";
    kill(pid, SIGINT);
    testsupport::ChildResult r = testsupport::WaitChild(pid, work, 30000);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(ReadFile(Windows(root) + "/SYSTEM.INI").find("SCRNSAVE.EXE=TARVELIN.SCR"),
              std::string::npos)
        << "the installation itself was complete";
    EXPECT_FALSE(WaitForPicture(work + "/started.png", 3000)) << "a saver was started";
    EXPECT_TRUE(WaitUntilNoProgramRuns(root, 30000));
}

// The host's help and version, before anything starts.
TEST_F(SetupTest, HelpAndVersion) {
    std::string folder = InstallerFolder(In("inst"), nullptr);
    Outcome help = RunProgram(folder + "/setup", {"--help"}, In("root"), In("work"), {});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: setup\n", 0), 0u) << help.out;
    for (const char* part : {"TARVELIN.ARJ", "255", "WIN16_ROOT=FOLDER", "--version"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    Outcome version = RunProgram(folder + "/setup", {"--version"}, In("root"), In("work"), {});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "setup " PROJECT_VERSION_TEXT "\n");
    EXPECT_FALSE(fs::exists(In("root/drive_c"))) << "the layer was started";
}

} // namespace
