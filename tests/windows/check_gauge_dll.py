#!/usr/bin/env python3
"""Static checks of a gauge module built for Windows, as the panel host sees it:
its exports, the DLLs it imports, its processor, and its BITMAP resources
against the gauge's bitmap manifest (ids, sizes, 8 bits a pixel, 256 colours,
palette entry 0 pure black).

usage: check_gauge_dll.py OBJDUMP MODULE.dll MANIFEST {i386|x86-64}
"""
import struct
import subprocess
import sys

ALLOWED_IMPORTS = {"kernel32.dll", "msvcrt.dll"}
REQUIRED_EXPORTS = {"Linkage", "ImportTable"}
OPTIONAL_EXPORTS = {"gauge_set_clock_source"}
RT_BITMAP = 2


def objdump_facts(objdump, module):
    text = subprocess.run([objdump, "-p", module], check=True, capture_output=True, text=True).stdout
    exports, imports, in_names = set(), set(), False
    file_format = ""
    for line in text.splitlines():
        stripped = line.strip()
        if "file format" in line:
            file_format = line.split("file format")[-1].strip()
        if stripped.startswith("DLL Name:"):
            imports.add(stripped.split(":", 1)[1].strip().lower())
        if stripped.startswith("[Ordinal/Name Pointer] Table") or stripped.startswith("[Name Pointer/Ordinal] Table"):
            in_names = True
            continue
        if in_names:
            if stripped.startswith("[") and "]" in stripped and "+base" not in stripped:
                exports.add(stripped.split("]", 1)[1].strip())
            elif not stripped:
                in_names = False
    return file_format, exports, imports


class PeImage:
    """Just enough of a PE file to walk its resource directory."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE image")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, rva, raw_size, raw_at = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw_at))

    def at_rva(self, rva):
        for start, size, raw_at in self.sections:
            if start <= rva < start + size:
                return raw_at + rva - start
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def directory(self, offset):
        """(id or name offset, is_subdirectory, target offset) of each entry."""
        base = self.at_rva(self.resource_rva)
        names, ids = struct.unpack_from("<12xHH", self.data, base + offset)
        for i in range(names + ids):
            name, target = struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)
            yield name, bool(target & 0x80000000), target & 0x7FFFFFFF

    def bitmaps(self):
        """{id: bytes of the DIB} for every BITMAP resource with a numeric id."""
        found = {}
        base = self.at_rva(self.resource_rva)
        for kind, _, types in self.directory(0):
            if kind != RT_BITMAP:
                continue
            for name, _, languages in self.directory(types):
                if name & 0x80000000:
                    raise ValueError("a bitmap named by a string, not an id")
                for _, _, leaf in self.directory(languages):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    found[name] = self.data[self.at_rva(rva):self.at_rva(rva) + size]
        return found


def read_manifest(path):
    sizes = {}
    with open(path) as manifest:
        for line in manifest:
            words = line.split("#", 1)[0].split()
            if words:
                width, height = words[1].split("x")
                sizes[int(words[0], 0)] = (int(width), int(height))
    return sizes


def check(objdump, module, manifest, machine):
    problems = []
    file_format, exports, imports = objdump_facts(objdump, module)
    if file_format != f"pei-{machine}":
        problems.append(f"file format {file_format}, not pei-{machine}")
    if not REQUIRED_EXPORTS <= exports or not exports <= REQUIRED_EXPORTS | OPTIONAL_EXPORTS:
        problems.append(f"exports {sorted(exports)}, not Linkage and ImportTable (and at most the clock hook)")
    if not imports <= ALLOWED_IMPORTS:
        problems.append(f"imports {sorted(imports - ALLOWED_IMPORTS)} beyond the C runtime and KERNEL32")

    with open(module, "rb") as file:
        bitmaps = PeImage(file.read()).bitmaps()
    expected = read_manifest(manifest)
    if sorted(bitmaps) != sorted(expected):
        problems.append(f"bitmap ids {[hex(i) for i in sorted(bitmaps)]}, not {[hex(i) for i in sorted(expected)]}")
    for bitmap_id in sorted(set(bitmaps) & set(expected)):
        dib = bitmaps[bitmap_id]
        header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", dib, 0)
        colours_used = struct.unpack_from("<I", dib, 32)[0]
        palette_at = header_size
        first_colour = dib[palette_at:palette_at + 3]
        where = f"bitmap {bitmap_id:#06x}"
        if (width, abs(height)) != expected[bitmap_id]:
            problems.append(f"{where} is {width}x{abs(height)}, not {expected[bitmap_id][0]}x{expected[bitmap_id][1]}")
        if header_size != 40 or planes != 1 or bits != 8 or compression != 0:
            problems.append(f"{where}: header {header_size}, {planes} planes, {bits} bits, compression {compression}")
        if colours_used not in (0, 256):
            problems.append(f"{where}: {colours_used} colours, not 256")
        if first_colour != b"\0\0\0":
            problems.append(f"{where}: palette entry 0 is not pure black")
    return problems


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    problems = check(*sys.argv[1:])
    for problem in problems:
        print(f"{sys.argv[2]}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{sys.argv[2]}: exports, imports and bitmaps as the host expects them")


if __name__ == "__main__":
    main()
