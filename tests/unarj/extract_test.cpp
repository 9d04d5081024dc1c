// The library through its entry point, on the layer's drives: archives made
// by arj (and the hostile ones in data/) are unpacked into a folder of drive
// C: of a temporary WIN16_ROOT, and the host files are compared.
#include "arj_fixture.h"
#include "kernel/folder_index.h"
#include "unarj.h"

#include <win16/dos.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace unarj_test;

namespace {

struct Event {
    WORD type;
    std::string text;
    DWORD value;
};

std::vector<Event> events;
WORD answer = 0;

WORD CALLBACK Record(WORD type, LONG_PTR value) {
    bool isText = type == UNARJ_QUESTION || type == UNARJ_ERROR || type == UNARJ_NAME;
    events.push_back({type, isText ? std::string(reinterpret_cast<const char*>(value)) : "",
                      isText ? 0 : DWORD(value)});
    return type == UNARJ_QUESTION ? answer : 0;
}

fs::path DriveC() {
    return fs::path(std::getenv("WIN16_ROOT")) / "drive_c";
}

// Every entry below a folder: relative name -> contents ("->target" for
// links, "<dir>" for folders).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); ++it) {
        std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink())
            entries[name] = "->" + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[name] = "<dir>";
        else {
            Bytes b = ReadFile(it->path().string());
            entries[name] = std::string(b.begin(), b.end());
        }
    }
    return entries;
}

// The names below a folder, for what must stay untouched around the
// destination.
std::vector<std::string> Names(const fs::path& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); ++it)
        names.push_back(fs::relative(it->path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

class Extract : public testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        folderName = "D" + std::to_string(++serial);
        dest = DriveC() / folderName;
        fs::create_directories(dest);
        fs::create_directories(DriveC() / "ARC");
        ASSERT_EQ(_chdrive(3), 0);
        ASSERT_EQ(_chdir(("C:\\" + folderName).c_str()), 0);
        events.clear();
        answer = 0;
    }

    // Puts the archive on drive C:; its DOS path.
    std::string Put(const Bytes& archive) const {
        std::string file = folderName + ".ARJ";
        FILE* f = std::fopen((DriveC() / "ARC" / file).c_str(), "wb");
        if (!archive.empty())
            std::fwrite(archive.data(), 1, archive.size(), f);
        std::fclose(f);
        return "C:\\ARC\\" + file;
    }
    WORD Run(char letter, const Bytes& archive, WORD flags = UNARJ_ASK_OVERWRITE) {
        std::string command = std::string(1, letter) + " " + Put(archive);
        return UnarjExtract(command.c_str(), flags, Record);
    }

    int Count(WORD type) const {
        int n = 0;
        for (const auto& e : events)
            n += e.type == type;
        return n;
    }
    std::string Errors() const {
        std::string all;
        for (const auto& e : events)
            if (e.type == UNARJ_ERROR)
                all += e.text + "\n";
        return all;
    }

    std::string folderName;
    fs::path dest;
};

struct Original {
    std::string name;
    Bytes bytes;
    unsigned mode;
};

class EveryMethodExtract : public Extract, public testing::WithParamInterface<int> {};

TEST_P(EveryMethodExtract, GivesIdenticalFilesWithTimesAndModes) {
    ArjFolder folder;
    std::vector<Original> files = {{"top.txt", TextLike(5000, 1), 0644},
                                   {"empty", {}, 0600},
                                   {"sub/prog.scr", Mixed(300000, 2), 0755},
                                   {"sub/deeper/noise.bin", Noise(40000, 3), 0640}};
    for (const auto& f : files) {
        folder.Write("tree/" + f.name, f.bytes);
        chmod((folder.path() + "/tree/" + f.name).c_str(), f.mode);
    }
    // An odd second: DOS times keep even seconds only.
    std::string stamp = folder.path() + "/tree/top.txt";
    fs::last_write_time(stamp, fs::last_write_time(stamp) - std::chrono::hours(24 * 400));
    chmod((folder.path() + "/tree/sub/deeper").c_str(), 0750);
    std::string m = std::to_string(GetParam());
    ASSERT_TRUE(folder.Arj("a -r -a1 -m" + m + " t.arj tree"));

    EXPECT_EQ(Run('x', folder.Read("t.arj")), UNARJ_OK) << Errors();
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        fs::path got = dest / "tree" / f.name;
        EXPECT_TRUE(ReadFile(got.string()) == f.bytes);
        struct stat a, b;
        ASSERT_EQ(stat(got.c_str(), &a), 0);
        ASSERT_EQ(stat((folder.path() + "/tree/" + f.name).c_str(), &b), 0);
        EXPECT_EQ(a.st_mode & 0777, f.mode);
        EXPECT_LE(std::llabs((long long)a.st_mtime - (long long)b.st_mtime), 1);
    }
    struct stat d;
    ASSERT_EQ(stat((dest / "tree/sub/deeper").c_str(), &d), 0);
    EXPECT_EQ(d.st_mode & 0777, 0750u);

    // Per file: its name, its size, then progress ending at the size.
    for (const auto& f : files) {
        std::string dos = "tree\\" + f.name;
        for (auto& c : dos)
            c = c == '/' ? '\\' : c;
        size_t i = 0;
        while (i < events.size() && !(events[i].type == UNARJ_NAME && events[i].text == dos))
            ++i;
        ASSERT_LT(i + 2, events.size()) << dos;
        EXPECT_EQ(events[i + 1].type, UNARJ_SIZE);
        EXPECT_EQ(events[i + 1].value, f.bytes.size());
        size_t j = i + 2;
        while (j + 1 < events.size() && events[j + 1].type == UNARJ_WRITTEN)
            ++j;
        EXPECT_EQ(events[j].type, UNARJ_WRITTEN);
        EXPECT_EQ(events[j].value, f.bytes.size());
    }
    EXPECT_EQ(Count(UNARJ_ERROR), 0);
    EXPECT_EQ(Count(UNARJ_QUESTION), 0);
}

INSTANTIATE_TEST_SUITE_P(Methods, EveryMethodExtract, testing::Values(0, 1, 2, 3, 4));

TEST_F(Extract, LargeFileWithBoundedProgress) {
    ArjFolder folder;
    Bytes big = Mixed(20 * 1024 * 1024, 7);
    folder.Write("big.bin", big);
    for (int method : {1, 4}) {
        SCOPED_TRACE(method);
        events.clear();
        std::string name = "big" + std::to_string(method) + ".arj";
        ASSERT_TRUE(folder.Arj("a -m" + std::to_string(method) + " " + name + " big.bin"));
        EXPECT_EQ(Run('x', folder.Read(name), 0), UNARJ_OK) << Errors();
        EXPECT_TRUE(ReadFile((dest / "big.bin").string()) == big);
        EXPECT_LE(Count(UNARJ_WRITTEN), 101);
        EXPECT_GE(Count(UNARJ_WRITTEN), 2);
        EXPECT_EQ(events.back().value, big.size());
    }
}

TEST_F(Extract, ForeignNamesBecomeAnsi) {
    ArjFolder folder;
    folder.Write("Grüße.txt", {'g'});
    ASSERT_TRUE(folder.Arj("a -m1 utf8.arj Grüße.txt"));
    struct Case {
        Bytes archive;
        const char* hostName; // as the layer creates it (UTF-8)
        const char* dosName;  // as the callback names it (code page 1252)
    } cases[] = {
        {folder.Read("utf8.arj"), "Grüße.txt",
         "Gr\xFC\xDF"
         "e.txt"},
        {ReadFile(UNARJ_TEST_DATA "/cp850.arj"), "GRÜSSE/Ärger.TXT", "GR\xDCSSE\\\xC4rger.TXT"},
        {ReadFile(UNARJ_TEST_DATA "/latin1.arj"), "Grüße.txt",
         "Gr\xFC\xDF"
         "e.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostName);
        events.clear();
        fs::remove_all(dest);
        fs::create_directories(dest);
        EXPECT_EQ(Run('x', c.archive), UNARJ_OK) << Errors();
        EXPECT_TRUE(fs::exists(dest / c.hostName));
        ASSERT_GE(Count(UNARJ_NAME), 1);
        for (const auto& e : events) {
            if (e.type == UNARJ_NAME) {
                EXPECT_EQ(e.text, c.dosName);
            }
        }
    }
    // Archives from DOS carry DOS times, in local time: the file gets them.
    Bytes dos = ReadFile(UNARJ_TEST_DATA "/cp850.arj");
    size_t member = 4 + size_t(dos[2] | dos[3] << 8) + 4 + 2;
    uint32_t stamp = uint32_t(dos[member + 12] | dos[member + 13] << 8 | dos[member + 14] << 16 |
                              dos[member + 15] << 24);
    ASSERT_EQ(Run('x', dos), UNARJ_OK);
    struct stat st;
    ASSERT_EQ(stat((dest / "GRÜSSE/Ärger.TXT").c_str(), &st), 0);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    uint32_t got =
        uint32_t((local.tm_year - 80) << 25 | (local.tm_mon + 1) << 21 | local.tm_mday << 16 |
                 local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    EXPECT_EQ(got, stamp);
}

TEST_F(Extract, HostileArchivesLeaveTheDestinationAsItWas) {
    struct Case {
        const char* file;
        WORD result;
    } cases[] = {
        {"traversal.arj", UNARJ_REFUSED},
        {"traversal_deep.arj", UNARJ_REFUSED},
        {"traversal_backslash.arj", UNARJ_REFUSED},
        {"absolute.arj", UNARJ_REFUSED},
        {"absolute_backslash.arj", UNARJ_REFUSED},
        {"drive.arj", UNARJ_REFUSED},
        {"device.arj", UNARJ_REFUSED},
        {"control.arj", UNARJ_REFUSED},
        {"empty_name.arj", UNARJ_REFUSED},
        {"symlink.arj", UNARJ_REFUSED},
        {"garbled.arj", UNARJ_UNSUPPORTED},
        {"volume.arj", UNARJ_UNSUPPORTED},
        {"method7.arj", UNARJ_UNSUPPORTED},
        {"truncated.arj", UNARJ_DAMAGED},
        {"lying_size.arj", UNARJ_DAMAGED},
        {"lying_packed.arj", UNARJ_DAMAGED},
        {"wrapping_packed.arj", UNARJ_DAMAGED},
        {"broken_table.arj", UNARJ_DAMAGED},
        {"distance.arj", UNARJ_DAMAGED},
        {"bad_crc.arj", UNARJ_CRC_ERROR},
    };
    // What an attacker would like to replace: a file of the same name and a
    // folder, both already there.
    fs::create_directories(dest / "sub");
    {
        FILE* f = std::fopen((dest / "evil.txt").c_str(), "wb");
        std::fputs("the old contents", f);
        std::fclose(f);
    }
    auto before = Snapshot(dest);
    auto outside = Names(DriveC());
    // Without folders ("e") a name is checked in full all the same.
    for (char command : {'x', 'e'}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(1, command) + " " + c.file);
            events.clear();
            EXPECT_EQ(Run(command, ReadFile(std::string(UNARJ_TEST_DATA "/") + c.file), 0),
                      c.result);
            EXPECT_EQ(Count(UNARJ_ERROR), 1);
            EXPECT_TRUE(Snapshot(dest) == before);
            EXPECT_FALSE(fs::exists(DriveC() / "evil.txt"));
            EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
        }
    }
    auto after = Names(DriveC());
    std::string archive = "ARC/" + folderName + ".ARJ";
    std::erase(after, archive);
    std::erase(outside, archive);
    EXPECT_EQ(after, outside);
}

// All or nothing: wherever the archive is cut, even in its end marker after
// the last complete member, the old file stays and nothing new is left.
TEST_F(Extract, TruncationAtEveryOffsetFailsAndChangesNothing) {
    ArjFolder folder;
    folder.Write("a.txt", TextLike(700, 4));
    folder.Write("b.txt", TextLike(300, 5));
    {
        FILE* f = std::fopen((dest / "a.txt").c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
    }
    auto before = Snapshot(dest);
    for (int method : {0, 1, 4}) {
        std::string name = "c" + std::to_string(method) + ".arj";
        ASSERT_TRUE(folder.Arj("a -m" + std::to_string(method) + " " + name + " a.txt b.txt"));
        Bytes archive = folder.Read(name);
        for (size_t cut = 0; cut < archive.size(); ++cut) {
            Bytes part(archive.begin(), archive.begin() + long(cut));
            ASSERT_NE(Run('x', part, 0), UNARJ_OK) << "method " << method << " cut " << cut;
            ASSERT_TRUE(Snapshot(dest) == before) << "method " << method << " cut " << cut;
        }
    }
}

// A move that fails at the end (here a folder appeared where the second file
// goes) puts back what the moves before it replaced.
TEST_F(Extract, FailedMoveUndoesTheMovesBeforeIt) {
    ArjFolder folder;
    folder.Write("one.txt", {'1'});
    folder.Write("two.txt", {'2'});
    folder.Write("three.txt", {'3'});
    ASSERT_TRUE(folder.Arj("a -m1 three.arj one.txt two.txt three.txt"));
    {
        FILE* f = std::fopen((dest / "one.txt").c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
        chmod((dest / "one.txt").c_str(), 0640);
        timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        utimensat(AT_FDCWD, (dest / "one.txt").c_str(), times, 0);
    }
    static fs::path blocked;
    blocked = dest / "two.txt";
    auto block = [](WORD type, LONG_PTR value) -> WORD {
        if (type == UNARJ_NAME && std::string(reinterpret_cast<const char*>(value)) == "three.txt")
            fs::create_directory(blocked);
        return Record(type, value);
    };
    std::string command = "x " + Put(folder.Read("three.arj"));
    EXPECT_EQ(UnarjExtract(command.c_str(), 0, block), UNARJ_WRITE_ERROR);
    EXPECT_EQ(Count(UNARJ_ERROR), 1);
    auto left = Snapshot(dest);
    std::map<std::string, std::string> expected = {{"one.txt", "old"}, {"two.txt", "<dir>"}};
    EXPECT_TRUE(left == expected) << testing::PrintToString(left);
    struct stat st;
    ASSERT_EQ(stat((dest / "one.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_mtime, 1000000000);
}

TEST_F(Extract, AsksBeforeReplacingAnExistingFile) {
    ArjFolder folder;
    folder.Write("a.txt", {'n', 'e', 'w'});
    ASSERT_TRUE(folder.Arj("a -m1 q.arj a.txt"));
    struct Case {
        WORD flags;
        WORD answer;
        int questions;
        const char* contents;
    } cases[] = {
        {UNARJ_ASK_OVERWRITE, 0, 1, "new"},
        {UNARJ_ASK_OVERWRITE, IDCANCEL, 1, "old"},
        {0, IDCANCEL, 0, "new"},
    };
    for (const auto& c : cases) {
        events.clear();
        answer = c.answer;
        FILE* f = std::fopen((dest / "a.txt").c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
        EXPECT_EQ(Run('x', folder.Read("q.arj"), c.flags), UNARJ_OK);
        EXPECT_EQ(Count(UNARJ_QUESTION), c.questions);
        Bytes got = ReadFile((dest / "a.txt").string());
        EXPECT_EQ(std::string(got.begin(), got.end()), c.contents);
        EXPECT_EQ(Snapshot(dest).size(), 1u); // no temporary file left
    }
}

TEST_F(Extract, TestCommandWritesNothingAndFlatCommandDropsFolders) {
    ArjFolder folder;
    folder.Write("tree/one/a.txt", TextLike(100, 5));
    folder.Write("tree/two/b.txt", TextLike(200, 6));
    ASSERT_TRUE(folder.Arj("a -r -a1 -m2 f.arj tree"));
    Bytes archive = folder.Read("f.arj");

    EXPECT_EQ(Run('t', archive), UNARJ_OK) << Errors();
    EXPECT_TRUE(Snapshot(dest).empty());
    EXPECT_EQ(Count(UNARJ_NAME), 2);
    EXPECT_EQ(Run('t', ReadFile(UNARJ_TEST_DATA "/bad_crc.arj")), UNARJ_CRC_ERROR);
    EXPECT_TRUE(Snapshot(dest).empty());

    EXPECT_EQ(Run('e', archive), UNARJ_OK) << Errors();
    auto flat = Snapshot(dest);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_TRUE(flat.count("a.txt") && flat.count("b.txt"));
}

TEST_F(Extract, RefusesBadCommandsAndMissingArchives) {
    struct Case {
        const char* command;
        WORD result;
    } cases[] = {
        {"", UNARJ_BAD_COMMAND},           {"q C:\\A.ARJ", UNARJ_BAD_COMMAND},
        {"x", UNARJ_BAD_COMMAND},          {"x ", UNARJ_BAD_COMMAND},
        {"xC:\\A.ARJ", UNARJ_BAD_COMMAND}, {"x C:\\NOWHERE\\MISSING.ARJ", UNARJ_NOT_FOUND},
    };
    for (const auto& c : cases) {
        events.clear();
        EXPECT_EQ(UnarjExtract(c.command, 1, Record), c.result) << c.command;
        ASSERT_EQ(Count(UNARJ_ERROR), 1) << c.command;
    }
    EXPECT_NE(events.back().text.find("MISSING.ARJ"), std::string::npos);
    EXPECT_EQ(UnarjExtract(nullptr, 1, nullptr), UNARJ_BAD_COMMAND);

    // Only a regular file is an archive: a FIFO would block the open for good.
    fs::path fifo = DriveC() / "ARC" / "FIFO.ARJ";
    fs::path folder = DriveC() / "ARC" / "FOLDER.ARJ";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder);
    for (const char* command :
         {"x C:\\ARC\\FIFO.ARJ", "x C:\\ARC\\FOLDER.ARJ", "x Z:\\DEV\\NULL"}) {
        events.clear();
        EXPECT_EQ(UnarjExtract(command, 1, Record), UNARJ_NOT_FOUND) << command;
        EXPECT_EQ(Count(UNARJ_ERROR), 1) << command;
    }
    fs::remove(fifo);
    fs::remove(folder);
}

// A full disk, as the file-size limit makes it: the write fails, the old
// file stays and the temporary file goes.
TEST_F(Extract, FullDiskKeepsTheOldFile) {
    ArjFolder folder;
    folder.Write("big.bin", Noise(3 << 20, 11));
    ASSERT_TRUE(folder.Arj("a -m1 full.arj big.bin"));
    Bytes archive = folder.Read("full.arj");
    {
        FILE* f = std::fopen((dest / "big.bin").c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
    }
    auto before = Snapshot(dest);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 1 << 20;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::string command = "x " + Put(archive);
    setrlimit(RLIMIT_FSIZE, &small);
    WORD result = UnarjExtract(command.c_str(), 0, Record);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, UNARJ_WRITE_ERROR);
    EXPECT_NE(Errors().find("Platz"), std::string::npos) << Errors();
    EXPECT_TRUE(Snapshot(dest) == before);
}

TEST_F(Extract, WritesNothingThroughALinkInTheDestination) {
    ArjFolder folder;
    folder.Write("sub/x.txt", {'x'});
    ASSERT_TRUE(folder.Arj("a -r -m1 l.arj sub"));
    fs::path outside = DriveC() / (folderName + "-outside");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, dest / "sub");
    EXPECT_EQ(Run('x', folder.Read("l.arj")), UNARJ_REFUSED);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(Count(UNARJ_ERROR), 1);

    // A link in place of the file itself is refused as well.
    fs::remove(dest / "sub");
    fs::create_directory(dest / "sub");
    fs::path target = outside / "kept.txt";
    FILE* f = std::fopen(target.c_str(), "wb");
    std::fputs("kept", f);
    std::fclose(f);
    fs::create_symlink(target, dest / "sub" / "x.txt");
    events.clear();
    EXPECT_EQ(Run('x', folder.Read("l.arj")), UNARJ_REFUSED);
    Bytes kept = ReadFile(target.string());
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");
    EXPECT_TRUE(fs::is_symlink(dest / "sub" / "x.txt"));
}

// Each new member is a name the folder does not hold yet, looked up without
// regard to case: the folder is read once, not once per member.
TEST_F(Extract, MembersOfOneFolderReadItOnce) {
    ArjFolder folder;
    constexpr int kMembers = 3000;
    for (int i = 0; i < kMembers; ++i)
        folder.Write("many/file" + std::to_string(i) + ".txt", {});
    ASSERT_TRUE(folder.Arj("a -r many.arj many"));
    unsigned long before = win16::FolderReads();
    EXPECT_EQ(Run('x', folder.Read("many.arj")), UNARJ_OK) << Errors();
    EXPECT_LE(win16::FolderReads() - before, 4u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dest / "many"), fs::directory_iterator()),
              kMembers);
}

TEST_F(Extract, ArchivePathMayHoldSpacesAndMultiVolumeIsRefused) {
    ArjFolder folder;
    folder.Write("dir with space/a.txt", TextLike(100, 8));
    ASSERT_TRUE(folder.Arj("a -m1 'dir with space/s p.arj' 'dir with space/a.txt'"));
    // Z: is the host's root; the DOS path keeps the spaces.
    std::string dos = "x Z:" + folder.path() + "/dir with space/s p.arj";
    for (auto& c : dos)
        c = c == '/' ? '\\' : c;
    EXPECT_EQ(UnarjExtract(dos.c_str(), 1, Record), UNARJ_OK) << Errors();
    EXPECT_TRUE(fs::exists(dest / "dir with space" / "a.txt") || fs::exists(dest / "a.txt"));

    folder.Write("v.bin", Noise(120000, 9));
    ASSERT_TRUE(folder.Arj("a -m1 -v50K vol.arj v.bin"));
    events.clear();
    EXPECT_EQ(Run('x', folder.Read("vol.arj")), UNARJ_UNSUPPORTED);
    EXPECT_EQ(Count(UNARJ_ERROR), 1);
    EXPECT_FALSE(fs::exists(dest / "v.bin"));
}

} // namespace
