// The drive mapping on a real WIN16_ROOT: DOS paths reach the host names
// without regard to case, new names are created as written (1252 in, UTF-8
// out), and no path gets out of its drive's folder.
#include "kernel/drives.h"
#include "kernel/temp_files.h"
#include "settings/settings.h"

#include <win16/dos.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Links in the root are not resolved here, so a test that compares this with a mapped path puts it
// through fs::canonical first.
std::string DriveC() {
    return win16::TheSettings().root + "/drive_c";
}

// An output stream creates the file but not its folders, so the parents are made first. An
// existing file is emptied and written anew.
void WriteHostFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A host path as drive Z: shows it: backslashes, upper case.
std::string UpperCaseDos(std::string path) {
    // toupper is defined only for unsigned char values and EOF, hence the cast for bytes above
    // 0x7F. The edit is on the by-value copy: "/usr/bin" becomes "\USR\BIN".
    for (char& c : path)
        c = c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

// A missing file reads as an empty string, just as an empty one does.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test starts on C:\ and leaves the DOS current directories as it found them.
class Drives : public testing::Test {
  protected:
    // The drive and C:'s directory are saved before either is changed, since TearDown puts back
    // what these two fields hold.
    void SetUp() override {
        drive = _getdrive();
        char buffer[300];
        ASSERT_NE(_getdcwd(win16::kDriveC, buffer, sizeof buffer), nullptr);
        cDir = buffer;
        ASSERT_EQ(_chdrive(win16::kDriveC), 0);
        ASSERT_EQ(_chdir("C:\\"), 0);
        // Clears what a run that did not get as far as TearDown left behind, so each test starts
        // with an empty C:\WORK.
        fs::remove_all(DriveC() + "/work");
        fs::create_directories(DriveC() + "/work");
    }
    void TearDown() override {
        // The current directories go back before the folder is deleted, because a test may end
        // inside it.
        _chdir(cDir.c_str());
        _chdrive(drive);
        fs::remove_all(DriveC() + "/work");
    }
    int drive = 0;
    std::string cDir;
};

TEST_F(Drives, WindowsFilesExistOnFirstUse) {
    // These checks go to the host's file system, so on a host that respects case the spelling must
    // match too.
    for (const char* name : {"WIN.INI", "SYSTEM.INI", "CONTROL.INI"})
        EXPECT_TRUE(fs::is_regular_file(DriveC() + "/WINDOWS/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(DriveC() + "/WINDOWS/SYSTEM"));
    EXPECT_NE(ReadHostFile(DriveC() + "/WINDOWS/SYSTEM.INI").find("[boot]"), std::string::npos);
    char buffer[64];
    // The result counts the characters without the final zero: 10 for C:\WINDOWS, 17 for
    // C:\WINDOWS\SYSTEM. With a buffer that is too small it counts the zero as well, which gives
    // the 18 below.
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    EXPECT_EQ(GetSystemDirectory(buffer, 5), 18u); // the size needed
}

TEST_F(Drives, DosPathsMapToHostPaths) {
    // The mixed case makes the upper and lower case rows depend on a search that ignores case. Of
    // the names in the table below work, only this folder and file exist.
    WriteHostFile(DriveC() + "/work/Mixed Case/ReadMe.txt", "x");
    struct Case {
        const char* dos;
        const char* host; // relative to drive_c; null: refused
    } cases[] = {
        {"C:\\WORK\\MIXED CASE\\README.TXT", "/work/Mixed Case/ReadMe.txt"},
        {"c:/work/mixed case/readme.txt", "/work/Mixed Case/ReadMe.txt"},
        {"C:\\WORK\\.\\MIXED CASE\\..\\MIXED CASE\\README.TXT", "/work/Mixed Case/ReadMe.txt"},
        {"\\WORK\\NEW.TXT", "/work/NEW.TXT"},
        {"C:\\WORK\\New\\Sub.Txt", "/work/New/Sub.Txt"},
        {"C:\\WORK\\README.", "/work/README"},
        {"C:\\WORK\\GR\xD6\xDF"
         "E.TXT",
         "/work/GR\xC3\x96\xC3\x9F"
         "E.TXT"},
        {"C:\\", ""},
        {"C:\\..", nullptr},
        {"C:\\WORK\\..\\..\\..\\etc\\passwd", nullptr},
        {"\\\\SERVER\\SHARE\\X", nullptr},
        {"C:\\WORK\\A*.TXT", nullptr},
        {"Q:\\X", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        char host[1024];
        // Parts that exist take the host's spelling and parts that do not keep the caller's:
        // C:\WORK\New\Sub.Txt gives /work/New/Sub.Txt, with the folder's lower case and the new
        // names as typed. A trailing dot is dropped, and a path without a drive letter goes to C:,
        // which SetUp made current.
        BOOL ok = Win16HostPath(c.dos, host, sizeof host);
        if (!c.host) {
            EXPECT_FALSE(ok) << c.dos;
            continue;
        }
        ASSERT_TRUE(ok) << c.dos;
        // The mapping is expected to return a path with its links resolved, so the prefix is the
        // canonical drive_c. This also covers a root that is itself reached through a link.
        EXPECT_EQ(std::string(host), fs::canonical(DriveC()).string() + c.host) << c.dos;
    }
}

TEST_F(Drives, NewNamesAreCreatedAsWrittenInUtf8) {
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, \xDF would swallow the e of "e.txt".
    HFILE f = _lcreat("C:\\WORK\\Gr\xF6\xDF"
                      "e.txt",
                      0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "abc", 3), 3u);
    EXPECT_EQ(_lclose(f), 0);
    // In code page 1252 F6 is U+00F6 and DF is U+00DF, which UTF-8 writes as C3 B6 and C3 9F.
    EXPECT_EQ(ReadHostFile(DriveC() + "/work/Gr\xC3\xB6\xC3\x9F"
                                      "e.txt"),
              "abc");
    // Found again without regard to case, and listed in code page 1252.
    f = _lopen("C:\\WORK\\GR\xD6\xDF"
               "E.TXT",
               OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    find_t found;
    // SetUp emptied the folder and only one file was created since, so the first match must be
    // that file.
    ASSERT_EQ(_dos_findfirst("C:\\WORK\\*.*", _A_NORMAL, &found), 0u);
    char name[64];
    // The long name keeps the case it was created with, while found.name is upper case: F6 turns
    // into D6, but DF stays, as code page 1252 has no capital for it.
    Win16FindLongName(&found, name, sizeof name);
    EXPECT_STREQ(name, "Gr\xF6\xDF"
                       "e.txt");
    EXPECT_STREQ(found.name, "GR\xD6\xDF"
                             "E.TXT");
}

TEST_F(Drives, SymbolicLinksStayInsideTheDrive) {
    // The folder lies beside drive_c, inside the root but outside the drive. A check against the
    // root alone would let it through.
    std::string outside = win16::TheSettings().root + "/outside";
    WriteHostFile(outside + "/secret.txt", "secret");
    WriteHostFile(DriveC() + "/work/inside.txt", "inside");
    ASSERT_EQ(symlink(outside.c_str(), (DriveC() + "/work/out").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), (DriveC() + "/work/secret.txt").c_str()),
              0);
    ASSERT_EQ(
        symlink((DriveC() + "/work/inside.txt").c_str(), (DriveC() + "/work/link.txt").c_str()), 0);

    // Both ways out are tried: a link as a folder in the middle of the path, and a link as the
    // file itself. Opening, creating and making a folder must each refuse.
    EXPECT_EQ(_lopen("C:\\WORK\\OUT\\SECRET.TXT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("C:\\WORK\\SECRET.TXT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat("C:\\WORK\\OUT\\NEW.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("C:\\WORK\\SECRET.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(_mkdir("C:\\WORK\\OUT\\DIR"), -1);
    // The return values alone are not enough: _lcreat empties an existing file, so a call that
    // failed after doing so would show only here.
    EXPECT_EQ(ReadHostFile(outside + "/secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(outside + "/NEW.TXT"));

    // A link that stays inside may be read, but _lcreat never writes through it.
    HFILE f = _lopen("C:\\WORK\\LINK.TXT", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    char buffer[16] = {};
    // The file holds the six letters of "inside", so a read of 16 bytes stops at its end.
    EXPECT_EQ(_lread(f, buffer, sizeof buffer), 6u);
    _lclose(f);
    EXPECT_EQ(_lcreat("C:\\WORK\\LINK.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(ReadHostFile(DriveC() + "/work/inside.txt"), "inside");
    // TearDown clears only drive_c/work, so this folder has to be removed here.
    fs::remove_all(outside);
}

TEST_F(Drives, HostPathsAreSeenThroughTheClosestDrive) {
    // D: a folder of the root, E: a link to a folder outside it, F: a file
    // (no drive), G: a link that leads nowhere (no drive either).
    const std::string root = win16::TheSettings().root;
    // The name begins with the root's own text but is a sibling of the root. Comparing bare
    // strings, without the slash, would wrongly place it inside.
    const std::string outside = root + "-outside-e";
    fs::create_directories(root + "/drive_d/data");
    fs::create_directories(outside + "/deep");
    // symlink fails if the name exists. fs::remove drops a link left there, not the folder it
    // leads to.
    fs::remove(root + "/drive_e");
    ASSERT_EQ(symlink(outside.c_str(), (root + "/drive_e").c_str()), 0);
    WriteHostFile(root + "/drive_f", "");
    fs::remove(root + "/drive_g");
    ASSERT_EQ(symlink((root + "/nowhere").c_str(), (root + "/drive_g").c_str()), 0);
    struct Case {
        std::string host;
        std::string dos;
    } cases[] = {
        {DriveC() + "/WINDOWS/SYSTEM.INI", "C:\\WINDOWS\\SYSTEM.INI"},
        {DriveC(), "C:\\"},
        {root + "/drive_d/data", "D:\\DATA"},
        {outside + "/deep", "E:\\DEEP"},
        {root + "/drive_f", "Z:" + UpperCaseDos(fs::canonical(root).string() + "/drive_f")},
        {"/usr/bin", "Z:\\USR\\BIN"},
        {"/", "Z:\\"},
    };
    for (const Case& c : cases) {
        std::string dos;
        // Z: shows the whole host, so the first four paths could be named through it too; the
        // drive whose folder lies closest must win. What no other drive covers, like /usr/bin or
        // the file drive_f, falls to Z:.
        ASSERT_TRUE(win16::HostToDosPath(c.host, &dos)) << c.host;
        EXPECT_EQ(dos, c.dos);
    }
    // Drives count from A as 1, so 6 is F: and 7 is G:.
    EXPECT_FALSE(win16::DriveExists(6)) << "a file is no drive";
    EXPECT_FALSE(win16::DriveExists(7)) << "nor is a dangling link";
    // remove_all on drive_e deletes the link and leaves its target, which is why the outside
    // folder is removed separately.
    for (const char* name : {"/drive_d", "/drive_e", "/drive_f", "/drive_g"})
        fs::remove_all(root + name);
    fs::remove_all(outside);
    char name[260];
    // A null module asks for the running program. The test program is expected to lie in none of
    // the other drives' folders, so its name comes through Z:, with backslashes only.
    ASSERT_GT(GetModuleFileName(nullptr, name, sizeof name), 0);
    EXPECT_EQ(name[0], 'Z');
    EXPECT_EQ(std::string(name).find('/'), std::string::npos);
}

TEST_F(Drives, CurrentDirectoriesBelongToTheLayer) {
    // The host process has one current directory of its own; it is noted here to show that _chdir
    // on a DOS drive leaves it alone.
    char hostBefore[1024];
    ASSERT_NE(getcwd(hostBefore, sizeof hostBefore), nullptr);
    ASSERT_EQ(_mkdir("C:\\WORK\\SUB"), 0);
    // _mkdir makes one level at a time: it fails for a folder that exists and for one whose parent
    // does not.
    EXPECT_EQ(_mkdir("C:\\WORK\\SUB"), -1);
    EXPECT_EQ(_mkdir("C:\\WORK\\NOPE\\SUB"), -1);
    ASSERT_EQ(_chdir("c:\\work\\sub"), 0);
    char buffer[64];
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\WORK\\SUB");
    // A relative name is taken from the current directory; the host's stays.
    HFILE f = _lcreat("REL.TXT", 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    // The existing work folder keeps its lower case, while SUB and REL.TXT have the case they were
    // created with.
    EXPECT_TRUE(fs::exists(DriveC() + "/work/SUB/REL.TXT"));
    char hostAfter[1024];
    ASSERT_NE(getcwd(hostAfter, sizeof hostAfter), nullptr);
    EXPECT_STREQ(hostBefore, hostAfter);
    // Each drive has its own; a drive change keeps them.
    ASSERT_EQ(_chdrive(win16::kDriveZ), 0);
    EXPECT_EQ(_getdrive(), win16::kDriveZ);
    // C:'s directory is asked for by number while Z: is current.
    EXPECT_STREQ(_getdcwd(win16::kDriveC, buffer, sizeof buffer), "C:\\WORK\\SUB");
    EXPECT_EQ(_chdrive(17), -1); // Q: does not exist
    // The relative paths below are taken from the current drive, so C: has to be current again.
    EXPECT_EQ(_chdrive(win16::kDriveC), 0);
    EXPECT_EQ(_chdir("C:\\WORK\\SUB\\REL.TXT"), -1);
    EXPECT_EQ(_chdir("..\\.."), 0);
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\");
    EXPECT_EQ(_getcwd(buffer, 3), nullptr);
    EXPECT_EQ(_rmdir("C:\\WORK\\SUB"), -1); // not empty
    EXPECT_EQ(_unlink("C:\\WORK\\SUB\\REL.TXT"), 0);
    EXPECT_EQ(_rmdir("C:\\WORK\\SUB"), 0);
}

TEST_F(Drives, DirectorySearchFollowsTheAttributes) {
    WriteHostFile(DriveC() + "/work/a.txt", "1");
    WriteHostFile(DriveC() + "/work/b.dat", "22");
    WriteHostFile(DriveC() + "/work/.hidden", "");
    WriteHostFile(DriveC() + "/work/a long name.text", "");
    fs::create_directories(DriveC() + "/work/dir");
    // The read-only attribute comes from the host's mode: 0444 has no write bit. The checks of
    // attrib and _unlink below rest on it.
    chmod((DriveC() + "/work/b.dat").c_str(), 0444);
    struct Case {
        const char* pattern;
        unsigned attributes;
        // The short name drops the blanks, keeps six letters, adds ~1 and cuts the extension to
        // three: "a long name.text" gives ALONGN~1.TEX. It comes before A.TXT because the host
        // compares "a " with "a." and a blank sorts before a dot.
        const char* names; // 8.3 names in the host's name order, separated by blanks
    } cases[] = {
        {"C:\\WORK\\*.*", _A_NORMAL, "ALONGN~1.TEX A.TXT B.DAT"},
        {"C:\\WORK\\*.*", _A_SUBDIR, ". .. ALONGN~1.TEX A.TXT B.DAT DIR"},
        {"C:\\WORK\\*.*", _A_HIDDEN, "HIDDEN~1 ALONGN~1.TEX A.TXT B.DAT"},
        {"C:\\WORK\\A LONG*", _A_NORMAL, "ALONGN~1.TEX"},
        {"C:\\WORK\\?.TXT", _A_NORMAL, "A.TXT"},
        {"C:\\WORK\\*.DAT", 0x3F, "B.DAT"},
        {"C:\\WORK\\DIR", _A_NORMAL, ""},
        {"C:\\WORK\\DIR", _A_SUBDIR, "DIR"},
        {"C:\\WORK\\*.XYZ", 0x3F, ""},
        {"C:\\WORK\\*.", _A_SUBDIR, "DIR"},
    };
    // The attributes add kinds of entries to the normal files and do not filter those out:
    // _A_SUBDIR adds folders with . and .., _A_HIDDEN adds the dot file. A folder asked for by its
    // exact name still needs _A_SUBDIR.
    for (const Case& c : cases) {
        std::string names;
        find_t found;
        unsigned r = _dos_findfirst(c.pattern, c.attributes, &found);
        // An empty list means that the first call already fails, with 2 for no such file. A search
        // that found something ends with 18, no more files, and a missing folder gives 3.
        if (*c.names == 0) {
            EXPECT_EQ(r, 2u) << c.pattern;
            continue;
        }
        for (; r == 0; r = _dos_findnext(&found))
            names += (names.empty() ? "" : " ") + std::string(found.name);
        EXPECT_EQ(r, 18u);
        EXPECT_EQ(names, c.names) << c.pattern << " " << c.attributes;
    }
    find_t found;
    // A search for normal files also finds read-only ones and reports the attribute, so the caller
    // need not ask for it.
    ASSERT_EQ(_dos_findfirst("C:\\WORK\\B.DAT", 0, &found), 0u);
    EXPECT_EQ(found.attrib & (_A_RDONLY | _A_ARCH), _A_RDONLY | _A_ARCH);
    EXPECT_EQ(found.size, 2);
    EXPECT_EQ(_dos_findfirst("C:\\NOWHERE\\*.*", 0, &found), 3u);
    find_t forged{};
    // A zeroed find_t belongs to no search begun by _dos_findfirst; it must be answered as one
    // that has ended.
    EXPECT_EQ(_dos_findnext(&forged), 18u);
    EXPECT_EQ(_unlink("C:\\WORK\\B.DAT"), -1); // read-only
    // Clearing the attribute gives the file its write permission back, so the same _unlink that
    // just failed now works.
    EXPECT_EQ(_dos_setfileattr("C:\\WORK\\B.DAT", _A_NORMAL), 0u);
    EXPECT_EQ(_unlink("C:\\WORK\\B.DAT"), 0);
}

// Trailing dots of a pattern ask for names without an extension, however
// many there are: 100,000 of them once overflowed the stack.
TEST_F(Drives, PatternsEndingInDotsMatchNamesWithoutExtension) {
    for (const char* name : {"a", "a.txt", "ab", "b"})
        WriteHostFile(DriveC() + "/work/" + name, "");
    std::string many = "C:\\WORK\\A" + std::string(100000, '.');
    std::string manyAny = "C:\\WORK\\?" + std::string(100000, '.');
    struct Case {
        std::string pattern;
        const char* names;
    } cases[] = {
        {"C:\\WORK\\A.", "A"},
        {"C:\\WORK\\A....", "A"},
        {many, "A"},
        {manyAny, "A B"},
        {"C:\\WORK\\*.", "A AB B"},
        {"C:\\WORK\\A*.", "A AB"},
        {"C:\\WORK\\A.*", "A A.TXT"},
    };
    // "A." must leave out A.TXT for its extension and AB for its second letter. "?" stands for one
    // character, so it finds A and B but not AB, while "A.*" also accepts A, which has no
    // extension.
    for (const Case& c : cases) {
        std::string names;
        find_t found;
        for (unsigned r = _dos_findfirst(c.pattern.c_str(), _A_NORMAL, &found); r == 0;
             r = _dos_findnext(&found))
            names += (names.empty() ? "" : " ") + std::string(found.name);
        // The longest patterns have 100,009 characters, so a failure prints the first 20 and the
        // length.
        EXPECT_EQ(names, c.names) << c.pattern.substr(0, 20) << " (" << c.pattern.size() << ")";
    }
}

// Temporary files carry their owner's process id: those of a process that
// is gone are removed, those of a running one and other names stay.
TEST_F(Drives, StaleTemporaryFilesOfGoneProgramsAreRemoved) {
    // The child ends at once through _exit, which skips the exit handlers and stream buffers it
    // shares with the test program.
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process id. Only after this call does
    // the id belong to no process.
    waitpid(gone, nullptr, 0);
    std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    struct Case {
        std::string name;
        bool stays;
    } cases[] = {
        {"~W16AB12-" + dead + ".TMP", false},
        {".SYSTEM.INI." + dead + ".w16tmp", false},
        {"~W16AB12-" + alive + ".TMP", true},
        {".SYSTEM.INI." + alive + ".w16tmp", true},
        {"~W16AB12.TMP", true},
        {".SYSTEM.INI.w16tmp", true},
        {"~W16AB12-" + dead + ".TXT", true},
        {"KEEP-" + dead + ".TMP", true},
    };
    // The first two names have the two forms of a temporary file with a dead id and must go. The
    // others each miss one condition: the owner still runs, there is no id, or the start or ending
    // differs.
    for (const Case& c : cases)
        WriteHostFile(DriveC() + "/work/" + c.name, "x");
    win16::RemoveStaleTempFiles(DriveC() + "/work");
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(DriveC() + "/work/" + c.name), c.stays) << c.name;
    // Nothing is removed through a folder that is a link.
    std::string outside = DriveC() + "/work/outside/~W16AB12-" + dead + ".TMP";
    // This file has a dead owner's name and would be removed if its folder were given directly;
    // only the link in the path keeps it.
    WriteHostFile(outside, "x");
    fs::create_directory_symlink(DriveC() + "/work/outside", DriveC() + "/work/link");
    win16::RemoveStaleTempFiles(DriveC() + "/work/link");
    EXPECT_TRUE(fs::exists(outside));

    // This process's own temporary file is named for it, and listed until
    // it is moved into place.
    char temp[260];
    HFILE f = Win16CreateTempFile("C:\\WORK\\TARGET.TXT", temp, sizeof temp);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_NE(std::string(temp).find(win16::TempOwnerMark() + ".TMP"), std::string::npos) << temp;
    // Unlike the stale cleanup, which spares a running process's files, this removes the ones this
    // process itself has listed.
    win16::RemoveTempFilesNow();
    EXPECT_NE(_dos_findfirst(temp, _A_NORMAL, nullptr), 0u);
    // The first eight characters are C:\WORK\, so what remains is the bare name, looked up on the
    // host directly.
    EXPECT_EQ(fs::exists(DriveC() + "/work/" + std::string(temp).substr(8)), false);
}

TEST_F(Drives, FilesReadWriteSeekAndRename) {
    HFILE f = _lcreat("C:\\WORK\\DATA.BIN", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 10u);
    // Origin 0 counts from the start and 2 from the end. Once the empty write has cut the ten
    // bytes to four, the end is at 4.
    EXPECT_EQ(_llseek(f, 4, 0), 4);
    EXPECT_EQ(_lwrite(f, "", 0), 0u); // cuts the file here
    EXPECT_EQ(_llseek(f, 0, 2), 4);
    EXPECT_EQ(_llseek(f, -1, 0), HFILE_ERROR);
    WORD date = 0, time = 0;
    // DOS packs a date as years since 1980, month and day, and a time as hour, minute and half the
    // seconds. These values mean 3 February 2001, 4:05:06, the last 3 standing for six seconds.
    EXPECT_EQ(_dos_setftime(f, WORD((2001 - 1980) << 9 | 2 << 5 | 3), WORD(4 << 11 | 5 << 5 | 3)),
              0u);
    EXPECT_EQ(_dos_getftime(f, &date, &time), 0u);
    EXPECT_EQ(date, WORD((2001 - 1980) << 9 | 2 << 5 | 3));
    EXPECT_EQ(time, WORD(4 << 11 | 5 << 5 | 3));
    EXPECT_EQ(_lclose(f), 0);
    // A closed handle must fail like one that was not given out, here 12345, for closing and for
    // reading.
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
    EXPECT_EQ(_lread(f, &date, 2), UINT(HFILE_ERROR));
    EXPECT_EQ(_lread(12345, &date, 2), UINT(HFILE_ERROR));
    EXPECT_EQ(ReadHostFile(DriveC() + "/work/DATA.BIN"), "0123");

    WriteHostFile(DriveC() + "/work/OTHER.BIN", "other");
    EXPECT_NE(_dos_rename("C:\\WORK\\DATA.BIN", "C:\\WORK\\OTHER.BIN"), 0); // replaces nothing
    EXPECT_EQ(_dos_rename("C:\\WORK\\DATA.BIN", "C:\\WORK\\MOVED.BIN"), 0);
    // The rename before it moved the source away, so this gives 2, file not found.
    EXPECT_EQ(_dos_rename("C:\\WORK\\DATA.BIN", "C:\\WORK\\X.BIN"), 2);
    // Where _dos_rename refuses an existing target, this call puts the first file in the second
    // one's place.
    EXPECT_EQ(Win16ReplaceFile("C:\\WORK\\MOVED.BIN", "C:\\WORK\\OTHER.BIN"), 0);
    EXPECT_EQ(ReadHostFile(DriveC() + "/work/OTHER.BIN"), "0123");

    char temp[80];
    f = Win16CreateTempFile("C:\\WORK\\OTHER.BIN", temp, sizeof temp);
    ASSERT_NE(f, HFILE_ERROR);
    // rfind with position 0 tests for a prefix. The temporary file lies in its target's own
    // folder.
    EXPECT_EQ(std::string(temp).rfind("C:\\WORK\\~W16", 0), 0u) << temp;
    _lclose(f);
    EXPECT_EQ(Win16SetFileMode(temp, 04755), 0);
    char host[512];
    // stat knows only host names, so the DOS name is mapped first.
    ASSERT_TRUE(Win16HostPath(temp, host, sizeof host));
    struct stat st;
    ASSERT_EQ(stat(host, &st), 0);
    // The mask keeps the permission and special bits and drops the file type: of 04755 only 0755
    // may remain.
    EXPECT_EQ(st.st_mode & 07777, 0755u); // no set-user-id bit from outside
}

} // namespace
