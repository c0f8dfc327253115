#!/usr/bin/env python3
"""Writes the small seed inputs in corpus/bmp_bitmap and corpus/module_file:
8-bit BMP files (bottom-up, top-down, a short palette, odd row padding) and
ELF modules of this machine's kind whose .gauge_bitmaps section holds a
bitmap directory. Run once by hand when the formats change; the seeds are
committed."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def bmp(width, height, colours=4, top_down=False):
    palette = b"".join(struct.pack("<BBBB", 40 * i % 256, 80 * i % 256, 120 * i % 256, 0) for i in range(colours))
    row = (width + 3) & ~3
    pixels = b"".join(bytes((x + y) % colours for x in range(width)) + bytes(row - width) for y in range(height))
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, 8, 0, len(pixels), 2835, 2835,
                       colours, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def module(bitmaps):
    """An x86-64 shared object: ELF header, one PT_LOAD over the whole file,
    the bitmap section, the section-name table and the section headers."""
    directory = b"GRES" + struct.pack("<I", len(bitmaps))
    body = b""
    at = 8 + 12 * len(bitmaps)
    for bitmap_id, data in bitmaps:
        directory += struct.pack("<III", bitmap_id, at + len(body), len(data))
        body += data
    section = directory + body
    names = b"\0.gauge_bitmaps\0.shstrtab\0"
    ehdr_size, phdr_size, shdr_size = 64, 56, 64
    section_at = ehdr_size + phdr_size
    names_at = section_at + len(section)
    shoff = (names_at + len(names) + 7) & ~7
    total = shoff + 3 * shdr_size
    ident = b"\x7fELF" + bytes([2, 1, 1, 0]) + bytes(8)
    ehdr = ident + struct.pack("<HHIQQQIHHHHHH", 3, 62, 1, 0, ehdr_size, shoff, 0, ehdr_size, phdr_size, 1, shdr_size, 3, 2)
    phdr = struct.pack("<IIQQQQQQ", 1, 4, 0, 0, 0, total, total, 0x1000)
    shdrs = bytes(shdr_size)
    shdrs += struct.pack("<IIQQQQIIQQ", 1, 1, 2, section_at, section_at, len(section), 0, 0, 4, 0)
    shdrs += struct.pack("<IIQQQQIIQQ", 16, 3, 0, 0, names_at, len(names), 0, 0, 1, 0)
    data = ehdr + phdr + section + names
    data += bytes(shoff - len(data)) + shdrs
    assert len(data) == total
    return data


def write(folder, name, data):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    with open(os.path.join(here, "corpus", folder, name), "wb") as out:
        out.write(data)


write("bmp_bitmap", "2x2.bmp", bmp(2, 2))
write("bmp_bitmap", "5x3-top-down.bmp", bmp(5, 3, colours=16, top_down=True))
write("bmp_bitmap", "7x4-full-palette.bmp", bmp(7, 4, colours=256))
write("module_file", "one-bitmap.so", module([(0x1000, bmp(3, 2))]))
write("module_file", "three-bitmaps.so", module([(0x1000, bmp(4, 4)), (0x1001, bmp(2, 3, top_down=True)), (0x2000, bmp(1, 1))]))
write("module_file", "no-bitmaps.so", module([]))
