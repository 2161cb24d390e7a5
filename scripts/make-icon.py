#!/usr/bin/env python3
"""Draws the program's 32x32, 16-colour icon: the two halves of the Quindel set of
b = 0.5 + 0.5i in green and red inside a blue frame on white. Writes the icon image
(standard icon resource format) as the program's resource, src/resources/icone_image.inc,
the icon's one copy: the build's icon tool writes the small hicolor icons from it."""
import random, struct, os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VGA = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
       (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
W = H = 32
px = [[15] * W for _ in range(H)]
for i in range(W):
    px[0][i] = px[H-1][i] = px[i][0] = px[i][W-1] = 12
b = complex(0.5, 0.5)
z = 0j
rng = random.Random(7)
# The set lies in re -2/3..5/3, im -1/3..4/3: map that square into the 28x28 inside.
for _ in range(60000):
    d = rng.getrandbits(1)
    z = b * z + d
    x = int((z.real + 2/3) / (7/3) * 28) + 2
    y = int((4/3 - z.imag) / (7/3) * 28) + 2
    if 1 <= x < W-1 and 1 <= y < H-1:
        px[y][x] = 9 if d else 10

header = struct.pack('<IiiHHIIiiII', 40, W, H*2, 1, 4, 0, 0, 0, 0, 16, 0)
table = b''.join(bytes((bl, g, r, 0)) for (r, g, bl) in VGA)
xor = b''
for y in reversed(range(H)):
    xor += bytes((px[y][x] << 4) | px[y][x+1] for x in range(0, W, 2))
mask = bytes(4 * H)
image = header + table + xor + mask
assert len(image) == 744, len(image)

with open(os.path.join(ROOT, 'src', 'resources', 'icone_image.inc'), 'w') as f:
    f.write('// The 744-byte icon image, made by scripts/make-icon.py.\n')
    for i in range(0, len(image), 16):
        f.write(' '.join('0x%02X,' % c for c in image[i:i+16]) + '\n')
