#include "sprite_set.hpp"

#include "item_icons.hpp"

namespace sprites {

namespace {

const Rgba kOutline = Grey(0.45f);

// A star with a darker rim and a face lighter at the top, as on the finish panel.
Canvas DrawStar() {
    Canvas canvas(128, 128);
    Point centre{64, 60};
    canvas.Fill(Star(centre, 62, 0.48f), kOutline);
    canvas.Fill(Grow(Star(centre, 62, 0.48f), -7),
                VerticalGradient(10, Grey(0.78f), 118, Grey(1.0f)));
    return canvas;
}

// A ribbon: a wide face over two notched tails.
Canvas DrawBanner() {
    Canvas canvas(640, 140);
    Shape leftTail = Polygon({{4, 8}, {120, 8}, {120, 92}, {4, 92}, {40, 50}});
    Shape rightTail = Polygon({{636, 8}, {520, 8}, {520, 92}, {636, 92}, {600, 50}});
    canvas.Fill(Union({leftTail, rightTail}), Grey(0.62f));
    // The folds where the tails tuck under the face.
    canvas.Fill(
        Union({Triangle({80, 22}, {120, 22}, {120, 8}), Triangle({560, 22}, {520, 22}, {520, 8})}),
        Grey(0.4f));
    Shape face = RoundBox({320, 78}, 250, 56, 14);
    canvas.Fill(Grow(face, 4), kOutline);
    canvas.Fill(face, VerticalGradient(22, Grey(0.8f), 134, Grey(1.0f)));
    return canvas;
}

// A rounded button with a darker lip along its bottom edge and a soft shine on top.
Canvas DrawButton(int width, int height) {
    Canvas canvas(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float radius = h * 0.3f;
    constexpr float kLip = 8;
    canvas.Fill(RoundBox({w / 2, h / 2}, w / 2 - 1, h / 2 - 1, radius), Grey(0.5f));
    Shape face = RoundBox({w / 2, h / 2 + kLip / 2}, w / 2 - 4, h / 2 - 4 - kLip / 2, radius - 3);
    canvas.Fill(face, VerticalGradient(kLip, Grey(0.8f), h, Grey(1.0f)));
    canvas.Fill(RoundBox({w / 2, h - 18}, w / 2 - 18, 7, 7), Rgba{1, 1, 1, 0.35f});
    return canvas;
}

// A card with a light border, for the panels the finish screen shows.
Canvas DrawPanel() {
    Canvas canvas(620, 900);
    canvas.Fill(RoundBox({310, 450}, 309, 449, 44), Grey(1.0f));
    canvas.Fill(RoundBox({310, 450}, 299, 439, 36),
                VerticalGradient(0, Grey(0.72f), 900, Grey(0.86f)));
    return canvas;
}

// A pointing hand, leaning a little, with its fingertip near the top; outlined so that it reads
// on any floor.
Canvas DrawHand() {
    Canvas canvas(128, 128);
    Shape hand = Union({
        RoundBox({50, 88}, 11, 32, 11),  // the pointing finger
        RoundBox({70, 40}, 30, 28, 18),  // the palm
        Circle({70, 66}, 10),            // the knuckles of the folded fingers
        Circle({86, 62}, 9), Circle({98, 52}, 8),
        Rotate(RoundBox({30, 46}, 9, 20, 9), {30, 46}, 35),  // the thumb
    });
    hand = Rotate(hand, {64, 64}, -12);
    canvas.Fill(Grow(hand, 5), Grey(0.12f));
    canvas.Fill(hand, VerticalGradient(8, Grey(0.85f), 124, Grey(1.0f)));
    return canvas;
}

// A ring that marks where the hand presses.
Canvas DrawRing() {
    Canvas canvas(128, 128);
    canvas.Fill(Circle({64, 64}, 34), Rgba{1, 1, 1, 0.35f});
    canvas.Fill(Ring({64, 64}, 52, 10), Grey(1.0f));
    return canvas;
}

// A plain band round a clear middle, for dials cut into arcs by radial fills.
Canvas DrawArc() {
    Canvas canvas(256, 256);
    canvas.Fill(Ring({128, 128}, 100, 32), Grey(1.0f));
    return canvas;
}

}  // namespace

// The floor seen from above: a night-purple square with a 3x3 grid of tiles, two of them lit in
// the same warm colour as a pair about to merge. Everything that matters sits in the middle 60 %,
// so the icon survives the round and squircle masks phones cut it with.
Canvas DrawAppIcon(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.Fill(RoundBox({s / 2, s / 2}, s / 2, s / 2, 0),
                VerticalGradient(0, Rgba{0.14f, 0.10f, 0.23f}, s, Rgba{0.30f, 0.19f, 0.47f}));
    const float cell = s * 0.2f;
    const float half = cell * 0.42f;
    const Rgba tile{0.42f, 0.31f, 0.62f};
    const Rgba lit{1.0f, 0.70f, 0.26f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Point centre{s / 2 + (static_cast<float>(column) - 1) * cell,
                               s / 2 + (static_cast<float>(row) - 1) * cell};
            const bool pair = (row == 2 && column == 0) || (row == 0 && column == 2);
            canvas.Fill(RoundBox(centre, half, half, half * 0.3f), pair ? lit : tile);
        }
    }
    canvas.Fill(Star({s / 2, s / 2}, cell * 0.5f, 0.48f), Rgba{1.0f, 0.88f, 0.35f});
    return canvas;
}

std::vector<SpriteArt> DrawAppIcons() {
    std::vector<SpriteArt> icons;
    icons.push_back({"icon-192", DrawAppIcon(192)});
    icons.push_back({"icon-512", DrawAppIcon(512)});
    icons.push_back({"favicon", DrawAppIcon(32)});
    return icons;
}

std::vector<SpriteArt> DrawAll() {
    std::vector<SpriteArt> art;
    art.push_back({"star", DrawStar()});
    art.push_back({"banner", DrawBanner()});
    art.push_back({"button_wide", DrawButton(340, 110)});
    art.push_back({"button_small", DrawButton(200, 80)});
    art.push_back({"panel", DrawPanel()});
    art.push_back({"hand", DrawHand()});
    art.push_back({"ring", DrawRing()});
    art.push_back({"arc", DrawArc()});
    for (SpriteArt& icon : DrawItemIcons()) {
        art.push_back(std::move(icon));
    }
    return art;
}

}  // namespace sprites
