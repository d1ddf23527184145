# Writes a PNG again with the same pixels in fewer bytes: every row filtered alike with whichever of the
# five filters packs smallest (the icon tool's writer picks per row, with fixed deflate codes), and
# zlib's strongest deflate. The page's icons are drawn by the game's icon tool; the site sends them
# repacked (the 192-pixel icon, fetched on every first visit, from 10.3 to 6.3 KB).
# Run: python3 RepackPng.py IN.png OUT.png   (8-bit RGBA or RGB, not interlaced; else copied as it is)
import shutil
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack('>I', data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def predictor(kind, a, up, c):
    if kind == 0:
        return 0
    if kind == 1:
        return a
    if kind == 2:
        return up
    if kind == 3:
        return (a + up) >> 1
    p = a + up - c
    pa, pb, pc = abs(p - a), abs(p - up), abs(p - c)
    return a if pa <= pb and pa <= pc else (up if pb <= pc else c)


def unfilter(raw, height, stride, bpp):
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            c = prev[x - bpp] if x >= bpp else 0
            line[x] = (line[x] + predictor(kind, a, prev[x], c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def filtered(rows, kind, stride, bpp):
    out = bytearray()
    prev = bytes(stride)
    for line in rows:
        out.append(kind)
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            c = prev[x - bpp] if x >= bpp else 0
            out.append((line[x] - predictor(kind, a, prev[x], c)) & 255)
        prev = line
    return bytes(out)


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def main(source, target):
    data = open(source, 'rb').read()
    parts = list(chunks(data))
    header = parts[0][1]
    width, height, depth, color, _, _, interlace = struct.unpack('>IIBBBBB', header)
    if depth != 8 or color not in (2, 6) or interlace != 0 or any(k not in (b'IHDR', b'IDAT', b'IEND') for k, _ in parts):
        shutil.copyfile(source, target)
        return
    bpp = 4 if color == 6 else 3
    stride = width * bpp
    raw = zlib.decompress(b''.join(body for kind, body in parts if kind == b'IDAT'))
    rows = unfilter(raw, height, stride, bpp)
    best = zlib.compress(raw, 9)
    for kind in range(5):
        packed = zlib.compress(filtered(rows, kind, stride, bpp), 9)
        if len(packed) < len(best):
            best = packed
    if unfilter(zlib.decompress(best), height, stride, bpp) != rows:
        sys.exit(f'{source}: the repacked pixels differ')
    if len(best) >= len(b''.join(body for kind, body in parts if kind == b'IDAT')):
        shutil.copyfile(source, target)
        return
    with open(target, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', best) + chunk(b'IEND', b''))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: python3 RepackPng.py IN.png OUT.png')
    main(sys.argv[1], sys.argv[2])
