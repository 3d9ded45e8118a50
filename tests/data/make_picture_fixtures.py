#!/usr/bin/env python3
"""Writes the small picture fixtures of the imaging tests: hand-made PNG files with known samples
and the hostile BMP, PNG and JPEG files of the malformed/ folders, each of which every reader must
refuse without crashing, hanging or allocating much. Run it from this folder; the output is
committed, so the tests do not need Python."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def write(relative, data):
    path = HERE / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


# ---- PNG ----------------------------------------------------------------------------------------
SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data, crc=None):
    if crc is None:
        crc = zlib.crc32(kind + data)
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def ihdr(width, height, depth, colour_type, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace))


def png(width, height, depth, colour_type, rows, extra=b""):
    """rows: one bytes object per row, top first; every row gets filter type 0."""
    raw = b"".join(b"\x00" + row for row in rows)
    return (SIGNATURE + ihdr(width, height, depth, colour_type) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# 2 x 3 RGBA, top row first: every sample distinct so a flipped or swapped channel shows.
RGBA_ROWS = [bytes([10, 20, 30, 40, 11, 21, 31, 41]),
             bytes([12, 22, 32, 42, 13, 23, 33, 43]),
             bytes([14, 24, 34, 44, 15, 25, 35, 45])]
write("png/rgba_2x3.png", png(2, 3, 8, 6, RGBA_ROWS))
# 2 x 2 gray + alpha.
write("png/gray_alpha_2x2.png", png(2, 2, 8, 4, [bytes([50, 60, 70, 80]), bytes([90, 100, 110, 120])]))
# 2 x 1 RGB with a transparency chunk naming the first pixel's colour: still fully opaque here.
write("png/rgb_trns_2x1.png",
      png(2, 1, 8, 2, [bytes([1, 2, 3, 4, 5, 6])], extra=chunk(b"tRNS", struct.pack(">HHH", 1, 2, 3))))
# An unknown colour type (5) with a valid CRC.
write("png/colour_type_5.png", png(1, 1, 8, 5, [bytes([0, 0])]))

good = png(4, 4, 8, 2, [bytes(range(12))] * 4)
idat_at = good.index(b"IDAT") - 4
write("png/malformed/signature_only.png", SIGNATURE)
write("png/malformed/truncated_header.png", good[:20])
write("png/malformed/truncated_idat.png", good[:idat_at + 14])
write("png/malformed/missing_iend.png", good[:-12])
write("png/malformed/bad_ihdr_crc.png", SIGNATURE + chunk(b"IHDR", good[16:29], crc=0) + good[33:])
bad_idat = bytearray(good)
bad_idat[idat_at + 10] ^= 0xFF  # one byte of the zlib data, CRC left as it was
write("png/malformed/bad_idat_crc.png", bytes(bad_idat))
write("png/malformed/zero_width.png", SIGNATURE + ihdr(0, 4, 8, 2) + good[33:])
write("png/malformed/bad_depth.png", SIGNATURE + ihdr(4, 4, 7, 2) + good[33:])
write("png/malformed/not_zlib.png",
      SIGNATURE + ihdr(4, 4, 8, 2) + chunk(b"IDAT", b"\x12\x34" * 20) + chunk(b"IEND", b""))
write("png/malformed/too_few_rows.png",
      SIGNATURE + ihdr(4, 4, 8, 2) + chunk(b"IDAT", zlib.compress(b"\x00" + bytes(12))) +
      chunk(b"IEND", b""))
# Claims 100000 x 100000 RGB pixels (30 GB) in about a hundred bytes.
write("png/malformed/huge_size.png",
      SIGNATURE + ihdr(100000, 100000, 8, 2) + chunk(b"IDAT", zlib.compress(b"\x00" * 64)) +
      chunk(b"IEND", b""))
write("png/malformed/huge_chunk_length.png",
      SIGNATURE + good[8:33] + struct.pack(">I", 0x7FFFFFF0) + b"IDAT" + b"\x00" * 16)

# ---- BMP ----------------------------------------------------------------------------------------


def bmp(width, height, bits=24, compression=0, pixel_bytes=None, file_size=None):
    stride = (3 * width + 3) // 4 * 4 if width > 0 else 0
    if pixel_bytes is None:
        pixel_bytes = bytes(stride * abs(height))
    if file_size is None:
        file_size = 54 + len(pixel_bytes)
    return (b"BM" + struct.pack("<IHHI", file_size, 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 0, 0, 0, 0) +
            pixel_bytes)


write("bmp/malformed/huge_size.bmp", bmp(100000, 100000, pixel_bytes=bytes(46)))
write("bmp/malformed/min_height.bmp", bmp(4, -2**31, pixel_bytes=bytes(48)))
write("bmp/malformed/truncated_pixels.bmp", bmp(5, 3, pixel_bytes=bytes(20)))
write("bmp/malformed/short_file_header.bmp", b"BM" + bytes(8))
write("bmp/malformed/short_info_header.bmp", bmp(5, 3)[:40])
write("bmp/malformed/rle8.bmp", bmp(5, 3, bits=8, compression=1))
write("bmp/malformed/palette8.bmp", bmp(5, 3, bits=8))
write("bmp/malformed/zero_width.bmp", bmp(0, 3))
write("bmp/malformed/negative_width.bmp", bmp(-5, 3, pixel_bytes=bytes(48)))
write("bmp/malformed/zero_height.bmp", bmp(5, 0))
write("bmp/malformed/not_bm.bmp", b"MB" + bmp(1, 1)[2:])

# ---- JPEG ---------------------------------------------------------------------------------------


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


SOI, EOI = b"\xff\xd8", b"\xff\xd9"
DQT = segment(0xDB, b"\x00" + bytes([1] * 64))
# Luminance DC table: one code of length 1 for category 0; AC table: one code for EOB (0x00).
DHT = segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00") + \
    segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")


def sof(width, height, components=1, precision=8, marker=0xC0):
    payload = struct.pack(">BHHB", precision, height, width, components)
    for c in range(components):
        payload += bytes([c + 1, 0x11, 0])
    return segment(marker, payload)


def sos(components=1):
    payload = bytes([components]) + b"".join(bytes([c + 1, 0x00]) for c in range(components))
    return segment(0xDA, payload + b"\x00\x3f\x00")


def jpeg(frame, components=1, scan=b"\x00" * 8):
    return SOI + DQT + DHT + frame + sos(components) + scan + EOI


write("jpeg/malformed/soi_only.jpg", SOI)
write("jpeg/malformed/not_jpeg.jpg", b"this is not a picture\n")
write("jpeg/malformed/no_frame.jpg", SOI + DQT + DHT + sos() + b"\x00" * 8 + EOI)
write("jpeg/malformed/zero_width.jpg", jpeg(sof(0, 8)))
# Claims 65000 x 65000 pixels (12 GB decoded) in about a hundred bytes.
write("jpeg/malformed/huge_size.jpg", jpeg(sof(65000, 65000)))
write("jpeg/malformed/precision_12.jpg", jpeg(sof(8, 8, precision=12)))
write("jpeg/malformed/two_components.jpg", jpeg(sof(8, 8, components=2), components=2))
write("jpeg/malformed/bad_segment_length.jpg", SOI + b"\xff\xdb\x00\x01" + bytes(16))
