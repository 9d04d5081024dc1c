#!/usr/bin/env python3
"""Extraction speed of the ARJ library next to arj and 7-Zip.

Makes about 20 MB of mixed text and binary files, packs them with arj at
methods 1 and 4, and extracts each archive with our library (through the
unarj_extract driver on the layer), with `arj x` and with `7zz x`, each
into a fresh temporary folder. Prints MB/s (of unpacked data, best of
several runs, process start included) and the ratios to arj and 7-Zip,
by wall-clock time and, steadier on a busy machine, by the processor time
(user + system) the extracting process used.

With --members, instead: archives of 1,000, 8,000 and 20,000 empty files
in one folder, extracted by our library and by `arj x`; the seconds, our
time over arj's and our time per member, which stays flat when a lookup in
the growing folder costs the same for the last member as for the first.

usage: bench_extract.py [BUILD_DIR] [--runs N] [--members]"""
import argparse
import filecmp
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def make_data(folder, total=20 * 1024 * 1024):
    """Text of a German-like vocabulary, machine code from the system's
    libraries, and number tables, in files of varied size."""
    rnd = random.Random(1995)
    words = ("der die das und ist nicht Bildschirm Schoner Windows Datei "
             "Verzeichnis Installation Smiley Archiv Programm mit von auf "
             "werden kann Sie bitte Symbol Desktop Systemsteuerung").split()
    libs = []
    for d in ("/usr/lib/x86_64-linux-gnu", "/usr/bin"):
        for name in sorted(os.listdir(d)):
            p = os.path.join(d, name)
            if os.path.isfile(p) and not os.path.islink(p) and os.path.getsize(p) > 100000:
                libs.append(p)
    binary = b""
    for p in libs:
        binary += open(p, "rb").read()
        if len(binary) > total // 3:
            break
    os.makedirs(folder)
    written, index = 0, 0
    while written < total:
        size = min(rnd.choice([4096, 30000, 200000, 1000000, 3000000]), total - written)
        kind = index % 3
        if kind == 0:
            out, n = [], 0
            while n < size:
                w = rnd.choice(words) if rnd.random() < 0.8 else str(rnd.randint(0, 9999))
                out.append(w)
                n += len(w) + 1
            data = (" ".join(out) + "\r\n").encode()[:size]
        elif kind == 1:
            start = rnd.randrange(0, max(1, len(binary) - size))
            data = binary[start:start + size]
        else:
            rows, n = [], 0
            while n < size:
                row = ";".join(str(rnd.randint(0, 1 << rnd.randint(1, 20))) for _ in range(8))
                rows.append(row)
                n += len(row) + 2
            data = "\r\n".join(rows).encode()[:size]
        sub = os.path.join(folder, "dir%d" % (index % 4))
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, "file%03d.dat" % index), "wb") as f:
            f.write(data)
        written += len(data)
        index += 1
    return written


def best_time(run, folder, runs):
    """(best wall-clock seconds, best processor seconds) over the runs."""
    best_wall = best_cpu = None
    for _ in range(runs):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        run(folder)
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        best_wall = wall if best_wall is None else min(best_wall, wall)
        best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
    return best_wall, best_cpu


def members_bench(driver, runs):
    work = tempfile.mkdtemp(prefix="unarj-members-")
    try:
        env = dict(os.environ, WIN16_DISPLAY="headless", WIN16_ROOT=os.path.join(work, "root"))
        quiet = dict(stdout=subprocess.DEVNULL, check=True)
        out = os.path.join(work, "root", "drive_c", "OUT")
        print("%8s %10s %10s %8s %14s" % ("members", "ours s", "arj s", "ours/arj", "ours ms/member"))
        for count in (1000, 8000, 20000):
            data = os.path.join(work, "data%d" % count, "many")
            os.makedirs(data)
            for i in range(count):
                open(os.path.join(data, "file%05d.txt" % i), "wb").close()
            archive = os.path.join(work, "many%d.arj" % count)
            subprocess.run(["arj", "a", "-r", "-y", archive, "many"], cwd=os.path.dirname(data),
                           **quiet)
            dos = "x Z:" + archive.replace("/", "\\")
            ours = best_time(lambda f: subprocess.run([driver, dos], cwd=f, env=env, **quiet),
                             out, runs)[0]
            if len(os.listdir(os.path.join(out, "many"))) != count:
                sys.exit("%d members: not every file was extracted" % count)
            arj = best_time(lambda f: subprocess.run(["arj", "x", "-y", archive], cwd=f, **quiet),
                            out, runs)[0]
            print("%8d %10.2f %10.2f %8.2f %14.3f" % (count, ours, arj, ours / arj,
                                                      1000 * ours / count))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--members", action="store_true")
    args = parser.parse_args()
    driver = os.path.abspath(os.path.join(args.build, "bench", "unarj_extract"))
    if not os.access(driver, os.X_OK):
        sys.exit("no driver at %s: build the `benchmarks` target first" % driver)
    if args.members:
        members_bench(driver, args.runs)
        return
    work = tempfile.mkdtemp(prefix="unarj-bench-")
    try:
        data = os.path.join(work, "data")
        total = make_data(data)
        env = dict(os.environ, WIN16_DISPLAY="headless", WIN16_ROOT=os.path.join(work, "root"))
        quiet = dict(stdout=subprocess.DEVNULL, check=True)
        print("%.1f MB in %d files" % (total / 1e6, sum(len(f) for _, _, f in os.walk(data))))
        print("%-6s %-5s %7s %10s %10s %10s %8s %8s" % ("method", "time", "packed", "ours MB/s",
                                                     "arj MB/s", "7zz MB/s", "ours/arj",
                                                     "ours/7zz"))
        for method in (1, 4):
            archive = os.path.join(work, "m%d.arj" % method)
            subprocess.run(["arj", "a", "-r", "-y", "-m%d" % method, archive, "."], cwd=data,
                           **quiet)
            dos = "x Z:" + archive.replace("/", "\\")

            def ours(folder):
                subprocess.run([driver, dos], cwd=folder, env=env, **quiet)

            def arj(folder):
                subprocess.run(["arj", "x", "-y", archive], cwd=folder, **quiet)

            def sevenzip(folder):
                subprocess.run(["7zz", "x", "-y", archive], cwd=folder, **quiet)

            # The destination lies on the layer's drive C: (as C:\\OUT), as the
            # installer's Windows directory does; the other tools use it too.
            out = os.path.join(work, "root", "drive_c", "OUT")
            seconds = {name: best_time(run, out, args.runs)
                       for name, run in (("ours", ours), ("arj", arj), ("7zz", sevenzip))}
            # The last of our runs must have given the very same files.
            best_time(ours, out, 1)
            same = filecmp.dircmp(data, out)
            if same.diff_files or same.left_only or same.right_only or not all(
                    filecmp.cmp(os.path.join(r, f), os.path.join(out, os.path.relpath(r, data), f),
                                shallow=False) for r, _, fs in os.walk(data) for f in fs):
                sys.exit("method %d: our files differ from the originals" % method)
            for kind, index in (("wall", 0), ("cpu", 1)):
                mbs = {k: total / max(v[index], 1e-6) / 1e6 for k, v in seconds.items()}
                print("%-6d %-5s %6.1f%% %10.1f %10.1f %10.1f %8.2f %8.2f" %
                      (method, kind, 100.0 * os.path.getsize(archive) / total, mbs["ours"],
                       mbs["arj"], mbs["7zz"], mbs["ours"] / mbs["arj"], mbs["ours"] / mbs["7zz"]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
