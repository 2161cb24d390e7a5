#!/usr/bin/env python3
"""Draws the program's scalable icon, data/icons/hicolor/scalable/apps/io.github.quindel.Quindel.svg:
the Quindel set of b = (1 + i)/2, the twindragon, in the window's colours, its half b*A (digit 0)
green and its half b*A + 1 (digit 1) red, on white inside a blue frame, as the 32x32 icon shows it.

The set is drawn exactly to a grid: for n = 2m + 1 digits, the 2^n sums p = d0 + d1*b + ... of
n digits are, times 2^m, Gaussian integers, and the squares p + b^(n-1)*[0,1)^2 of side 2^-m
(b^(n-1) = (i/2)^m) are disjoint and make up a shape within 2^-m of the set. Each square is coloured by its first digit d0, the digit of the
last step that reached it. The squares are merged into rectangles, one path per colour: the
whole set green, the red half over it (so no white shows where the halves meet)."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'data', 'icons', 'hicolor', 'scalable', 'apps', 'io.github.quindel.Quindel.svg')
M = 6                       # grid of 2^-M units; n = 2M + 1 digits
N = 2 * M + 1
b = complex(0.5, 0.5)
# b^(n-1) = (i/2)^M turns the unit square by M quarter turns: its lower-left corner moves by this.
CORNER = [(0, 0), (-1, 0), (-1, -1), (0, -1)][M % 4]

cells = {}                  # (column, row) -> first digit
for digits in range(1 << N):
    p = sum(b ** k for k in range(N) if digits >> k & 1)
    x = round(p.real * 2 ** M) + CORNER[0]
    y = round(p.imag * 2 ** M) + CORNER[1]
    assert (x, y) not in cells
    cells[(x, y)] = digits & 1

# Rows from the top of the picture (largest imaginary part first), runs of cells in a row, and
# runs repeated on the rows below merged into one rectangle.
top = max(y for _, y in cells)
left = min(x for x, _ in cells)
width = max(x for x, _ in cells) - left + 1
height = top - min(y for _, y in cells) + 1

def runs(member):
    found = []
    for row in range(height):
        y = top - row
        x = left
        while x < left + width:
            if member((x, y)):
                start = x
                while member((x, y)):
                    x += 1
                found.append((row, start - left, x - start))
            x += 1
    return found

def rectangles(member):
    open_runs = {}          # (column, length) -> [row, rows] of the rectangle still growing
    done = []
    previous_row = -1
    for row, column, length in runs(member) + [(height + 1, 0, 0)]:
        if row != previous_row:
            for key, (start, rows) in list(open_runs.items()):
                if start + rows < row:
                    done.append((column_of(key), start, key[1], rows))
                    del open_runs[key]
            previous_row = row
        if length == 0:
            break
        key = (column, length)
        if key in open_runs and sum(open_runs[key]) == row:
            open_runs[key][1] += 1
        else:
            if key in open_runs:
                done.append((column, open_runs[key][0], length, open_runs[key][1]))
            open_runs[key] = [row, 1]
    return done

def column_of(key):
    return key[0]

def path(member):
    return ''.join('M%d %dh%dv%dh-%dz' % (x, y, w, h, w)
                   for x, y, w, h in sorted(rectangles(member), key=lambda r: (r[1], r[0])))

whole = path(lambda c: c in cells)
red = path(lambda c: cells.get(c) == 1)

# The frame: a white rounded square with a blue border, the set centred in it, 216 of 256 wide.
size = 256
scale = 216 / width
tx = (size - width * scale) / 2
ty = (size - height * scale) / 2
svg = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
<!-- The twindragon, the Quindel set of b = (1 + i)/2: made by scripts/make-icon-svg.py -->
<rect x="8" y="8" width="240" height="240" rx="28" fill="#fff" stroke="#00f" stroke-width="6"/>
<g transform="translate({tx:.3f} {ty:.3f}) scale({scale:.5f})">
<path fill="#0f0" d="{whole}"/>
<path fill="#f00" d="{red}"/>
</g>
</svg>
'''
with open(OUT, 'w') as f:
    f.write(svg)
print(OUT, len(svg), 'bytes')
