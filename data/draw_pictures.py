#!/usr/bin/env python3
"""Draws the game's eight panel pictures from simple shapes and writes their text form,
data/pictures/<name>.txt, which the build turns into .gra files. The text files are the source
of truth and are kept in the repository; run this again only to redraw them.

    draw_pictures.py [--preview DIR]

With --preview, also writes DIR/panel-dark.ppm and DIR/panel-lit.ppm: the side panel and the
bottom bar as the game shows them, with the frame drawn over the pictures and every lamp and
mode button dark grey or lit red by a flood fill bounded by black.
"""
import math
import os
import sys

BACKGROUND = '.'
# Character, colour number, name. The background '.' is what the lamp fills reach; 'd' is the
# same dark grey used inside a subject, where no fill may reach.
LEGEND = [('.', 8), ('#', 0), ('w', 15), ('g', 7), ('d', 8), ('r', 4), ('R', 12), ('y', 14),
          ('b', 6), ('G', 2), ('L', 10), ('u', 9), ('B', 1)]
COLOUR = dict(LEGEND)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[BACKGROUND] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = c

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, where=None):
        for y in range(self.height):
            for x in range(self.width):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    if where is None or where(x, y):
                        self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(math.floor(cy - r), math.ceil(cy + r) + 1):
            for x in range(math.floor(cx - r), math.ceil(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def line(self, x1, y1, x2, y2, c, r=0.0):
        steps = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) * 3))
        for i in range(steps + 1):
            t = i / steps
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            if r <= 0:
                self.put(round(x), round(y), c)
            else:
                self.disc(x, y, r, c)

    def path(self, points, c, r=0.0):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            self.line(x1, y1, x2, y2, c, r)

    def polygon(self, points, c):
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x, y):
                    self.put(x, y, c)

    def outline(self):
        """Turns every subject pixel next to the background black, so that a fill of the
        background (4-connected) never reaches into a subject."""
        edge = []
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y][x] == BACKGROUND:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height and \
                            self.pixels[ny][nx] == BACKGROUND:
                        edge.append((x, y))
                        break
        for x, y in edge:
            self.pixels[y][x] = '#'

    def text(self):
        legend = 'legend ' + ' '.join(f'{ch}={n}' for ch, n in LEGEND)
        return legend + '\n' + '\n'.join(''.join(row) for row in self.pixels) + '\n'


def inside(points, x, y):
    result = False
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
    return result


def mirrored(points, axis):
    return [(2 * axis - x, y) for x, y in points]


# ------------------------------------------------------------------------------------------
# The pictures. Coordinates are the picture's own pixels counted from 0.

def move():
    """A walker in white, striding to the right."""
    p = Picture(80, 80)
    w = 'w'
    p.disc(45, 14, 6.5, w)                                   # head
    p.line(43, 24, 39, 44, w, 4.5)                           # body
    p.path([(44, 26), (52, 34), (58, 43)], w, 2.6)           # front arm
    p.path([(40, 27), (32, 35), (27, 44)], w, 2.6)           # back arm
    p.path([(40, 45), (48, 56), (52, 68)], w, 3.4)           # front leg
    p.line(51, 70, 58, 70, w, 2.2)                           # front foot
    p.path([(38, 45), (32, 57), (22, 66)], w, 3.4)           # back leg
    p.line(22, 66, 19, 71, w, 2.4)                           # back foot, toes down
    p.outline()
    for y, x1, x2 in ((30, 8, 20), (40, 5, 18), (50, 9, 22)):  # the pace
        p.line(x1, y, x2, y, '#', 0.9)
    return p


def shoot():
    """A bow drawn to the full, its arrow nocked and pointing right."""
    p = Picture(80, 80)
    top, bottom, mid = 7, 73, 40
    limb = []
    for y in range(top, bottom + 1):
        s = (y - mid) / (mid - top)
        limb.append((46 + 17 * (1 - s * s), y))
    for i, (x, y) in enumerate(limb):
        s = abs(y - mid) / (mid - top)
        p.disc(x, y, 2.8 - 1.2 * s, 'b')
    p.rect(60, 36, 63, 44, 'y')                               # the grip
    # The arrow: shaft, head and feathers.
    p.line(14, mid, 68, mid, 'g', 1.3)
    p.polygon([(66, 32), (78, mid), (66, 48)], 'w')
    for dy in (-1, 1):
        p.polygon([(10, mid + 8 * dy), (16, mid), (28, mid), (22, mid + 8 * dy)], 'y')
    p.outline()
    # The string, pulled back to the arrow's end; it stops short of the bow's tips so that a
    # fill reaches inside the bow too.
    nock = (24, mid)
    for tip in ((limb[0][0] - 1, top), (limb[-1][0] - 1, bottom)):
        x1, y1 = tip
        x1, y1 = x1 + (nock[0] - x1) * 0.09, y1 + (nock[1] - y1) * 0.09
        p.line(x1, y1, nock[0], nock[1], '#')
    return p


def arrow():
    """An arrow, with room for the count below it: the "5" lands on 16-26 x 25-35."""
    p = Picture(40, 40)
    y = 11
    p.line(5, y, 30, y, 'b', 1.2)
    p.polygon([(28, y - 6), (37, y), (28, y + 6)], 'g')
    for dy in (-1, 1):
        p.polygon([(3, y), (9, y), (13, y + 5 * dy), (7, y + 5 * dy)], 'r')
    p.outline()
    # "x" before the count: so many arrows.
    p.line(7, 27, 11, 31, 'w')
    p.line(11, 27, 7, 31, 'w')
    return p


def refil():
    """A sheaf of arrows and a plus: more arrows."""
    p = Picture(40, 40)
    for x in (6, 12, 18):
        p.line(x, 9, x, 33, 'b', 0.9)
        p.polygon([(x - 3, 10), (x, 3), (x + 3, 10)], 'g')
        p.polygon([(x - 3, 36), (x, 31), (x + 3, 36), (x + 3, 30), (x, 26), (x - 3, 30)], 'r')
    p.rect(28, 16, 32, 34, 'y')
    p.rect(21, 23, 37, 27, 'y')
    p.outline()
    return p


def exit_picture():
    """The cave's mouth, with daylight, sky and grass beyond it: the way out."""
    p = Picture(40, 40)
    p.rect(2, 2, 36, 36, 'b')                               # rock

    def opening(x, y):
        return (y >= 17 and 9 <= x <= 29) or ((x - 19) ** 2 / 100 + (y - 17) ** 2 / 144 <= 1)

    for y in range(40):
        for x in range(40):
            if opening(x, y) and y <= 36:
                p.put(x, y, 'u' if y < 27 else 'L')
    p.disc(24, 12, 3, 'y')                                  # the sun
    for x, y in ((5, 6), (32, 9), (4, 22), (33, 27), (6, 33)):
        p.put(x, y, 'g')
        p.put(x + 1, y, 'g')
    p.outline()
    for y in range(40):
        for x in range(40):
            if p.get(x, y) == 'b' and not opening(x, y):
                nearby = any(0 <= x + dx < 40 and 0 <= y + dy < 40 and opening(x + dx, y + dy)
                             for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                if nearby and y <= 36:
                    p.put(x, y, '#')
    return p


def pit():
    """A bottomless hole in the cave's floor."""
    p = Picture(60, 60)
    cx, cy = 29, 35
    p.ellipse(cx, cy, 25, 14, 'b')                          # the ground around it
    p.ellipse(cx, cy + 1, 20, 10, '#')                      # the hole
    p.ellipse(cx, cy + 1, 20, 10, 'd',                      # its far wall, fading into the deep
              where=lambda x, y: ((x - cx) / 20) ** 2 + ((y - cy - 5) / 8) ** 2 > 1.0)
    for x, y, r in ((8, 32, 2.5), (47, 29, 2.2), (40, 46, 2.0), (14, 43, 1.6)):
        p.disc(x, y, r, 'g')                                # stones at its edge
    p.outline()
    return p


def bat():
    """A bat on the wing."""
    p = Picture(60, 60)
    axis = 29
    wing = [(27, 22), (17, 15), (4, 19), (7, 25), (9, 31), (14, 28), (17, 35), (21, 31),
            (24, 38), (27, 33)]
    p.polygon(wing, 'b')
    p.polygon(mirrored(wing, axis), 'b')
    p.ellipse(axis, 30, 5, 9, 'b')                          # body
    p.disc(axis, 20, 5, 'b')                                # head
    for side in (-1, 1):
        p.polygon([(axis + 1.5 * side, 17), (axis + 5 * side, 10), (axis + 5 * side, 18)], 'b')
    p.outline()
    for side in (-1, 1):                                    # eyes
        p.put(axis + 2 * side, 19, 'y')
    p.put(axis - 1, 23, 'w')                                # fangs
    p.put(axis + 1, 23, 'w')
    for x1, y1, x2, y2 in ((26, 22, 17, 17), (26, 28, 11, 26), (26, 33, 18, 33)):
        p.line(x1, y1, x2, y2, '#')                          # the wing's fingers
        p.line(2 * axis - x1, y1, 2 * axis - x2, y2, '#')
    return p


def vorgat():
    """The Vorgat: a horned green head with yellow eyes and fangs."""
    p = Picture(59, 60)
    cx, cy = 29, 34
    for side in (-1, 1):                                    # horns
        p.path([(cx + 11 * side, 20), (cx + 14 * side, 12), (cx + 13 * side, 4)], 'g', 2.3)
    spikes = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 21 if i % 2 else 18
        spikes.append((cx + r * math.cos(a), cy + r * 1.02 * math.sin(a)))
    p.polygon(spikes, 'G')                                  # shaggy head
    p.ellipse(cx, cy, 17, 18, 'G')
    p.outline()
    for side in (-1, 1):
        ex = cx + 7 * side
        p.ellipse(ex, 28, 4.5, 3.2, 'y')                    # eyes
        p.line(ex, 26, ex, 30, '#')                         # slit pupils
        p.line(cx + 2 * side, 23, cx + 12 * side, 21, '#')  # brows
        p.put(cx + 2 * side, 35, '#')                       # nostrils
    p.ellipse(cx, 42, 11, 5.5, 'r')                         # mouth
    p.ellipse(cx, 42, 12, 6.5, '#', where=lambda x, y: p.get(x, y) != 'r')
    for x in (cx - 8, cx - 3, cx + 3, cx + 8):              # fangs
        p.polygon([(x - 1.6, 37), (x + 1.6, 37), (x, 42)], 'w')
    for x in (cx - 5, cx + 5):
        p.polygon([(x - 1.6, 47.5), (x + 1.6, 47.5), (x, 43)], 'w')
    return p


PICTURES = {'move': move, 'shoot': shoot, 'arrow': arrow, 'refil': refil,
            'exit': exit_picture, 'pit': pit, 'bat': bat, 'vorgat': vorgat}

# Where the game draws each picture (its origin, one up and left of its first pixel) and,
# for lamps and mode buttons, the point that the fill starts from.
PLACES = {'refil': (599, 159, None), 'exit': (599, 439, None), 'arrow': (559, 159, None),
          'pit': (59, 419, (70, 430)), 'bat': (119, 419, (130, 430)),
          'shoot': (559, 79, (600, 90)), 'move': (558, -1, (570, 10)),
          'vorgat': (0, 419, (10, 430))}
FRAME = [(0, 0, 639, 0), (0, 479, 639, 479), (0, 0, 0, 479), (639, 0, 639, 479),
         (0, 419, 639, 419), (559, 0, 559, 419), (59, 479, 59, 419), (119, 479, 119, 419),
         (179, 479, 179, 419), (559, 79, 639, 79), (559, 159, 639, 159), (599, 199, 599, 159),
         (599, 199, 639, 199), (599, 439, 639, 439), (599, 479, 639, 479), (599, 439, 599, 479),
         (639, 439, 639, 479)]
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
FIVE = ['.####...', '.##.....', '.#####..', '.....##.', '.....##.', '##...##.', '.#####..',
        '........']


def flood(screen, x, y, colour):
    seen = set()
    todo = [(x, y)]
    while todo:
        x, y = todo.pop()
        if (x, y) in seen or not (0 <= x < 640 and 0 <= y < 480) or screen[y][x] == 0:
            continue
        seen.add((x, y))
        screen[y][x] = colour
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen


def preview(pictures, folder):
    for lit in (False, True):
        screen = [[0] * 640 for _ in range(480)]
        for y in range(480):
            for x in range(640):
                if x >= 559 or y >= 420:
                    screen[y][x] = 8
        for name, (ox, oy, _) in PLACES.items():
            p = pictures[name]
            for r in range(p.height):
                for c in range(p.width):
                    x, y = ox + 1 + c, oy + 1 + r
                    if 0 <= x < 640 and 0 <= y < 480:
                        screen[y][x] = COLOUR[p.get(c, r)]
        for x1, y1, x2, y2 in FRAME:
            for y in range(min(y1, y2), max(y1, y2) + 1):
                for x in range(min(x1, x2), max(x1, x2) + 1):
                    screen[y][x] = 0
        for r, row in enumerate(FIVE):
            for c, ch in enumerate(row):
                if ch == '#':
                    screen[184 + r][575 + c] = 15
        for name, (_, _, point) in PLACES.items():
            if point:
                area = flood(screen, *point, 4 if lit else 8)
                p = pictures[name]
                if not lit:
                    print(f'{name}: fill covers {len(area)} of {p.width * p.height} '
                          f'({100 * len(area) / (p.width * p.height):.0f} %)')
        path = os.path.join(folder, f'panel-{"lit" if lit else "dark"}.ppm')
        with open(path, 'wb') as out:
            out.write(b'P6 640 480 255\n')
            out.write(bytes(v for row in screen for i in row for v in PALETTE[i]))
        print('wrote', path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = {name: draw() for name, draw in PICTURES.items()}
    for name, p in pictures.items():
        with open(os.path.join(here, 'pictures', name + '.txt'), 'w') as out:
            out.write(p.text())
    if len(sys.argv) == 3 and sys.argv[1] == '--preview':
        os.makedirs(sys.argv[2], exist_ok=True)
        preview(pictures, sys.argv[2])


if __name__ == '__main__':
    main()
