// The property generator: the shipped table must come out as the records the
// program looks up, every field at its offset in little-endian order, and a
// line that does not fit must stop the build instead of reaching the resource
// truncated.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "files.h"
#include "property_line.h"
#include "property_table.h"
#include "temp_folder.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

int Word(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Runs the real generator, as the build does; returns its exit status.
int RunMkprop(const std::string& table, const std::string& output, const std::string& errors) {
    std::string command =
        std::string("'") + MKPROP_PATH + "' '" + table + "' '" + output + "' 2> '" + errors + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MkpropTest, ShippedTableGivesTheProgramsRecords) {
    TempFolder dir("mkprop-test");
    ASSERT_EQ(RunMkprop(SHIPPED_TABLE, dir.File("tarvelin.prop"), dir.File("errors")), 0)
        << ReadFile(dir.File("errors"));
    std::string raw = ReadFile(dir.File("tarvelin.prop"));
    std::vector<uint8_t> bytes(raw.begin(), raw.end());
    ASSERT_EQ(bytes.size(), 106u * 46u);

    struct Expected {
        std::size_t index;
        int id;
        const char* name;
        int flags;
    };
    const Expected cases[] = {
        {0, 1, "M01", 0},           {1, 2, "M02", 0},           {9, 10, "M10", 0},
        {39, 40, "Smileys 40%", 0}, {40, 41, "Mies 40%", 1},    {62, 63, "Geil 60%", 1},
        {82, 83, "Geil 80%", 1},    {98, 99, "M99", 0},         {99, 100, "Smileys 100%", 0},
        {100, 101, "Mies 100%", 1}, {101, 102, "Naja 100%", 1}, {102, 103, "Geil 100%", 1},
        {103, 640, "Logo 640", 1},  {104, 800, "Logo 800", 1},  {105, -1, "EOF", 0},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t at = c.index * 46;
        EXPECT_EQ(Word(bytes, at), c.id);
        std::string name(reinterpret_cast<const char*>(&bytes[at + 2]));
        EXPECT_EQ(name, c.name);
        for (std::size_t i = 2 + name.size(); i < 32; ++i)
            EXPECT_EQ(bytes[at + i], 0) << "name padding at byte " << i;
        for (std::size_t field = 32; field < 44; field += 2)
            EXPECT_EQ(Word(bytes, at + field), 0) << "field at byte " << field;
        EXPECT_EQ(Word(bytes, at + 44), c.flags);
    }
    // Every record but the last has a distinct, rising, non-negative id: the
    // first negative one ends the program's scan.
    for (std::size_t r = 1; r < 105; ++r)
        EXPECT_LT(Word(bytes, (r - 1) * 46), Word(bytes, r * 46)) << "record " << r;
}

TEST(MkpropTest, FieldsLandAtTheirOffsetsLittleEndian) {
    mkprop::TableResult table = mkprop::BuildTable("  7 \"Gr\xC3\xB6\xC3\x9F"
                                                   "e \\\"x\\\"\" -800 0x3E8 65535 -32768 32767 -2 "
                                                   "PF_CENTER|PF_OUTLINE|PF_HIDDEN # a comment\n"
                                                   "-1 \"EOF\" 0 0 0 0 0 0 0\n");
    ASSERT_TRUE(table.ok) << table.line << ": " << table.error;
    ASSERT_EQ(table.records, 2u);
    // clang-format off
    const uint8_t expected[46] = {
        0x07, 0x00,                                             // id
        'G', 'r', 0xF6, 0xDF, 'e', ' ', '"', 'x', '"', 0, 0, 0, // name in code page 1252
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // ... zero-padded to 30 bytes
        0xE0, 0xFC,                                             // scaleX -800
        0xE8, 0x03,                                             // scaleY 1000
        0xFF, 0xFF,                                             // pictureId 65535
        0x00, 0x80,                                             // x -32768
        0xFF, 0x7F,                                             // y 32767
        0xFE, 0xFF,                                             // z -2
        0x19, 0x00,                                             // flags 1 | 8 | 16
    };
    // clang-format on
    ASSERT_EQ(table.bytes.size(), 92u);
    // A byte order mark and Windows line ends change nothing.
    mkprop::TableResult marked =
        mkprop::BuildTable("\xEF\xBB\xBF  7 \"Gr\xC3\xB6\xC3\x9F"
                           "e \\\"x\\\"\" -800 0x3E8 65535 -32768 32767 -2 "
                           "PF_CENTER|PF_OUTLINE|PF_HIDDEN\r\n-1 \"EOF\" 0 0 0 0 0 0 0\r\n");
    ASSERT_TRUE(marked.ok) << marked.line << ": " << marked.error;
    EXPECT_EQ(marked.bytes, table.bytes);
    for (std::size_t i = 0; i < 46; ++i)
        EXPECT_EQ(table.bytes[i], expected[i]) << "byte " << i;
}

TEST(MkpropTest, RecordsThatDoNotFitAreRefused) {
    struct Case {
        const char* line;
        bool ok;
    };
    const Case cases[] = {
        {"1 \"12345678901234567890123456789\" 0 0 0 0 0 0 0", true}, // 29 bytes + terminator
        {"1 \"123456789012345678901234567890\" 0 0 0 0 0 0 0", false},
        {"1 \"1234567890123456789012345678\xC3\xA4\" 0 0 0 0 0 0 0", true},   // 29 in 1252
        {"1 \"12345678901234567890123456789\xC3\xA4\" 0 0 0 0 0 0 0", false}, // 30 in 1252
        {"32767 \"a\" 0 0 0 0 0 0 0", true},
        {"32768 \"a\" 0 0 0 0 0 0 0", false},
        {"1 \"a\" 32768 0 0 0 0 0 0", false},
        {"1 \"a\" 0 -32769 0 0 0 0 0", false},
        {"1 \"a\" 0 0 -1 0 0 0 0", false},
        {"1 \"a\" 0 0 65536 0 0 0 0", false},
        {"1 \"a\" 0 0 0 99999999999999999999 0 0 0", false},
        {"1 \"a\" 0 0 0 0 0 0 65536", false},
        {"1 \"a\" 0 0 0 0 0 0 -1", false},
        {"1 \"a\" 0 0 0 0 0 0 PF_MIDDLE", false},
        {"1 \"a\" 0 0 0 0 0 0 PF_SHOW|", false},
        {"1 \"a\" 0 0 0 0 0 0", false},
        {"1 \"a\" 0 0 0 0 0 0 0 0", false},
        {"1 \"a\" 0 0 0 0 1x 0 0", false},
        {"1 \"a 0 0 0 0 0 0 0", false},
        {"1 a 0 0 0 0 0 0 0", false},
        {"1 \"tab\there\" 0 0 0 0 0 0 0", false},
        {"1 \"\xE2\x82\xAC\" 0 0 0 0 0 0 0", false}, // beyond Latin-1
        {"x1 \"a\" 0 0 0 0 0 0 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        mkprop::LineResult result = mkprop::ParseLine(c.line);
        EXPECT_EQ(result.kind, c.ok ? mkprop::LineKind::Record : mkprop::LineKind::Bad);
        if (!c.ok) {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(MkpropTest, TableNamesTheLineOfItsFault) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"# header\n1 \"a\" 0 0 0 0 0 0 0\n\n2 \"b\" 0 0 0 70000 0 0 0\n-1 \"EOF\" 0 0 0 0 0 0 0\n",
         4},
        {"1 \"a\" 0 0 0 0 0 0 0\n2 \"b\" 0 0 0 0 0 0 0\n", 2}, // no end record
        {"1 \"a\" 0 0 0 0 0 0 0\n-1 \"EOF\" 0 0 0 0 0 0 0\n3 \"c\" 0 0 0 0 0 0 0\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mkprop::TableResult table = mkprop::BuildTable(c.text);
        EXPECT_FALSE(table.ok);
        EXPECT_EQ(table.line, c.line);
    }
}

TEST(MkpropTest, BadTableStopsTheBuildWithoutOutput) {
    TempFolder dir("mkprop-test");
    WriteFile(dir.File("bad.props"), "1 \"M01\" 0 0 0 0 0 0 0\n\n2 \"" + std::string(40, 'n') +
                                         "\" 0 0 0 0 0 0 0\n-1 \"EOF\" 0 0 0 0 0 0 0\n");
    WriteFile(dir.File("out.prop"), "stale");
    EXPECT_NE(RunMkprop(dir.File("bad.props"), dir.File("out.prop"), dir.File("errors")), 0);
    std::string errors = ReadFile(dir.File("errors"));
    EXPECT_NE(errors.find("bad.props:3: error:"), std::string::npos) << errors;
    EXPECT_NE(access(dir.File("out.prop").c_str(), F_OK), 0) << "a stale resource was left";
}

} // namespace
