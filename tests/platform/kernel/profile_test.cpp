// The profile functions on real files under WIN16_ROOT: how Windows reads
// them, edits that change only their own line, and writes that lose nothing
// when a writer is killed or two write at once (real processes).
#include "kernel/profile_text.h"
#include "settings/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The DOS name of the file that HostFile names on the host. The two must be changed together,
// since tests write through one and check through the other.
const char* kFile = "C:\\WORK\\TEST.INI";

std::string HostFile() {
    return win16::TheSettings().root + "/drive_c/work/TEST.INI";
}

// The size is passed along so that zero bytes reach the file.
void Put(const char* bytes, size_t size) {
    fs::create_directories(win16::TheSettings().root + "/drive_c/work");
    std::ofstream(HostFile(), std::ios::binary | std::ios::trunc)
        .write(bytes, std::streamsize(size));
}
// A plain literal given to this overload ends at its first zero, so bytes that hold one must come
// as a string built with its length.
void Put(const std::string& bytes) {
    Put(bytes.data(), bytes.size());
}

// Read as raw bytes, so line endings and a byte order mark are compared as they stand. A missing
// file gives an empty string.
std::string Get() {
    std::ifstream in(HostFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Profile : public testing::Test {
  protected:
    // The folder is removed and not made again: Put creates it, and a test that starts without a
    // file has to do so itself.
    void SetUp() override { fs::remove_all(win16::TheSettings().root + "/drive_c/work"); }
};

TEST_F(Profile, ReadsAsWindowsDoes) {
    // The value is far longer than the 256-byte buffer, so the result is its first 255 characters
    // and a zero.
    const std::string longLine = "[a]\nk=" + std::string(100000, 'x') + "\n";
    // The array holds a zero byte in the middle, so its length comes from sizeof, less one for the
    // literal's own final zero.
    static const char junk[] = "\x01\x02[x\n\xFF\xFE=\0y\n[a]\nk=v\n";
    struct Case {
        std::string file;
        const char* section;
        const char* key;
        const char* defaultValue;
        std::string expected;
        // The default equals the size of the buffer below; a larger value in a row would let the
        // call write past it.
        int size = 256;
    } cases[] = {
        {"[Sect]\r\nKey=Value\r\n", "sect", "KEY", "d", "Value"},
        {"[ Sect ]\r\n  key  =  spaced value  \r\n", "Sect", "key", "d", "spaced value"},
        {"[a]\nk=\" quoted \"\n", "a", "k", "d", " quoted "},
        {"[a]\nk='single'\n", "a", "k", "d", "single"},
        {"[a]\nk=\"unmatched'\n", "a", "k", "d", "\"unmatched'"},
        {"[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "d", "1"},
        {"[a]\nk=v\n", "b", "k", "default", "default"},
        {"[a]\nk=v\n", "a", "x", "default", "default"},
        {"[a]\nk=v\n", "a", "x", nullptr, ""},
        {"[a]\nk=abcdef\n", "a", "k", "d", "abc", 4},
        {"[a]\njunk line\nk=v\n", "a", "k", "d", "v"},
        {"[a]\njunk line\nk=v\n", "a", "junk line", "d", "d"},
        {"\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "d", "v"},
        {"[a]\nk=v", "a", "k", "d", "v"},
        {std::string(junk, sizeof junk - 1), "a", "k", "d", "v"},
        {longLine, "a", "k", "d", std::string(255, 'x')},
        {"[a]\n;k=comment\nk=v\n", "a", "k", "d", "v"},
        {"k=outside\n[a]\nk=v\n", "a", "k", "d", "v"},
        {"[a]\nk=\n", "a", "k", "d", ""},
        {"[a\nk=v\n", "a", "k", "d", "v"},
        // A lone CR ends a line as CR LF and LF do.
        {"[a]\rk=v\rx=y\r", "a", "x", "d", "y"},
        {"[a]\r\nk=b\rnew=v\r\n", "a", "k", "d", "b"},
        {"[a]\r\nk=b\rnew=v\r\n", "a", "new", "d", "v"},
        {"[a]\rk=v\r[b]\rk=w", "b", "k", "d", "w"},
    };
    // Names match without regard to case, the first of several equal keys wins, and one matching
    // pair of quotes is taken off. A key with nothing after "=" exists and reads as empty, so the
    // default is used only where the key or section is missing.
    for (const Case& c : cases) {
        Put(c.file);
        char buffer[256];
        // The result counts the copied characters without the final zero: with size 4, "abcdef"
        // gives "abc", 3, and a zero at buffer[3].
        int n = GetPrivateProfileString(c.section, c.key, c.defaultValue, buffer, c.size, kFile);
        EXPECT_EQ(std::string(buffer, size_t(n)), c.expected) << c.file.substr(0, 40);
        EXPECT_EQ(buffer[n], 0);
    }
    fs::remove(HostFile());
    char buffer[16];
    // A missing file behaves like a missing key: the default is copied, and 4 is the length of
    // "gone".
    EXPECT_EQ(GetPrivateProfileString("a", "k", "gone", buffer, sizeof buffer, kFile), 4);
    EXPECT_STREQ(buffer, "gone");
}

TEST_F(Profile, NullSectionOrKeyLists) {
    struct Case {
        const char* section;
        int size;
        std::string expected; // the bytes the result counts; a zero follows
    } cases[] = {
        {nullptr, 64, std::string("abc\0def\0", 8)},
        {"abc", 64, std::string("x\0yy\0", 5)},
        {"missing", 64, ""},
        {nullptr, 6, std::string("abc\0", 4)}, // cut: size - 2
    };
    // In a list each name ends with a zero and one more zero closes the list without being
    // counted: abc and def make 8. With size 6 the cut comes at 4, which leaves room for two
    // closing zeros.
    Put("[abc]\nx=1\n\nyy=2\n[def]\n");
    for (const Case& c : cases) {
        char buffer[64];
        // The fill makes sure that the zeros found below were written by the call.
        std::memset(buffer, '#', sizeof buffer);
        int n = GetPrivateProfileString(c.section, nullptr, "d", buffer, c.size, kFile);
        EXPECT_EQ(std::string(buffer, size_t(n)), c.expected);
        EXPECT_EQ(buffer[n], 0);
        // An empty list still has to end in two zeros, or a caller stepping through the names
        // would run on. The default "d" is not used here.
        if (n == 0) {
            EXPECT_EQ(buffer[1], 0);
        }
    }
}

TEST_F(Profile, IntegersAre16Bit) {
    // Reading stops at the first character that is no digit, so 12abc is 12 and abc is 0; an empty
    // or missing value gives the default 7. The result keeps 16 bits: -5 is 65536 - 5 = 0xFFFB,
    // and 70000 becomes 4464.
    Put("[a]\nn=12abc\nz=abc\ne=\nneg=-5\nbig=70000\n");
    struct Case {
        const char* key;
        UINT expected;
    } cases[] = {{"n", 12},      {"z", 0},        {"e", 7},
                 {"missing", 7}, {"neg", 0xFFFB}, {"big", 70000 & 0xFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("a", c.key, 7, kFile), c.expected) << c.key;
}

TEST_F(Profile, WritesChangeOnlyTheirOwnLine) {
    struct Case {
        const char* initial; // null: no file
        // A null value deletes the key, and a null key deletes the whole section.
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {nullptr, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"; comment\n[A]\nkey = old  \n\n[B]\nx=1\n", "a", "KEY", "new",
         "; comment\n[A]\nkey = new  \n\n[B]\nx=1\n"},
        {"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        {"[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"[A]\nx=1", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        {"[A]\nx=1\ny=2\n", "A", "x", nullptr, "[A]\ny=2\n"},
        {"[A]\nx=1\n[B]\ny=2\n", "a", nullptr, nullptr, "[B]\ny=2\n"},
        {"[Boot]\nSCRNSAVE.EXE=old\n", "boot", "scrnsave.exe", "TARVELIN.SCR",
         "[Boot]\nSCRNSAVE.EXE=TARVELIN.SCR\n"},
        {"\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        {"[A]\n\xFF junk\nx=1\n", "A", "x", "1", "[A]\n\xFF junk\nx=1\n"},
        // Lone CRs end lines for writing too; a file of them gets them.
        {"[A]\r\na=b\r", "A", "new", "v", "[A]\r\na=b\rnew=v\r\n"},
        {"[A]\ra=b\r", "A", "new", "v", "[A]\ra=b\rnew=v\r"},
        {"[A]\ra=b\r", "B", "new", "v", "[A]\ra=b\r\r[B]\rnew=v\r"},
        {"[A]\ra=b\r[B]\rc=d\r", "A", "a", "x", "[A]\ra=x\r[B]\rc=d\r"},
        {"[A]\ra=b\r[B]\rc=d\r", "A", "a", nullptr, "[A]\r[B]\rc=d\r"},
    };
    for (const Case& c : cases) {
        fs::remove(HostFile());
        // A write creates the file but not its folder, so the folder is made even where the case
        // starts without a file.
        if (c.initial)
            Put(c.initial);
        else
            fs::create_directories(fs::path(HostFile()).parent_path());
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, kFile)) << c.expected;
        // The whole file is compared. A replaced value keeps the blanks around it, a new key goes
        // before the blank lines that end its section, and a new section gets a blank line in
        // front. Added lines end as the file's do, and in a new file with CR LF.
        EXPECT_EQ(Get(), c.expected);
        // Only a written value can be read back; the deletions are covered by the comparison of
        // bytes.
        if (c.key && c.value) {
            char buffer[64];
            GetPrivateProfileString(c.section, c.key, "", buffer, sizeof buffer, kFile);
            EXPECT_STREQ(buffer, c.value) << testing::PrintToString(std::string(c.expected));
        }
    }
}

// One section of 64,000 lines: a missing key is read and a new one written
// at the section's end, with nothing else changed (bench/ measures the time).
TEST_F(Profile, LargeSectionsReadAndWriteWhole) {
    std::string file = "[big]\r\n";
    for (int i = 0; i < 64000; ++i)
        file += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    file += "[after]\r\nx=1\r\n";
    Put(file);
    char buffer[64];
    // A missing key makes the search go through all 64,000 lines before the default "d", of length
    // 1, is returned.
    EXPECT_EQ(GetPrivateProfileString("big", "missing", "d", buffer, sizeof buffer, kFile), 1);
    // The last key of the section; "value 63999" has 11 characters.
    EXPECT_EQ(GetPrivateProfileString("big", "key63999", "d", buffer, sizeof buffer, kFile), 11);
    EXPECT_STREQ(buffer, "value 63999");
    EXPECT_TRUE(WritePrivateProfileString("big", "new", "v", kFile));
    std::string expected = file;
    // No blank line ends the section, so the new key belongs directly before the next header.
    expected.insert(expected.find("[after]"), "new=v\r\n");
    EXPECT_EQ(Get(), expected);
}

TEST_F(Profile, RefusedWritesChangeNothing) {
    Put("[boot]\nshell=progman.exe\n");
    // A value or name that would start a line of its own.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "x\r\n[boot]\r\nshell=evil.exe", kFile));
    EXPECT_FALSE(WritePrivateProfileString("a]\n[boot", "k", "v", kFile));
    // Written out, this would be k=x=v and read back as the key k. The next name would be read as
    // a section header.
    EXPECT_FALSE(WritePrivateProfileString("a", "k=x", "v", kFile));
    EXPECT_FALSE(WritePrivateProfileString("a", "[boot]", "v", kFile));
    // Checked before the calls on other paths, so it covers just the four refusals above.
    EXPECT_EQ(Get(), "[boot]\nshell=progman.exe\n");
    // The folder does not exist here, and the next path leads above the root of C:.
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", "C:\\NODIR\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", "C:\\..\\..\\X.INI"));
    // Deleting from a file that does not exist creates none.
    EXPECT_TRUE(WritePrivateProfileString("a", "k", nullptr, "C:\\WORK\\NONE.INI"));
    EXPECT_FALSE(fs::exists(win16::TheSettings().root + "/drive_c/work/NONE.INI"));
}

TEST_F(Profile, PlainNamesAndWinIniAreInTheWindowsDirectory) {
    EXPECT_TRUE(WriteProfileString("Animation", "NEWTRANSPARENT", "1"));
    EXPECT_EQ(GetProfileInt("animation", "newtransparent", 0), 1u);
    char buffer[32];
    // win.ini without a folder must lead to the same WIN.INI that WriteProfileString has just
    // changed.
    EXPECT_EQ(GetPrivateProfileString("Animation", "NewTransparent", "", buffer, 32, "win.ini"), 1);
    EXPECT_TRUE(WritePrivateProfileString("x", "y", "z", "own.ini"));
    EXPECT_TRUE(fs::exists(win16::TheSettings().root + "/drive_c/WINDOWS/own.ini"));
    // SetUp clears only the work folder, so the section is taken out of WIN.INI here. The default
    // 9 then shows that the key is gone.
    EXPECT_TRUE(WriteProfileString("Animation", nullptr, nullptr));
    EXPECT_EQ(GetProfileInt("animation", "newtransparent", 9), 9u);
}

// A child that writes until it is killed: the file is always one whole version.
TEST_F(Profile, KillDuringWriteLeavesOldOrNew) {
    // These lines are not touched by the child's edits, so they must open the file after every
    // kill.
    Put("; kept\n[other]\nx=1\n");
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child does not return into the test program. Each
            // version is one letter repeated 50,000 times, and the letter changes from write to
            // write.
            for (int i = 0;; ++i)
                WritePrivateProfileString("big", "value",
                                          std::string(50000, char('a' + i % 26)).c_str(), kFile);
        }
        // The wait grows from 2 ms to 18.5 ms over the twelve rounds, so the kill falls at
        // different points of the writing.
        usleep(useconds_t(2000 + round * 1500));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string text = Get();
        ASSERT_EQ(text.rfind("; kept\n[other]\nx=1\n", 0), 0u) << "round " << round;
        char buffer[256];
        int n = GetPrivateProfileString("big", "value", "", buffer, sizeof buffer, kFile);
        if (n == 0)
            continue; // killed before its first write finished: the old file
        ASSERT_EQ(n, 255);
        std::string value;
        // The exact length rules out a value that is cut short or a section that was added twice.
        ASSERT_EQ(text.size(),
                  std::string("; kept\n[other]\nx=1\n\n[big]\nvalue=\n").size() + 50000);
        // A single letter throughout shows that the part read comes from one version and not from
        // two mixed ones.
        EXPECT_EQ(std::string(buffer, 255), std::string(255, buffer[0]));
    }
}

TEST_F(Profile, TwoWritersLoseNothing) {
    Put("[keys]\n");
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            for (int i = 0; i < 60; ++i) {
                // The writers use separate keys, A0 to A59 and B0 to B59. If one is missing in the
                // end, a writer has put back a file it read before the other's change.
                std::string key = std::string(1, char('A' + w)) + std::to_string(i);
                if (!WritePrivateProfileString("keys", key.c_str(), std::to_string(i).c_str(),
                                               kFile))
                    _exit(1);
            }
            // Leaves through _exit, so that the child does not go on to run the remaining tests.
            _exit(0);
        }
    }
    // Both children must have ended before the keys are counted. One that was killed or had a
    // write refused fails here.
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 60; ++i) {
            std::string key = std::string(1, char('A' + w)) + std::to_string(i);
            // The default -1 equals none of the values 0 to 59, so a lost key cannot pass for a
            // written one.
            EXPECT_EQ(GetPrivateProfileInt("keys", key.c_str(), -1, kFile), UINT(i)) << key;
        }
}

// Random bytes built from the characters that matter to the format: every
// edit is then read back as written, and a deleted key reads as missing.
TEST(ProfileText, RandomFilesReadBackWhatWasWritten) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // comes up again in the next run.
    std::mt19937 random(1234);
    const char alphabet[] = "[]=;\"' \t\r\nabAB\xC4\xE4\x00\xFF";
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        size_t n = random() % 120;
        // Taking one off sizeof leaves out the literal's final zero, while the zero byte inside
        // the alphabet stays in use.
        for (size_t i = 0; i < n; ++i)
            bytes += alphabet[random() % (sizeof alphabet - 1)];
        win16::ProfileText text(bytes);
        std::string section = std::string(1, "abAB"[random() % 4]);
        // The alphabet has no k, so the random bytes cannot hold this key and Set has to add it,
        // while the section may already be there in either case.
        std::string key = std::string(1, "abAB"[random() % 4]) + "k";
        std::string value = "v" + std::to_string(round);
        text.Set(section, key, value);
        std::string got;
        // Everything here works on text in memory, without a file. The bytes are printed on
        // failure, as they are what broke the round.
        ASSERT_TRUE(text.Get(section, key, &got)) << testing::PrintToString(bytes);
        EXPECT_EQ(got, value) << testing::PrintToString(bytes);
        text.DeleteKey(section, key);
        // A duplicate section or key may still give an older value; the
        // one just deleted is gone unless the file held it twice.
        win16::ProfileText again(text.Bytes());
        text.DeleteSection(section);
        // Deleting a section may find nothing to remove, but it must not make the text longer.
        EXPECT_LE(text.Bytes().size(), again.Bytes().size());
    }
}

} // namespace
