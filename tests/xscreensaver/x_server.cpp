#include "x_server.h"

#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace xsstest {

bool IsFaceYellow(uint32_t rgb) {
    int r = int(rgb >> 16) & 0xFF, g = int(rgb >> 8) & 0xFF, b = int(rgb) & 0xFF;
    return r > 200 && g > 140 && b < 100;
}

bool XServer::Start(int number, const std::string& geometry, const std::vector<std::string>& extra,
                    const std::string& dir) {
    // A display number another server holds is skipped: connecting to its
    // socket would test someone else's server.
    for (int n = number; n < number + 40; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
            std::filesystem::exists(socket))
            continue;
        name = ":" + std::to_string(n);
        std::vector<std::string> argv{"Xvfb", name, "-screen", "0", geometry, "-nolisten", "tcp"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            int log = open((dir + "/xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            std::vector<char*> args;
            for (std::string& a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        bool exited = false;
        for (int i = 0; i < 200 && !connection && !exited; ++i) {
            exited = waitpid(pid, nullptr, WNOHANG) == pid;
            if (!exited && std::filesystem::exists(socket))
                connection = XOpenDisplay(name.c_str());
            if (!connection)
                SleepMs(25);
        }
        if (connection)
            return true;
        if (exited)
            pid = -1; // reaped already: lost a race for the number
        Stop();
    }
    return false;
}

void XServer::Stop() {
    if (connection)
        XCloseDisplay(connection);
    connection = nullptr;
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

bool XServer::Grab(::Window drawable, int x, int y, int w, int h, Shot* shot) const {
    XImage* image =
        XGetImage(connection, drawable, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image)
        return false;
    shot->width = w;
    shot->height = h;
    shot->rgb.resize(size_t(w) * size_t(h));
    shot->translucent = 0;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            uint32_t pixel = uint32_t(XGetPixel(image, col, row));
            shot->rgb[size_t(row) * size_t(w) + size_t(col)] = pixel & 0xFFFFFF;
            shot->translucent += image->depth == 32 && (pixel >> 24) != 0xFF;
        }
    XDestroyImage(image);
    return true;
}

} // namespace xsstest
