#!/usr/bin/env python3
"""The Windows installer under Wine: installs silently (/S) with its
Start-menu entries and uninstall key, the installed panel.exe flies the
built-in flight to the Linux panel's trace, and the uninstaller (/S) leaves
nothing: the prefix's files as before the install, and no uninstall key.

usage: installer_check.py WINE INSTALLER NATIVE_PANEL WORK_DIR   (WINEPREFIX set)
"""
import filecmp
import os
import shutil
import subprocess
import sys

INSTALLED = "Program Files/Glider panel"
MENU = "ProgramData/Microsoft/Windows/Start Menu/Programs/Glider panel"
KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\glider-panel"
FLIGHT = ["fly", "--scenario", "default", "--seed", "1", "--out"]
# What Wine itself changes in a prefix as programs come and go.
WINES_OWN = ("windows/", "users/")


def wine(wine_binary, *arguments):
    result = subprocess.run([wine_binary, *arguments], capture_output=True, timeout=300)
    # The uninstaller hands over to a copy of itself: wait for every program of the prefix.
    subprocess.run([os.path.join(os.path.dirname(wine_binary), "wineserver"), "-w"], timeout=300)
    return result


def files_of(drive_c):
    found = set()
    for root, folders, files in os.walk(drive_c):
        for name in folders + files:
            relative = os.path.relpath(os.path.join(root, name), drive_c)
            if not relative.startswith(WINES_OWN):
                found.add(relative)
    return found


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    wine_binary, installer, native, work = sys.argv[1:]
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # A fresh prefix is made first: what Wine puts in it is not the installer's.
    wine(wine_binary, "wineboot", "--init")
    before = files_of(drive_c)
    problems = []

    result = wine(wine_binary, installer, "/S")
    panel = os.path.join(drive_c, INSTALLED, "panel.exe")
    if result.returncode != 0 or not os.path.isfile(panel):
        sys.exit(f"the silent install failed ({result.returncode}), no {panel}:\n{result.stderr.decode(errors='replace')}")
    entries = sorted(os.listdir(os.path.join(drive_c, MENU))) if os.path.isdir(os.path.join(drive_c, MENU)) else []
    if len(entries) != 4:
        problems.append(f"Start-menu entries: {entries}")
    if wine(wine_binary, "reg", "query", KEY).returncode != 0:
        problems.append("no uninstall key after the install")

    linux_flight, wine_flight = os.path.join(work, "linux-flight"), os.path.join(work, "installed-flight")
    subprocess.run([native, *FLIGHT, linux_flight], capture_output=True, timeout=300, check=True)
    flown = wine(wine_binary, f"C:\\{INSTALLED.replace('/', chr(92))}\\panel.exe", *FLIGHT, wine_flight)
    if flown.returncode != 0:
        problems.append(f"the installed panel cannot fly:\n{flown.stderr.decode(errors='replace')}")
    elif not filecmp.cmp(os.path.join(linux_flight, "trace.csv"), os.path.join(wine_flight, "trace.csv"), shallow=False):
        problems.append("the installed panel's trace differs from the Linux panel's")

    removed = wine(wine_binary, f"C:\\{INSTALLED.replace('/', chr(92))}\\uninstall.exe", "/S")
    if removed.returncode != 0:
        problems.append(f"the uninstaller failed ({removed.returncode})")
    left = sorted(files_of(drive_c) - before)
    if left:
        problems.append("left after the uninstall: " + ", ".join(left))
    if wine(wine_binary, "reg", "query", KEY).returncode == 0:
        problems.append("the uninstall key is left")
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"installed silently with {len(entries)} Start-menu entries, flew, uninstalled leaving nothing")


if __name__ == "__main__":
    main()
