// Resources of the test binary's own script (kernel_test.rc): strings with
// umlauts, names and types without regard to case, writable copies, icons.
#include "host/host.h"
#include "kernel/resources.h"

#include <toolhelp.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

HINSTANCE Instance() {
    return win16::HostInstance();
}

TEST(LoadString, TextsArriveInCodePage1252) {
    struct Case {
        UINT id;
        const char* text;
    } cases[] = {
        {1, "Tarvelin BildschirmSchoner"},
        {2, "Gr\xF6\xDF"
            "e: \xC4 \xD6 \xDC \xE4 \xF6 \xFC \xDF"},
        {17, "Kostenlose Weitergabe erw\xFCnscht!"},
        {4000, "\x80 und \x89"},
        {3, ""},   // no such string in an existing block
        {999, ""}, // no such block
    };
    for (const Case& c : cases) {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        int n = LoadString(Instance(), c.id, buffer, sizeof buffer);
        EXPECT_EQ(n, int(std::strlen(c.text))) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id;
    }
}

TEST(LoadString, CutsToTheBuffer) {
    char buffer[5] = "zzzz";
    EXPECT_EQ(LoadString(Instance(), 1, buffer, 5), 4);
    EXPECT_STREQ(buffer, "Tarv");
    EXPECT_EQ(LoadString(Instance(), 1, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(Instance(), 1, buffer, 0), 0);
    EXPECT_EQ(LoadString(Instance(), 1, nullptr, 10), 0);
}

TEST(FindResource, NamesAndTypesWithoutRegardToCase) {
    EXPECT_NE(FindResource(Instance(), "prop", "PROPERTY"), nullptr);
    EXPECT_NE(FindResource(Instance(), "Prop", "property"), nullptr);
    EXPECT_NE(FindResource(Instance(), "config", RT_DIALOG), nullptr);
    EXPECT_NE(FindResource(Instance(), MAKEINTRESOURCE(101), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(Instance(), "#101", RT_BITMAP),
              FindResource(Instance(), MAKEINTRESOURCE(101), RT_BITMAP));
    EXPECT_EQ(FindResource(Instance(), MAKEINTRESOURCE(102), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(Instance(), "prop", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(Instance(), "missing", "PROPERTY"), nullptr);
    EXPECT_EQ(FindResource(Instance(), nullptr, RT_BITMAP), nullptr);
    // A forged instance finds nothing rather than crashing.
    EXPECT_EQ(FindResource(reinterpret_cast<HINSTANCE>(0x1234), "prop", "PROPERTY"), nullptr);
}

TEST(LoadResource, GivesAWritableCopyOfTheBytes) {
    HRSRC r = FindResource(Instance(), "prop", "PROPERTY");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(Instance(), r), 12u);
    HGLOBAL first = LoadResource(Instance(), r);
    auto* p = static_cast<char*>(LockResource(first));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, "\x01\x00\x02\x00PROPDATA", 12), 0);
    p[4] = 'X';
    HGLOBAL second = LoadResource(Instance(), r);
    auto* q = static_cast<char*>(LockResource(second));
    EXPECT_EQ(q[4], 'P');
    EXPECT_FALSE(GlobalUnlock(first));
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(FreeResource(second), FALSE);
    // Stale and wrong-type handles give the failure results.
    EXPECT_EQ(LockResource(first), nullptr);
    EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(r)), nullptr);
    EXPECT_EQ(LoadResource(Instance(), reinterpret_cast<HRSRC>(first)), nullptr);
    EXPECT_EQ(SizeofResource(Instance(), nullptr), 0u);
}

TEST(LoadResource, LockedBytesAreReachedThroughTheirSelector) {
    HGLOBAL h = LoadResource(Instance(), FindResource(Instance(), "prop", "PROPERTY"));
    auto* p = static_cast<char*>(LockResource(h));
    ASSERT_NE(p, nullptr);
    WORD selector = SELECTOROF(p);
    ASSERT_NE(selector, 0);
    EXPECT_EQ(SELECTOROF(p + 11), selector);
    EXPECT_EQ(OFFSETOF(p + 4), 4u);
    char buffer[16] = {};
    EXPECT_EQ(MemoryRead(selector, OFFSETOF(p + 4), buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "PROP");
    EXPECT_EQ(MemoryRead(selector, 8, buffer, 10), 4u); // cut at the block's end
    EXPECT_EQ(MemoryRead(selector, 12, buffer, 1), 0u);
    EXPECT_EQ(MemoryRead(selector, 0xFFFFFFFF, buffer, 2), 0u);
    EXPECT_EQ(MemoryWrite(selector, 4, "prop", 4), 4u);
    EXPECT_EQ(std::memcmp(p + 4, "prop", 4), 0);
    EXPECT_EQ(MemoryWrite(selector, 10, "abcdef", 6), 2u);
    EXPECT_EQ(MemoryRead(0, 0, buffer, 1), 0u);
    FreeResource(h);
    EXPECT_EQ(MemoryRead(selector, 0, buffer, 1), 0u);
}

TEST(FindResourceBytes, GivesTheDialogTemplate) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(win16::FindResourceBytes(Instance(), RT_DIALOG, "CONFIG", &data, &size));
    EXPECT_GE(size, 18u);
    EXPECT_FALSE(win16::FindResourceBytes(Instance(), RT_DIALOG, "ABOUT", &data, &size));
}

TEST(LoadIcon, GivesThePictureOfTheIconGroup) {
    HICON icon = LoadIcon(Instance(), "icon1");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(Instance(), "ICON1"), icon);
    const win16::IconImage* image = win16::IconImageOf(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->bitCount, 4);
    EXPECT_EQ(image->size, 40u + 64 + 512 + 128);
    EXPECT_EQ(LoadIcon(Instance(), "icon2"), nullptr);
    EXPECT_EQ(win16::CursorImageOf(reinterpret_cast<HCURSOR>(icon)), nullptr);
}

TEST(LoadCursor, SystemArrow) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    const win16::IconImage* image = win16::CursorImageOf(arrow);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->stockId, 32512);
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(7)), nullptr);
}

} // namespace
