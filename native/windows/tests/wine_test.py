#!/usr/bin/env python3
"""The Windows programs under Wine, as a user runs them.

    wine_test.py CASE DIST WINTOOL [PICTURES]

Each case gets a fresh Wine prefix in a temporary folder (honouring TMPDIR)
and an Xvfb display of its own (1024x768, 24 bits), drives the programs with
xdotool and looks at them through X screenshots and the small Win32 program
WINTOOL (wintool.cpp). Screenshots are kept in PICTURES when given.
Cases: saver, mouse, about, about-owned, preview, setup, setup-missing,
setup-damaged, setup-junction, run (WINTOOL is then a test program whose
status is the case's) and dist (WINTOOL is then mingw's objdump).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

from PIL import Image, ImageChops

SCREEN = (1024, 768)
SAVER_TITLE = "Tarvelin BildschirmSchoner"
SETUP_TITLE = "Tarvelin BildschirmSchoner-Installation"
# What the saver must stay under while it animates, in processor time.
CPU_SHARE_LIMIT = 0.05


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """Xvfb, a Wine prefix, and the processes started in them."""

    def __init__(self, pictures):
        self.dir = tempfile.mkdtemp(prefix="tarvelin-wine-")
        self.pictures = pictures
        self.started = []
        self.xvfb = None
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=os.path.join(self.dir, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C.UTF-8")

    def __enter__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        check(number, "Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        subprocess.run(["wineboot", "-i"], env=self.env, timeout=180, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        for p in self.started:
            if p.poll() is None:
                p.kill()
                p.wait()
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    @property
    def windows_dir(self):
        return os.path.join(self.env["WINEPREFIX"], "drive_c", "windows")

    def start(self, *args, cwd=None):
        p = subprocess.Popen(["wine", *args], env=self.env, cwd=cwd, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, encoding="cp1252")
        self.started.append(p)
        return p

    def run(self, *args, timeout=60):
        r = subprocess.run(["wine", *args], env=self.env, capture_output=True, timeout=timeout,
                           encoding="cp1252")
        return r.returncode, r.stdout

    def xdotool(self, *args):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return r.stdout.split()

    def find(self, *, name=None, cls=None):
        args = ["search", "--onlyvisible"] + (["--name", "^%s$" % name] if name else []) + (
            ["--class", cls] if cls else [])
        return self.xdotool(*args)

    def wait_for(self, timeout, **what):
        end = time.time() + timeout
        while time.time() < end:
            found = self.find(**what)
            if found:
                return found
            time.sleep(0.25)
        raise Failure("no window %s within %d s" % (what, timeout))

    def geometry(self, window):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                             capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def key(self, window, key):
        # Without a window manager nothing gives Wine's windows the keyboard
        # focus; a user's click would, but a click ends the saver.
        try:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env,
                           stderr=subprocess.DEVNULL, timeout=10)
        except subprocess.TimeoutExpired:
            pass  # the key goes to whatever has the focus, and the check after it tells
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", key], env=self.env, check=True)

    def screenshot(self, name):
        path = os.path.join(self.dir, name + ".png")
        subprocess.run("xwd -root -silent | convert xwd:- png:%s" % path, shell=True,
                       env=self.env, check=True)
        if self.pictures:
            os.makedirs(self.pictures, exist_ok=True)
            shutil.copy(path, self.pictures)
        return Image.open(path).convert("RGB")

    def pid_of(self, program):
        """The process of ours whose command line names program."""
        prefix = self.env["WINEPREFIX"].encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    cmdline = f.read()
                with open("/proc/%s/environ" % entry, "rb") as f:
                    environ = f.read()
            except OSError:
                continue
            if program.encode() in cmdline and b"WINEPREFIX=" + prefix + b"\0" in environ:
                return int(entry)
        return None


def exit_status(process, timeout):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end within %d s" % timeout)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share(image, predicate, box=None):
    region = image.crop(box) if box else image
    pixels = list(region.getdata())
    return sum(1 for p in pixels if predicate(p)) / len(pixels)


def not_black(p):
    return max(p) > 40


def white(p):
    return min(p) > 235


def start_saver(s, dist, *args):
    p = s.start(os.path.join(dist, "TARVELIN.SCR"), *args)
    window = s.wait_for(30, cls="tarvelin.scr")[0]
    return p, window


def case_saver(s, dist):
    p, window = start_saver(s, dist, "/s")
    check(s.geometry(window) == (0, 0) + SCREEN, "the saver does not cover the screen: %s" %
          (s.geometry(window),))
    time.sleep(3)
    first = s.screenshot("saver-1")
    time.sleep(1)
    second = s.screenshot("saver-2")
    check(share(first, not_black) > 0.005, "no smileys on the screen")
    check(ImageChops.difference(first, second).getbbox(), "the smileys do not move")

    pid = s.pid_of("TARVELIN.SCR")
    check(pid, "the saver's process is not found")
    start_cpu, start_time = cpu_seconds(pid), time.time()
    time.sleep(20)
    used = (cpu_seconds(pid) - start_cpu) / (time.time() - start_time)
    print("processor share of the saver at %dx%d: %.1f %%" % (SCREEN + (used * 100,)))
    check(used < CPU_SHARE_LIMIT, "the saver takes %.1f %% of a core" % (used * 100))

    # The orbit phase: the white background with the logo, within a minute
    # of the start (the bounce phase lasts 15 to 60 s).
    orbit = False
    while time.time() - start_time < 62 and not orbit:
        time.sleep(1.5)
        orbit = share(s.screenshot("saver-phase"), white) > 0.3
    check(orbit, "no orbit phase within a minute")
    s.screenshot("saver-orbit")
    check(p.poll() is None, "the saver ended by itself")
    s.key(window, "space")
    check(exit_status(p, 15) == 0, "the saver did not end with 0 on a key")


def case_mouse(s, dist):
    s.xdotool("mousemove", "500", "400")
    p, window = start_saver(s, dist, "/s")
    time.sleep(2)
    for x in (510, 525, 540):  # up to 40 pixels from where the saver first saw it
        s.xdotool("mousemove", str(x), "400")
        time.sleep(0.7)
    check(p.poll() is None, "the saver ended on a small mouse movement")
    s.xdotool("mousemove", "560", "400")
    check(exit_status(p, 15) == 0, "the saver did not end with 0 on a 60-pixel mouse movement")


ABOUT_TEXTS = ["Tarvelin BildschirmSchoner", "Tarvelin Version 1.0",
               "\u00a9 1995 Tarvelin-Werkstatt", "von einem Freund der Smileys",
               "Kostenlose Weitergabe erw\u00fcnscht!", "Ein L\u00e4cheln am Bildschirm",
               "spart jede Pause.", "OK"]


def check_about_box(s, wintool, picture):
    window = s.wait_for(30, name=SAVER_TITLE)[0]
    time.sleep(1)
    status, out = s.run(wintool, "texts", SAVER_TITLE)
    check(status == 0, "the About box is not found")
    lines = out.splitlines()
    for text in ABOUT_TEXTS:
        check(text in lines, "the About box lacks %r (it has %r)" % (text, lines))
    shot = s.screenshot(picture)
    x, y, w, h = s.geometry(window)
    check(share(shot, lambda px: px != (0, 0, 0), (x, y, x + w, y + h)) > 0.5,
          "the About box is not on the screen")
    s.key(window, "Return")


def case_about(s, dist, wintool):
    p = s.start(os.path.join(dist, "TARVELIN.SCR"), "/c")
    check_about_box(s, wintool, "about")
    check(exit_status(p, 15) == 0, "the About box did not end with 0 on Enter")


def case_about_owned(s, dist, wintool):
    p = s.start(wintool, "owned", os.path.join(dist, "TARVELIN.SCR"))
    check(p.stdout.readline().strip() == "owned", "the About box is not owned by the window")
    check_about_box(s, wintool, "about-owned")
    check(p.stdout.readline().strip() == "0", "the About box did not end with 0 on Enter")
    check(exit_status(p, 15) == 0, "wintool failed")


def case_preview(s, dist, wintool):
    before = s.screenshot("preview-before")
    p = s.start(wintool, "preview", os.path.join(dist, "TARVELIN.SCR"), "4")
    check(p.stdout.readline().strip() == "started", "the preview did not start")
    child = p.stdout.readline().strip()
    check(child == "child BlackBox 152x112+100+100",
          "the saver's window is not a child of the preview window, sized to it: " + child)
    during = s.screenshot("preview")
    window = (100, 100, 252, 212)
    outside = ImageChops.difference(before, during)
    outside.paste((0, 0, 0), window)
    check(not outside.getbbox(), "the preview drew outside its window")
    # The input of the settings dialog is not the saver's.
    s.xdotool("mousemove", "600", "600")
    s.xdotool("mousemove", "700", "300")
    status = p.stdout.readline().strip()
    check(status == "0", "the saver did not end with 0 when its window went: " + status)
    check(exit_status(p, 15) == 0, "wintool failed")


def unpack(s, dist):
    folder = os.path.join(s.dir, "download")
    with zipfile.ZipFile(os.path.join(dist, "tarvelin-windows.zip")) as z:
        check(sorted(z.namelist()) == ["SETUP.EXE", "TARVELIN.ARJ", "UNARJ.DLL"],
              "the zip holds %s" % z.namelist())
        z.extractall(folder)
    return folder


def box_texts(s, wintool):
    status, out = s.run(wintool, "texts", SETUP_TITLE)
    return out.splitlines() if status == 0 else []


def wait_box_text(s, wintool, fragment, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        lines = box_texts(s, wintool)
        if any(fragment in line for line in lines):
            return lines
        time.sleep(0.5)
    raise Failure("no box with %r within %d s" % (fragment, timeout))


def top_box(s):
    return s.find(name=SETUP_TITLE)[-1]


def saver_chosen(s, wintool):
    """The saver the system now starts, read where the system keeps it."""
    status, out = s.run(wintool, "profile")
    chosen = out.strip() if status == 0 else ""
    mapped, _ = s.run("reg", "query", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\"
                      "IniFileMapping\\system.ini\\boot")
    if mapped == 0:
        # Windows NT keeps SYSTEM.INI's [boot] SCRNSAVE.EXE in the registry.
        _, out = s.run("reg", "query", "HKCU\\Control Panel\\Desktop", "/v", "SCRNSAVE.EXE")
        check(chosen and chosen in out, "the registry does not name %r: %s" % (chosen, out))
    else:
        # Wine keeps it in the file itself.
        with open(os.path.join(s.windows_dir, "system.ini"), encoding="cp1252") as f:
            check("SCRNSAVE.EXE=%s" % chosen in f.read(), "system.ini does not name " + chosen)
    return chosen


def case_setup(s, dist, wintool):
    folder = unpack(s, dist)
    p = s.start(os.path.join(folder, "SETUP.EXE"), cwd=folder)
    s.wait_for(30, name=SETUP_TITLE)
    lines = wait_box_text(s, wintool, "Installation erfolgreich beendet.")
    check("Hier k\u00f6nnen Sie auch auf Wunsch ein neues Hintergrundbild w\u00e4hlen." in
          " ".join(lines).replace("\n", " "), "the success text is not as written")
    shot = s.screenshot("setup-success")
    check(share(shot, not_black) > 0.05, "nothing of the installer is on the screen")
    # The box is centred over the status window; moved aside, as a user
    # would drag it, the status window shows its lines and the library's
    # full status bar.
    windows = s.find(name=SETUP_TITLE)
    check(len(windows) == 2, "not the status window and one box: %s" % windows)
    for line in ("Extrahiere:", "Nach:", "C:\\WINDOWS\\TARVELIN.SCR", "Gr\u00f6\u00dfe:",
                 "%d Byte" % os.path.getsize(os.path.join(dist, "TARVELIN.SCR"))):
        check(line in lines, "the status window lacks %r (%r)" % (line, lines))
    s.xdotool("windowmove", windows[-1], "600", "0")
    time.sleep(1)
    shot = s.screenshot("setup-status")
    x, y, w, h = s.geometry(windows[0])
    check(share(shot, lambda px: px[2] > 200 and px[0] < 60 and px[1] < 60,
                (x, y, x + w, y + h)) > 0.05, "the status window shows no full status bar")
    with open(os.path.join(dist, "TARVELIN.SCR"), "rb") as built, open(
            os.path.join(s.windows_dir, "TARVELIN.SCR"), "rb") as installed:
        check(built.read() == installed.read(), "the installed saver differs from the built one")
    chosen = saver_chosen(s, wintool)
    check(chosen.upper() == "TARVELIN.SCR", "the chosen saver is %r" % chosen)
    s.key(top_box(s), "Return")
    check(exit_status(p, 20) == 0, "setup did not end with 0")
    # Setup asks the system to start the chosen saver (SC_SCREENSAVE); Wine
    # does not start savers, so the test starts it as Windows would.
    time.sleep(2)
    if not s.pid_of("TARVELIN.SCR"):
        saver = s.start("C:\\windows\\" + chosen, "/s")
        window = s.wait_for(30, cls="tarvelin.scr")[0]
        time.sleep(2)
        s.key(window, "space")
        check(exit_status(saver, 15) == 0, "the installed saver did not end with 0 on a key")


OLD_SAVER = b"MZ an older saver\r\n"
OLD_SYSTEM_INI = "[boot]\r\nSCRNSAVE.EXE=ALT.SCR\r\n"


def failed_install(s, dist, wintool, damage):
    folder = unpack(s, dist)
    archive = os.path.join(folder, "TARVELIN.ARJ")
    damage(archive)
    with open(os.path.join(s.windows_dir, "TARVELIN.SCR"), "wb") as f:
        f.write(OLD_SAVER)
    with open(os.path.join(s.windows_dir, "system.ini"), "a", encoding="cp1252") as f:
        f.write(OLD_SYSTEM_INI)
    before = sorted(os.listdir(s.windows_dir))
    p = s.start(os.path.join(folder, "SETUP.EXE"), cwd=folder)
    return p, before


def check_nothing_changed(s, wintool, before):
    with open(os.path.join(s.windows_dir, "TARVELIN.SCR"), "rb") as f:
        check(f.read() == OLD_SAVER, "the older saver was replaced")
    status, out = s.run(wintool, "profile")
    check(out.strip() == "ALT.SCR", "the chosen saver changed to %r" % out.strip())
    check(sorted(os.listdir(s.windows_dir)) == before, "something was left behind")


def case_setup_missing(s, dist, wintool):
    p, before = failed_install(s, dist, wintool, os.remove)
    lines = wait_box_text(s, wintool, "wurde nicht gefunden.")
    check(any(line.startswith("Das Archiv ") and "TARVELIN.ARJ" in line for line in lines),
          "the box does not name the archive: %r" % lines)
    s.screenshot("setup-missing")
    s.key(top_box(s), "Return")
    check(exit_status(p, 20) == 255, "setup did not end with 255")
    check_nothing_changed(s, wintool, before)


def garble(path):
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        middle = len(data) // 2
        for i in range(middle, middle + 16):
            data[i] ^= 0x5A
        f.seek(0)
        f.write(data)


def case_setup_damaged(s, dist, wintool):
    p, before = failed_install(s, dist, wintool, garble)
    # Asked to replace the older saver first.
    wait_box_text(s, wintool, "TARVELIN.SCR")
    s.key(top_box(s), "Return")
    lines = wait_box_text(s, wintool, "besch\u00e4digt.")
    s.screenshot("setup-damaged")
    check(any("TARVELIN.SCR" in line for line in lines), "the box does not name the member")
    s.key(top_box(s), "Return")
    check(exit_status(p, 20) == 255, "setup did not end with 255")
    check_nothing_changed(s, wintool, before)


def case_dist(dist, objdump):
    """The files themselves: the DLL exports UnarjExtract alone, SETUP.EXE asks
    for administrator rights, and the programs need no runtime DLL of mingw's."""
    def dump(name):
        return subprocess.run([objdump, "-p", os.path.join(dist, name)], capture_output=True,
                              text=True, check=True).stdout
    exports = dump("UNARJ.DLL").split("[Ordinal/Name Pointer] Table")[1].split("\n\n")[0]
    names = [line.split()[-1] for line in exports.strip().splitlines()]
    check(names == ["UnarjExtract"], "UNARJ.DLL exports %s" % names)
    for program in ("SETUP.EXE", "TARVELIN.SCR", "UNARJ.DLL"):
        dlls = [line.split()[-1].upper() for line in dump(program).splitlines()
                if "DLL Name:" in line]
        extra = [d for d in dlls if d not in ("KERNEL32.DLL", "USER32.DLL", "GDI32.DLL",
                                               "MSVCRT.DLL", "WINMM.DLL", "UNARJ.DLL")]
        check(not extra, "%s needs %s" % (program, extra))
    with open(os.path.join(dist, "SETUP.EXE"), "rb") as f:
        check(b'level="requireAdministrator"' in f.read(),
              "SETUP.EXE does not ask for administrator rights")


def case_run(s, dist, program):
    """A test program of our own under Wine: its output and status are the case's."""
    status, out = s.run(program, timeout=180)
    print(out)
    check(status == 0, "%s ended with %d" % (os.path.basename(program), status))


def case_setup_junction(s, dist, wintool):
    """A folder of the archive's member that is a link on the target leads
    elsewhere: Windows calls it a junction (a reparse point), and nothing may
    be written through it."""
    folder = unpack(s, dist)
    stage = os.path.join(s.dir, "stage")
    os.makedirs(os.path.join(stage, "SUB"))
    shutil.copy(os.path.join(dist, "TARVELIN.SCR"), os.path.join(stage, "SUB"))
    subprocess.run(["arj", "a", "-y", "-r", "NEW.ARJ", "SUB"], cwd=stage, check=True,
                   stdout=subprocess.DEVNULL)
    shutil.move(os.path.join(stage, "NEW.ARJ"), os.path.join(folder, "TARVELIN.ARJ"))
    outside = os.path.join(s.dir, "outside")
    os.makedirs(outside)
    os.symlink(outside, os.path.join(s.windows_dir, "SUB"))
    p = s.start(os.path.join(folder, "SETUP.EXE"), cwd=folder)
    wait_box_text(s, wintool, "SUB liegt hinter einer Verkn\u00fcpfung und wird nicht geschrieben.")
    s.screenshot("setup-junction")
    s.key(top_box(s), "Return")
    check(exit_status(p, 20) == 255, "setup did not end with 255")
    check(os.listdir(outside) == [], "setup wrote through the junction: %s" % os.listdir(outside))


CASES = {
    "saver": lambda s, d, w: case_saver(s, d),
    "mouse": lambda s, d, w: case_mouse(s, d),
    "about": case_about,
    "about-owned": case_about_owned,
    "preview": case_preview,
    "setup": case_setup,
    "setup-missing": case_setup_missing,
    "setup-damaged": case_setup_damaged,
    "setup-junction": case_setup_junction,
    "run": case_run,
    "dist": None,
}


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    case, dist, wintool = sys.argv[1:4]
    pictures = sys.argv[4] if len(sys.argv) > 4 else None
    if case == "dist":  # WINTOOL is then mingw's objdump; no Wine needed
        try:
            case_dist(os.path.abspath(dist), wintool)
        except Failure as failure:
            print("FAILED: %s" % failure, file=sys.stderr)
            return 1
        print("passed")
        return 0
    try:
        with Session(pictures) as s:
            CASES[case](s, os.path.abspath(dist), os.path.abspath(wintool))
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
