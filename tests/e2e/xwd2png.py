#!/usr/bin/env python3
"""Turns an X window dump (xwd, TrueColor, 24 or 32 bits per pixel) into a PNG file."""
import struct
import sys
import zlib


def decode(src):
    """Width, height and the RGB bytes of each row of an xwd file."""
    data = open(src, 'rb').read()
    # The header is 25 CARD32 values in the server's byte order; its version is 7.
    order = '>' if struct.unpack('>I', data[4:8])[0] == 7 else '<'
    h = struct.unpack(order + '25I', data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bpp, bytes_per_line, ncolors = h[7], h[11], h[12], h[19]
    red_mask, green_mask, blue_mask = h[14], h[15], h[16]
    pixels = data[header_size + ncolors * 12:]
    step = bpp // 8
    fmt = ('<' if byte_order == 0 else '>') + ('I' if step == 4 else 'I')

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    lines = []
    for y in range(height):
        row = bytearray()
        line = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
        for x in range(width):
            chunk = line[x * step:x * step + step]
            if step == 3:
                chunk += b'\0'
            v = struct.unpack(fmt, chunk)[0]
            row += bytes(((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs))
        lines.append(bytes(row))
    return width, height, lines


def main(src, dst):
    width, height, lines = decode(src)
    rows = bytearray()
    for line in lines:
        rows.append(0)
        rows += line

    def block(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n' + block(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += block(b'IDAT', zlib.compress(bytes(rows), 6)) + block(b'IEND', b'')
    open(dst, 'wb').write(png)
    # How many distinct colours the picture holds: a blank screen has one.
    sample = {bytes(rows[i:i + 3]) for i in range(1, len(rows), 3 * 97)}
    print(len(sample))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
