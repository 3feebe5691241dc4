#!/usr/bin/python3
"""Cuts the labels' font down to the glyphs the game can show.

Usage: subset_font.py FONT CONTENT_FOLDER OUTPUT

The glyphs kept are every character of the content's text files (scenes, templates, localisation
tables) and the printable ASCII characters that numbers, names and the debug panel are made of.
Hinting goes too: the game bakes its own atlas and never draws at the sizes hints are for.
Runs with Debian's fonttools (python3-fonttools).
"""
import pathlib
import sys

from fontTools import subset

# Files that hold pictures or sounds, not text.
BINARY_SUFFIXES = {'.png', '.jpg', '.jpeg', '.wav', '.ogg', '.mp3', '.ttf', '.otf', '.bin'}


def content_characters(folder):
    characters = set(chr(code) for code in range(0x20, 0x7F))
    for file in sorted(pathlib.Path(folder).rglob('*')):
        if not file.is_file() or file.suffix.lower() in BINARY_SUFFIXES:
            continue
        try:
            text = file.read_text(encoding='utf-8')
        except UnicodeDecodeError:
            continue
        characters.update(c for c in text if c.isprintable())
    return characters


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    font_file, content_folder, output = argv[1:]
    characters = content_characters(content_folder)
    options = subset.Options()
    options.hinting = False
    options.legacy_kern = True
    options.layout_features = ['kern', 'liga']
    options.notdef_outline = True
    options.name_IDs = [1, 2]
    options.drop_tables += ['FFTM']
    font = subset.load_font(font_file, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    subset.save_font(font, output, options)
    print(f'{output}: {len(characters)} characters kept from {font_file}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
