/*
 * Lays pictures out in rows on one texture of fixed width and copies them in. PiecesOf lists the
 * pictures plus the white block and the font area, sorted by height; PackAtlas gives them places
 * in that order and only then knows how tall the canvas must be, so drawing is a second pass.
 * Places hold the picture's own rectangle without its gutter, and SpriteFileText writes that
 * rectangle out.
 */
#include "atlas.hpp"

#include <algorithm>
#include <stdexcept>

namespace sprites {

namespace {

// Rounds up to a multiple of kCellAlign: 33 becomes 48, while 32 stays 32.
int AlignUp(int value) {
    return (value + kCellAlign - 1) / kCellAlign * kCellAlign;
}

// The canvas belongs to the art given to PackAtlas, which must outlive the pieces.
struct Piece {
    std::string name;
    const Canvas* canvas;  // null for the white block and the font's clear area
    int width;
    int height;
};

// The picture's pixels at its place, its edge pixels repeated across the gutter.
void Paste(Canvas& atlas, const Canvas& picture, int left, int bottom) {
    for (int y = -kGutter; y < picture.height() + kGutter; ++y) {
        for (int x = -kGutter; x < picture.width() + kGutter; ++x) {
            int fromX = std::clamp(x, 0, picture.width() - 1);
            int fromY = std::clamp(y, 0, picture.height() - 1);
            atlas.at(left + x, bottom + y) = picture.at(fromX, fromY);
        }
    }
}

void PaintWhite(Canvas& atlas, const AtlasPlace& place) {
    for (int y = place.y - kGutter; y < place.y + place.height + kGutter; ++y) {
        for (int x = place.x - kGutter; x < place.x + place.width + kGutter; ++x) {
            atlas.at(x, y) = Rgba{1, 1, 1, 1};
        }
    }
}

std::vector<Piece> PiecesOf(const std::vector<SpriteArt>& art) {
    std::vector<Piece> pieces;
    for (const SpriteArt& picture : art) {
        pieces.push_back(
            {picture.name, &picture.canvas, picture.canvas.width(), picture.canvas.height()});
    }
    pieces.push_back({std::string(kWhiteName), nullptr, 16, 16});
    pieces.push_back({std::string(kFontAreaName), nullptr, kFontAreaWidth, kFontAreaHeight});
    // Tallest first, then by name, so that the packing never depends on the drawing order's ties.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.height != b.height ? a.height > b.height : a.name < b.name;
    });
    return pieces;
}

}  // namespace

Atlas PackAtlas(const std::vector<SpriteArt>& art) {
    std::vector<Piece> pieces = PiecesOf(art);
    Atlas atlas;
    int rowX = 0, rowY = 0, rowHeight = 0;
    for (const Piece& piece : pieces) {
        // A 128-pixel picture needs 128 + 16 = 144, already a multiple of 16; a 100-pixel one
        // needs 116 and takes 128.
        const int cellWidth = AlignUp(piece.width + 2 * kGutter);
        const int cellHeight = AlignUp(piece.height + 2 * kGutter);
        if (cellWidth > kAtlasWidth) {
            throw std::runtime_error(piece.name + " is wider than the atlas");
        }
        if (rowX + cellWidth > kAtlasWidth) {
            rowY += rowHeight;
            rowX = 0;
            rowHeight = 0;
        }
        atlas.places.push_back(
            {piece.name, rowX + kGutter, rowY + kGutter, piece.width, piece.height});
        rowX += cellWidth;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    // rowHeight still holds the last row, which rowY has not counted yet.
    atlas.canvas = Canvas(kAtlasWidth, rowY + rowHeight);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Places were added in the order of the pieces, so the same index fits both. The font area
        // matches neither branch below and stays clear.
        const AtlasPlace& place = atlas.places[i];
        if (pieces[i].canvas != nullptr) {
            Paste(atlas.canvas, *pieces[i].canvas, place.x, place.y);
        } else if (place.name == kWhiteName) {
            PaintWhite(atlas.canvas, place);
        }
    }
    return atlas;
}

std::string SpriteFileText(const AtlasPlace& place) {
    return "{\"texture\": \"sprites/" + std::string(kAtlasFile) + "\", \"rect\": [" +
           std::to_string(place.x) + ", " + std::to_string(place.y) + ", " +
           std::to_string(place.width) + ", " + std::to_string(place.height) +
           "], \"pivot\": [0.5, 0.5], \"pixelsPerUnit\": 100}";
}

}  // namespace sprites
