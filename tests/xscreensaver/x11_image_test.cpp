// The x11 display's buffer of pieces on their way to the server: a piece
// goes round a ring and its bytes are written again only once the server has
// read them. Here the server is held (another client grabs it) while far more
// pieces are sent than the ring holds, so a piece written over too early
// arrives with a later piece's colour. With shared memory and without.
#include <gtest/gtest.h>

#include "host/x11/x11_image.h"
#include "xvfb.h"

#include <chrono>
#include <cstdint>
#include <thread>

using win16::ImageBand;
using win16::Rect;
using win16::ShmUse;
using win16::X11Image;

namespace {

constexpr int kTile = 64, kTiles = 8, kPieces = 256; // 16 KiB a piece, 16 fill the ring

uint32_t Colour(int piece) {
    return uint32_t(piece * 0x010305 + 0x204060) & 0xFFFFFF;
}

// The tiles in a scattered order: each is written once every 64 pieces.
int TileOf(int piece) {
    return piece * 37 % (kTiles * kTiles);
}

TEST(X11Image, PiecesRoundTheRingArriveAsWrittenWhileTheServerLags) {
    if (!testsupport::Have("Xvfb"))
        GTEST_SKIP() << "no Xvfb";
    for (ShmUse shm : {ShmUse::Try, ShmUse::Never}) {
        SCOPED_TRACE(shm == ShmUse::Try ? "shared memory" : "no shared memory");
        testsupport::Xvfb server;
        ASSERT_TRUE(server.Start("640x640x24"));
        ::Display* x = XOpenDisplay(server.Display().c_str());
        ::Display* holder = XOpenDisplay(server.Display().c_str());
        ASSERT_TRUE(x && holder);
        int side = kTile * kTiles;
        ::Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, unsigned(side),
                                              unsigned(side), 0, 0, 0);
        XMapWindow(x, window);
        GC gc = XCreateGC(x, window, 0, nullptr);
        XSync(x, False);
        {
            X11Image image;
            ASSERT_TRUE(image.Create(x, DefaultVisual(x, DefaultScreen(x)),
                                     DefaultDepth(x, DefaultScreen(x)), shm));
            EXPECT_EQ(image.Shared(), shm == ShmUse::Try);

            std::thread release;
            for (int p = 0; p < kPieces; ++p) {
                // The last round of tiles, which the window keeps, while the
                // server reads nothing for a while.
                if (p == kPieces - kTiles * kTiles) {
                    XGrabServer(holder);
                    XSync(holder, False);
                    release = std::thread([holder] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        XUngrabServer(holder);
                        XFlush(holder);
                    });
                }
                int t = TileOf(p);
                Rect r{t % kTiles * kTile, t / kTiles * kTile, t % kTiles * kTile + kTile,
                       t / kTiles * kTile + kTile};
                uint32_t pixel = image.PixelOf(Colour(p));
                image.Send(window, gc, r, [&](const ImageBand& band) {
                    for (int y = band.area.top; y < band.area.bottom; ++y)
                        for (int xx = band.area.left; xx < band.area.right; ++xx)
                            image.Store(band, xx, y, pixel);
                });
                if (p % 3 == 2) // presents of three pieces
                    image.Finish();
            }
            image.Finish();
            release.join();
            XSync(x, False);

            XImage* shot =
                XGetImage(x, window, 0, 0, unsigned(side), unsigned(side), AllPlanes, ZPixmap);
            ASSERT_NE(shot, nullptr);
            int wrongTiles = 0;
            for (int p = kPieces - kTiles * kTiles; p < kPieces; ++p) {
                int t = TileOf(p), wrong = 0;
                for (int y = 0; y < kTile; ++y)
                    for (int xx = 0; xx < kTile; ++xx)
                        wrong += (XGetPixel(shot, t % kTiles * kTile + xx, t / kTiles * kTile + y) &
                                  0xFFFFFF) != Colour(p);
                wrongTiles += wrong > 0;
            }
            EXPECT_EQ(wrongTiles, 0) << "tiles showing another piece than their last";
            XDestroyImage(shot);
        }
        XFreeGC(x, gc);
        XCloseDisplay(holder);
        XCloseDisplay(x);
    }
}

// Window rectangle r in one colour, through the ring.
void SendSolid(X11Image& image, ::Window window, GC gc, const Rect& r, uint32_t rgb) {
    uint32_t pixel = image.PixelOf(rgb);
    image.Send(window, gc, r, [&](const ImageBand& band) {
        for (int y = band.area.top; y < band.area.bottom; ++y)
            for (int xx = band.area.left; xx < band.area.right; ++xx)
                image.Store(band, xx, y, pixel);
    });
}

// The wait for the next frame does not watch the connection while the
// server's word on the last present is still to come: that word is pending
// from the present until it has been read, and only with shared memory.
TEST(X11Image, CompletionIsPendingUntilReadAndFillsKeepTheirPlace) {
    if (!testsupport::Have("Xvfb"))
        GTEST_SKIP() << "no Xvfb";
    testsupport::Xvfb server;
    ASSERT_TRUE(server.Start("64x64x24"));
    ::Display* x = XOpenDisplay(server.Display().c_str());
    ::Display* holder = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(x && holder);
    ::Window root = DefaultRootWindow(x);
    GC gc = XCreateGC(x, root, 0, nullptr);
    for (ShmUse shm : {ShmUse::Try, ShmUse::Never}) {
        SCOPED_TRACE(shm == ShmUse::Try ? "shared memory" : "no shared memory");
        X11Image image;
        ASSERT_TRUE(image.Create(x, DefaultVisual(x, DefaultScreen(x)),
                                 DefaultDepth(x, DefaultScreen(x)), shm));
        EXPECT_FALSE(image.CompletionPending()) << "before any present";
        // A held server reads nothing, so its word cannot have come.
        XGrabServer(holder);
        XSync(holder, False);
        SendSolid(image, root, gc, Rect{0, 0, 16, 16}, 0x336699);
        image.Finish();
        XEventsQueued(x, QueuedAfterReading);
        EXPECT_EQ(image.CompletionPending(), image.Shared()) << "while the server is held";
        XUngrabServer(holder);
        XSync(holder, False);
        XSync(x, False);
        EXPECT_FALSE(image.CompletionPending()) << "once the server has read it";

        // A fill after a piece that is held back until the present's end
        // still lands over it.
        SendSolid(image, root, gc, Rect{0, 0, 16, 16}, 0x112233);
        image.Fill(root, gc, Rect{8, 8, 24, 24}, image.PixelOf(0xAABBCC));
        image.Finish();
        XImage* shot = XGetImage(x, root, 0, 0, 24, 24, AllPlanes, ZPixmap);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(XGetPixel(shot, 2, 2) & 0xFFFFFF, 0x112233u);
        EXPECT_EQ(XGetPixel(shot, 10, 10) & 0xFFFFFF, 0xAABBCCu);
        EXPECT_EQ(XGetPixel(shot, 20, 20) & 0xFFFFFF, 0xAABBCCu);
        XDestroyImage(shot);
    }
    XFreeGC(x, gc);
    XCloseDisplay(holder);
    XCloseDisplay(x);
}

} // namespace
