#!/usr/bin/env python3
"""Runs one panel script with the Linux bench and with the Windows bench under
Wine, and requires the same result: standard output byte for byte, the same
exit code, and the same messages on standard error. Module file names differ
only in their extension (.so, .dll); a bench without pictures notes each `png`
line it passes over, which the Linux bench writes silently.

usage: compare_benches.py WINE NATIVE_PANEL WINDOWS_PANEL SCRIPT NATIVE_DIR WINDOWS_DIR

Each bench runs in its own working folder (where `png` lines write and where
the scripts of bad modules find fixtures/).
"""
import os
import re
import subprocess
import sys

NOT_DRAWN = re.compile(r"^.*: not written: this bench draws no pictures\n", re.MULTILINE)


def run(command, working_dir):
    result = subprocess.run(command, cwd=working_dir, capture_output=True, timeout=300)
    return result.returncode, result.stdout, result.stderr.decode(errors="replace")


def same_words(errors):
    return NOT_DRAWN.sub("", errors).replace(".dll", ".so")


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    wine, native, windows, script, native_dir, windows_dir = sys.argv[1:]
    script = os.path.abspath(script)
    linux = run([native, "script", script], native_dir)
    wine_run = run([wine, windows, "script", script], windows_dir)
    problems = []
    if linux[0] != wine_run[0]:
        problems.append(f"exit code {wine_run[0]} under Wine, {linux[0]} on Linux")
    if linux[1] != wine_run[1]:
        linux_lines, wine_lines = linux[1].splitlines(), wine_run[1].splitlines()
        for number, (a, b) in enumerate(zip(linux_lines, wine_lines), 1):
            if a != b:
                problems.append(f"output line {number} differs:\n  Linux: {a[:300]!r}\n  Wine:  {b[:300]!r}")
                break
        else:
            problems.append(f"{len(wine_lines)} output lines under Wine, {len(linux_lines)} on Linux")
    if same_words(linux[2]) != same_words(wine_run[2]):
        problems.append(f"messages differ:\n  Linux: {linux[2]!r}\n  Wine:  {wine_run[2]!r}")
    for problem in problems:
        print(f"{script}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{script}: the same {len(linux[1].splitlines())} lines and exit code {linux[0]} on both benches")


if __name__ == "__main__":
    main()
