#!/usr/bin/env python3
"""The saver left running for hours must not grow: a short and a long headless
run under the virtual clock reach the same peak of resident memory.

Usage: soak_test.py SAVER [EMULATED_HOURS]
"""
import os
import resource
import subprocess
import sys
import tempfile

# What a long run may add to the peak of a short one: allocator noise, not a
# leak (a leak of one small block a frame is megabytes an hour).
SLACK_KIB = 512


def peak_kib(saver, seconds, root):
    """Runs the saver headless until the host's timeout ends it; its peak RSS."""
    env = dict(os.environ, WIN16_ROOT=root, WIN16_DISPLAY="headless", WIN16_CLOCK="virtual",
               WIN16_SCREEN="640x480", WIN16_TIMEOUT=str(seconds))
    env.pop("WIN16_SCRIPT", None)
    pid = os.fork()
    if pid == 0:
        os.execve(saver, [saver, "/s"], env)
    _, status, usage = os.wait4(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 124:
        sys.exit(f"soak: the saver ended with status {code} after {seconds} s, not by its timeout")
    return usage.ru_maxrss


def main():
    saver = sys.argv[1]
    hours = float(sys.argv[2]) if len(sys.argv) > 2 else 2.0
    with tempfile.TemporaryDirectory() as root:
        short = peak_kib(saver, 600, root)
        long = peak_kib(saver, int(hours * 3600), root)
    print(f"soak: peak RSS after 10 emulated minutes {short} KiB, after {hours:g} hours {long} KiB")
    if long > short + SLACK_KIB:
        sys.exit(f"soak: memory grew by {long - short} KiB over {hours:g} emulated hours")


if __name__ == "__main__":
    main()
