// A small program on the layer, built as outside programs are (with
// win16_add_program), that the host tests start as a real process. The first
// word of its command line says what it does:
//   order        print the order of the start-up and exit routines
//   exit N       return N from WinMain
//   args ...     print __argc, __argv and the command line
//   check        use INI files, DOS paths, its resources and the clocks as a
//                Windows program would; the exit status counts what failed
//   wait         print whether a previous instance runs (then end with 1), else
//                create C:\PROBE\READY and wait for C:\PROBE\GO
//   busy         read the clock for ever (WIN16_TIMEOUT ends it)
//   show         show a window, print "shown", create C:\PROBE\READY and run its
//                message loop;
//                the last exit routine creates C:\PROBE\EXITED
//   spawn        start itself with "child" through WinExec
//   child        write WIN16_SCRIPT and the DOS current directory to C:\PROBE\CHILD.TXT
#include <toolhelp.h>
#include <win16/dos.h>
#include <win16/program.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string order;
bool printOrder = false;

void Note(const char* what) {
    order += order.empty() ? what : std::string(" ") + what;
}

void Library(HINSTANCE) {
    Note("library");
}
void Ordinary1(HINSTANCE instance) {
    Note(instance ? "o1" : "o1-without-instance");
}
void Ordinary2(HINSTANCE) {
    Note("o2");
}
void System1(HINSTANCE) {
    Note("s1");
}
void System2(HINSTANCE) {
    Note("s2");
}
void ExitSystem1(HINSTANCE) {
    Note("xs1");
}
void ExitSystem2(HINSTANCE) {
    Note("xs2");
}
void ExitOrdinary1(HINSTANCE) {
    Note("xo1");
}
bool markExit = false;

void WriteFile(const char* dosPath, const std::string& text);

void ExitOrdinary2(HINSTANCE) {
    Note("xo2");
    if (markExit)
        WriteFile("C:\\PROBE\\EXITED", "");
    if (printOrder)
        std::printf("%s\n", order.c_str());
}

const WIN16ROUTINE startupOrdinary[] = {Ordinary1, Ordinary2, nullptr};
const WIN16ROUTINE startupSystem[] = {System1, System2, nullptr};
const WIN16ROUTINE exitSystem[] = {ExitSystem1, ExitSystem2, nullptr};
const WIN16ROUTINE exitOrdinary[] = {ExitOrdinary1, ExitOrdinary2, nullptr};

WIN16_LIBRARY_STARTUP(Library);

int failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        ++failures;
    }
}

bool Exists(const char* dosPath) {
    find_t found;
    return _dos_findfirst(dosPath, _A_NORMAL | _A_SUBDIR, &found) == 0;
}

void WriteFile(const char* dosPath, const std::string& text) {
    HFILE f = _lcreat(dosPath, 0);
    if (f != HFILE_ERROR) {
        _lwrite(f, text.data(), UINT(text.size()));
        _lclose(f);
    }
}

int CheckProfiles() {
    Check(WritePrivateProfileString("Probe", "Count", "1", "PROBE.INI"), "write PROBE.INI");
    Check(WritePrivateProfileString("probe", "count", "2", "probe.ini"), "rewrite PROBE.INI");
    Check(WritePrivateProfileString("Probe", "Other", "x", "C:\\WINDOWS\\PROBE.INI"), "second key");
    char value[32];
    Check(GetPrivateProfileString("PROBE", "COUNT", "", value, sizeof value, "PROBE.INI") == 1 &&
              std::strcmp(value, "2") == 0,
          "read back the rewritten value");
    Check(GetPrivateProfileInt("Probe", "Count", 0, "PROBE.INI") == 2, "read as a number");
    Check(WritePrivateProfileString("Probe", "Count", nullptr, "PROBE.INI"), "delete a key");
    Check(GetPrivateProfileInt("Probe", "Count", 5, "PROBE.INI") == 5,
          "deleted key gives the default");
    Check(GetPrivateProfileString("Probe", "Other", "", value, sizeof value, "PROBE.INI") == 1,
          "the other key survives");
    Check(WriteProfileString("Probe", "Seen", "yes"), "write WIN.INI");
    Check(GetProfileString("probe", "seen", "", value, sizeof value) == 3, "read WIN.INI");
    return 0;
}

void CheckPaths() {
    char path[260];
    Check(GetModuleFileName(nullptr, path, sizeof path) > 3 && path[1] == ':' &&
              std::strstr(path, "HOST_PROBE") != nullptr,
          "module file name is a DOS path");
    Check(std::strcmp(__argv[0], path) == 0, "argv[0] is the module file");
    Check(GetWindowsDirectory(path, sizeof path) == 10 && std::strcmp(path, "C:\\WINDOWS") == 0,
          "Windows directory");
    Check(_mkdir("C:\\PROBE") == 0 || Exists("C:\\PROBE"), "make a directory");
    Check(_chdrive(3) == 0 && _chdir("c:\\probe") == 0, "change drive and directory");
    Check(_getcwd(path, sizeof path) && std::strcmp(path, "C:\\PROBE") == 0, "current directory");
    WriteFile("Gr\xF6\xDF"
              "e.txt",
              "data");
    Check(Exists("C:\\PROBE\\GR\xD6\xDF"
                 "E.TXT"),
          "a new file is found without regard to case");
    Check(_lopen("C:\\PROBE\\..\\..\\..\\ETC\\PASSWD", OF_READ) == HFILE_ERROR, "no way out of C:");
}

void CheckResources(HINSTANCE instance) {
    char text[64];
    Check(LoadString(instance, 1, text, sizeof text) == 11 && std::strcmp(text, "Probe Gr\xF6\xDF"
                                                                                "e") == 0,
          "string 1 with umlauts");
    Check(LoadString(instance, 2, text, 5) == 4 && std::strcmp(text, "Gr\xFC\xDF") == 0,
          "string cut");
    Check(LoadString(instance, 3, text, sizeof text) == 0, "missing string");
    HRSRC r = FindResource(instance, "data", "probedata");
    HGLOBAL h = r ? LoadResource(instance, r) : nullptr;
    const char* p = static_cast<const char*>(LockResource(h));
    Check(p && std::strcmp(p, "probe") == 0, "custom resource");
    FreeResource(h);
}

void CheckClocks() {
    DWORD a = GetCurrentTime();
    TIMERINFO info{sizeof(TIMERINFO), 0, 0};
    Check(TimerCount(&info) && info.dwmsSinceStart >= a, "TimerCount");
    Check(GetTickCount() >= a, "the tick count does not go back");
    Check(Win16BiosTickCount() < 0x1800B0, "BIOS ticks within a day");
}

LRESULT CALLBACK ShowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int Show(HINSTANCE instance) {
    WNDCLASS c{};
    c.lpfnWndProc = ShowProc;
    c.hInstance = instance;
    c.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = "ProbeShow";
    if (!RegisterClass(&c))
        return 98;
    HWND w = CreateWindow("ProbeShow", "Probe", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                          nullptr, instance, nullptr);
    if (!w)
        return 97;
    markExit = true;
    std::printf("shown\n");
    std::fflush(stdout);
    _mkdir("C:\\PROBE");
    WriteFile("C:\\PROBE\\READY", "");
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return int(m.wParam);
}

} // namespace

const WIN16PROGRAM win16Program = {startupOrdinary, startupSystem, exitSystem, exitOrdinary};
WIN16_MODULE_DESCRIPTION("SCRNSAVE:Probe");

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int) {
    std::string line = cmdLine;
    std::string verb = line.substr(0, line.find(' '));
    std::string rest = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
    Note("main");
    if (verb == "order") {
        printOrder = true;
        return 0;
    }
    if (verb == "exit")
        return std::atoi(rest.c_str());
    if (verb == "args") {
        std::printf("argc=%d\n", __argc);
        for (int i = 1; i < __argc; ++i)
            std::printf("argv[%d]=%s\n", i, __argv[i]);
        std::printf("line=%s\n", cmdLine);
        return 0;
    }
    if (verb == "check") {
        CheckProfiles();
        CheckPaths();
        CheckResources(instance);
        CheckClocks();
        return failures;
    }
    if (verb == "wait") {
        std::printf("previous=%d\n", previous ? 1 : 0);
        std::fflush(stdout);
        if (previous)
            return 1; // as a second instance of the saver does
        _mkdir("C:\\PROBE");
        WriteFile("C:\\PROBE\\READY", "");
        // At most 30 seconds, so a test that fails never leaves it behind.
        for (int i = 0; i < 3000 && !Exists("C:\\PROBE\\GO"); ++i)
            usleep(10000);
        return 0;
    }
    if (verb == "busy") {
        for (;;)
            GetCurrentTime();
    }
    if (verb == "show")
        return Show(instance);
    if (verb == "spawn") {
        char self[260];
        GetModuleFileName(instance, self, sizeof self);
        return WinExec((std::string(self) + " child").c_str(), SW_SHOWNORMAL) > 31 ? 0 : 1;
    }
    if (verb == "child") {
        const char* script = std::getenv("WIN16_SCRIPT");
        char cwd[260] = "";
        _getcwd(cwd, sizeof cwd);
        _mkdir("C:\\PROBE");
        WriteFile("C:\\PROBE\\CHILD.TMP",
                  std::string(script ? script : "(none)") + "\n" + cwd + "\n");
        Win16ReplaceFile("C:\\PROBE\\CHILD.TMP", "C:\\PROBE\\CHILD.TXT");
        return 0;
    }
    return 99;
}
