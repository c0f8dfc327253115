#!/usr/bin/env python3
"""Flies the built-in flight with the Linux panel and with the Windows panel
under Wine and requires the same folder: every file byte for byte. When they
differ it names each file that differs and, for the trace, the row, the
column and the largest difference of a number in it.

usage: fly_folder_check.py WINE NATIVE_PANEL WINDOWS_PANEL WORK_DIR
"""
import csv
import filecmp
import os
import shutil
import subprocess
import sys

FLIGHT = ["fly", "--scenario", "default", "--seed", "1"]


def fly(command, folder):
    shutil.rmtree(folder, ignore_errors=True)
    result = subprocess.run(command + FLIGHT + ["--out", folder], capture_output=True, timeout=600)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} fly failed ({result.returncode}):\n{result.stderr.decode(errors='replace')}")


def files_in(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def largest_trace_difference(linux_file, wine_file):
    """(difference, row, column) of the numbers of the two traces, or a sentence."""
    with open(linux_file, newline="") as a, open(wine_file, newline="") as b:
        linux_rows, wine_rows = list(csv.reader(a)), list(csv.reader(b))
    if len(linux_rows) != len(wine_rows) or linux_rows[0] != wine_rows[0]:
        return f"{len(wine_rows)} rows under Wine, {len(linux_rows)} on Linux, or other columns"
    largest = (0.0, 0, "")
    for number, (linux_row, wine_row) in enumerate(zip(linux_rows[1:], wine_rows[1:]), 2):
        for column, linux_value, wine_value in zip(linux_rows[0], linux_row, wine_row):
            if linux_value == wine_value:
                continue
            try:
                difference = abs(float(linux_value) - float(wine_value))
            except ValueError:
                return f"row {number}, {column}: {wine_value!r} under Wine, {linux_value!r} on Linux"
            if difference > largest[0]:
                largest = (difference, number, column)
    return f"largest difference {largest[0]:g} in row {largest[1]}, {largest[2]}"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    wine, native, windows, work = sys.argv[1:]
    linux_folder, wine_folder = os.path.join(work, "linux-flight"), os.path.join(work, "wine-flight")
    fly([native], linux_folder)
    fly([wine, windows], wine_folder)
    linux_files, wine_files = files_in(linux_folder), files_in(wine_folder)
    problems = [f"only on Linux: {name}" for name in sorted(linux_files - wine_files)]
    problems += [f"only under Wine: {name}" for name in sorted(wine_files - linux_files)]
    for name in sorted(linux_files & wine_files):
        linux_file, wine_file = os.path.join(linux_folder, name), os.path.join(wine_folder, name)
        if not filecmp.cmp(linux_file, wine_file, shallow=False):
            detail = largest_trace_difference(linux_file, wine_file) if name.endswith(".csv") else "bytes differ"
            problems.append(f"{name} differs: {detail}")
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"the same {len(linux_files)} files, byte for byte, from both panels")


if __name__ == "__main__":
    main()
