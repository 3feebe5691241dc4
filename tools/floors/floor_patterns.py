#!/usr/bin/env python3
"""Writes the floor patterns of the shop's floor styles (content/assets/floors/): the pieces each
style lays on a tile and on the stage. Run from the repository root; the output is kept in
content/, so the game never runs this.

A piece is a thin box in the unit square of its floor's top face: x and z from -0.5 to 0.5 of
the floor's own size, y from its top (0.5), a turn about the vertical in degrees and a colour."""
import json
import random

T = 0.06  # thickness, in the floor's own units
TOP = 0.5 + T / 2


def piece(x, z, sx, sz, color, turn=0):
    return {"Position": [round(x, 4), TOP, round(z, 4)], "Scale": [round(sx, 4), T, round(sz, 4)],
            "Turn": round(turn, 2), "Color": color + [1]}


def save(name, pieces):
    text = ',\n'.join('    ' + json.dumps(p) for p in pieces)
    with open('content/assets/floors/%s.json' % name, 'w') as out:
        out.write('{"type": "FloorPattern", "fields": {"Pieces": [\n' + text + '\n]}}\n')


def lines(n, width, color):
    out = []
    for j in range(1, n):
        p = -0.5 + j / n
        out += [piece(p, 0, width, 1, color), piece(0, p, 1, width, color)]
    return out


def frame(width, color):
    return [piece(-0.5 + width / 2, 0, width, 1, color), piece(0.5 - width / 2, 0, width, 1, color),
            piece(0, -0.5 + width / 2, 1 - 2 * width, width, color),
            piece(0, 0.5 - width / 2, 1 - 2 * width, width, color)]


def rim(nx, nz, size, colors, skip=lambda i, j: False):
    """Squares around the edge of the stage, where the board leaves it bare; i and j count the
    squares along x and z."""
    cells = [(i, j) for i in range(nx) for j in (0, nz - 1)]
    cells += [(i, j) for j in range(1, nz - 1) for i in (0, nx - 1)]
    kept = [(i, j) for i, j in cells if not skip(i, j)]
    return [piece(-0.5 + (i + 0.5) / nx, -0.5 + (j + 0.5) / nz, size / nx, size / nz,
                  colors[k % len(colors)]) for k, (i, j) in enumerate(kept)]


def veins(n, width, length, spread, color, seed):
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        x, z = rng.uniform(-spread, spread), rng.uniform(-spread, spread)
        turn = rng.uniform(20, 70) * rng.choice([1, -1])
        out.append(piece(x, z, width, length, color, turn))
    return out


NEON_LINE, NEON_EDGE = [0.3, 1.0, 1.0], [1.0, 0.3, 0.85]
GRAIN, VEIN, DARK = [0.42, 0.26, 0.13], [0.5, 0.5, 0.58], [0.14, 0.14, 0.18]
DISCO = [[1, 0.3, 0.35], [1, 0.62, 0.2], [1, 0.9, 0.25], [0.35, 0.85, 0.4], [0.3, 0.6, 1], [0.7, 0.4, 1]]

save('neon_grid_tile', frame(0.06, NEON_EDGE) + lines(2, 0.035, NEON_LINE))
save('neon_grid_stage', lines(8, 0.008, NEON_LINE))
save('wood_tile', [piece(0, -0.5 + (j + 1) / 5, 1, 0.025, GRAIN) for j in range(4)])
save('wood_stage', [piece(0, -0.5 + (j + 1) / 13, 1, 0.005, GRAIN) for j in range(12)])
save('marble_tile', veins(3, 0.032, 0.6, 0.2, VEIN, 7) + veins(2, 0.024, 0.3, 0.15, VEIN, 8))
save('marble_stage', veins(6, 0.005, 0.55, 0.2, VEIN, 9))
save('disco_tile', [piece(-0.25 + 0.5 * a, -0.25 + 0.5 * b, 0.36, 0.36, DISCO[(a * 2 + b * 3 + 1) % 6])
                    for a in range(2) for b in range(2)])
save('disco_stage', rim(8, 10, 0.7, DISCO))
save('checkerboard_stage', rim(10, 13, 1.0, [DARK], skip=lambda i, j: (i + j) % 2 == 1))
