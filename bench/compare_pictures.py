"""The pictures bench/compare.sh converts, 4000 x 3000 like a photograph: a smooth gradient in each
channel with a little noise (pic24.bmp, 24-bit), and in the 20 colours every display mode of 256
colours holds, a gradient over them with noise (pic8.bmp, 8-bit, a full table of 256 entries).
Written with nothing but Python, whole rows at a time; the same pictures on every run."""

import random
import struct
import sys

WIDTH, HEIGHT = 4000, 3000
# The display's static colours: the table's first and last ten entries; the rest stay black.
STATIC = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
          (192, 192, 192), (192, 220, 192), (166, 202, 240), (255, 251, 240), (160, 160, 164), (128, 128, 128),
          (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def plus(a, b):
    """Two byte strings added byte by byte, no sum above 255: as two numbers, no byte carries."""
    return (int.from_bytes(a, "little") + int.from_bytes(b, "little")).to_bytes(len(a), "little")


def bmp_header(bits, stride, colours):
    table = 4 * colours
    return (b"BM" + struct.pack("<IHHI", 54 + table + stride * HEIGHT, 0, 0, 54 + table) +
            struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits, 0, stride * HEIGHT, 2835, 2835, colours, 0))


def write_true_colour(path, rnd):
    stride = WIDTH * 3
    noise = rnd.randbytes(WIDTH + 8192).translate(bytes(v & 7 for v in range(256)))
    red = bytes(x * 248 // WIDTH for x in range(WIDTH))
    blue = bytes((i // 30) % 248 for i in range(WIDTH + HEIGHT))
    with open(path, "wb") as f:
        f.write(bmp_header(24, stride, 0))
        row = bytearray(stride)
        for y in range(HEIGHT - 1, -1, -1):  # bottom row first
            at = [rnd.randrange(8192) for _ in range(3)]
            row[2::3] = plus(red, noise[at[0]:at[0] + WIDTH])
            row[1::3] = plus(bytes([y * 248 // HEIGHT]) * WIDTH, noise[at[1]:at[1] + WIDTH])
            row[0::3] = plus(blue[y:y + WIDTH], noise[at[2]:at[2] + WIDTH])
            f.write(row)


def write_indexed(path, rnd):
    stride = (WIDTH + 3) & ~3
    table = bytearray(1024)
    entry = [i if i < 10 else 236 + i for i in range(len(STATIC))]
    for i, (r, g, b) in enumerate(STATIC):
        table[4 * entry[i]:4 * entry[i] + 3] = bytes((b, g, r))
    to_entry = bytes(entry[v] if v < len(entry) else 0 for v in range(256))
    across = bytes(x * 8 // WIDTH for x in range(WIDTH))
    noise = rnd.randbytes(WIDTH + 8192).translate(bytes(v % 6 for v in range(256)))
    pad = bytes(stride - WIDTH)
    with open(path, "wb") as f:
        f.write(bmp_header(8, stride, 256) + table)
        for y in range(HEIGHT - 1, -1, -1):
            at = rnd.randrange(8192)
            shade = plus(across, bytes([y * 6 // HEIGHT]) * WIDTH)  # 0 to 13, and 0 to 5 of noise
            f.write(plus(shade, noise[at:at + WIDTH]).translate(to_entry) + pad)


if __name__ == "__main__":
    rnd = random.Random(1)
    write_true_colour(sys.argv[1], rnd)
    write_indexed(sys.argv[2], rnd)
