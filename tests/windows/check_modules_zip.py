#!/usr/bin/env python3
"""Checks the zip of the 32-bit modules as a pilot gets it: one folder named
as the zip, holding exactly the five DLLs, README.txt and LICENSE.txt, and
each DLL in it passing the checks of check_gauge_dll.py (exports, imports,
processor, bitmap resources against its gauge's manifest).

usage: check_modules_zip.py OBJDUMP ZIP SOURCE_DIR MODULE...
"""
import os
import sys
import tempfile
import zipfile

import check_gauge_dll


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    objdump, zip_path, source_dir, modules = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    folder = os.path.basename(zip_path)[: -len(".zip")]
    expected = {f"{folder}/{name}" for name in ["README.txt", "LICENSE.txt"] + [f"{m}.dll" for m in modules]}
    problems = []
    with zipfile.ZipFile(zip_path) as archive:
        files = {entry.filename for entry in archive.infolist() if not entry.is_dir()}
        if files != expected:
            problems.append(f"holds {sorted(files)}, not {sorted(expected)}")
        with tempfile.TemporaryDirectory() as scratch:
            for module in modules:
                name = f"{folder}/{module}.dll"
                if name not in files:
                    continue
                dll = archive.extract(name, scratch)
                manifest = os.path.join(source_dir, module, "artwork", "bitmaps.manifest")
                problems += [f"{name}: {p}" for p in check_gauge_dll.check(objdump, dll, manifest, "i386")]
    for problem in problems:
        print(f"{zip_path}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{zip_path}: {len(modules)} modules with exports, imports and bitmaps as the host expects them")


if __name__ == "__main__":
    main()
