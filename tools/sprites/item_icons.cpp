/*
 * Draws the item, floor, currency, mark and gift pictures from simple shapes in pixel coordinates,
 * with y up. Later fills cover earlier ones, so the order within a drawing matters: outline, then
 * face, then details. Outfits start from OutfitPlate and use PaintShape for their main parts;
 * floors share FloorTile and differ in pattern and rim. DrawItemIcons calls them all and names the
 * results. Coordinates are written for canvases of 128 or 64 pixels, so another size means
 * changing them too.
 */
#include "item_icons.hpp"

#include <cmath>

namespace sprites {

namespace {

constexpr int kIcon = 128;
const Rgba kInk{0.12f, 0.1f, 0.16f, 1};

Rgba Shade(Rgba colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// A shape with a dark outline and a face lit from the top, the look every icon shares.
void PaintShape(Canvas& canvas, const Shape& shape, Rgba colour) {
    // The ink is the shape grown by 5, and the face then covers its middle, so 5 pixels of outline
    // remain. Shapes need that much room to the canvas edge.
    canvas.Fill(Grow(shape, 5), kInk);
    // The gradient runs over heights 8 to 120 of the canvas, not of the shape, so a low part comes
    // out darker than a high one.
    canvas.Fill(shape, VerticalGradient(8, Shade(colour, 0.78f), 120, colour));
}

// The round plate under an outfit, so outfit icons read as one family.
Canvas OutfitPlate(Rgba tint) {
    Canvas canvas(kIcon, kIcon);
    canvas.Fill(Circle({64, 64}, 60), Rgba{tint.r, tint.g, tint.b, 0.35f});
    return canvas;
}

Canvas DrawClassic() {
    Canvas canvas = OutfitPlate({1, 0.6f, 0.3f, 1});
    // The corners mirror about x = 64: 34 pairs with 94, 10 with 118. Move both of a pair to keep
    // the shirt even.
    Shape shirt = Polygon({{34, 20},
                           {94, 20},
                           {94, 78},
                           {112, 70},
                           {118, 90},
                           {88, 108},
                           {74, 100},
                           {54, 100},
                           {40, 108},
                           {10, 90},
                           {16, 70},
                           {34, 78}});
    PaintShape(canvas, shirt, {1, 0.62f, 0.25f, 1});
    return canvas;
}

Canvas DrawCap() {
    Canvas canvas = OutfitPlate({0.3f, 0.5f, 1, 1});
    // The box covers heights -2 to 42 and cuts the circle to a dome. The brim reaches up to 46, so
    // it overlaps the dome by 4 pixels and the union gets one outline with no line between them.
    Shape crown = Subtract(Circle({60, 52}, 42), RoundBox({60, 20}, 60, 22, 0));
    Shape brim = RoundBox({88, 38}, 32, 8, 8);
    PaintShape(canvas, Union({crown, brim}), {0.3f, 0.55f, 1, 1});
    canvas.Fill(Circle({60, 95}, 6), Rgba{1, 1, 1, 1});
    return canvas;
}

Canvas DrawTopHat() {
    Canvas canvas = OutfitPlate({0.9f, 0.3f, 0.35f, 1});
    Shape hat = Union({RoundBox({64, 30}, 54, 9, 8), RoundBox({64, 70}, 32, 40, 6)});
    // White with a red band, as the hat the dancers wear.
    PaintShape(canvas, hat, {0.95f, 0.95f, 0.97f, 1});
    canvas.Fill(RoundBox({64, 46}, 32, 8, 2), Rgba{0.9f, 0.2f, 0.25f, 1});
    return canvas;
}

Canvas DrawHeadphones() {
    Canvas canvas = OutfitPlate({0.9f, 0.2f, 0.25f, 1});
    // Leaves the ring's arc above y = 60. The cups reach up to 72 and are painted later, so they
    // hide the cut ends.
    Shape band = Subtract(Ring({64, 58}, 42, 10), RoundBox({64, 30}, 60, 30, 0));
    Shape cups = Union({RoundBox({24, 50}, 14, 22, 10), RoundBox({104, 50}, 14, 22, 10)});
    // A dark band and red cups, as the dancers wear them.
    PaintShape(canvas, band, {0.3f, 0.28f, 0.36f, 1});
    PaintShape(canvas, cups, {0.9f, 0.2f, 0.25f, 1});
    return canvas;
}

Canvas DrawShades() {
    Canvas canvas = OutfitPlate({0.75f, 0.4f, 1, 1});
    // The two lens frames meet at x = 64 and the bridge covers the join. The pink fill is 7 pixels
    // smaller on all sides, which leaves a rim.
    Shape frame = Union({RoundBox({38, 64}, 26, 18, 10), RoundBox({90, 64}, 26, 18, 10),
                         RoundBox({64, 72}, 12, 4, 2)});
    PaintShape(canvas, frame, {0.7f, 0.35f, 0.95f, 1});
    // Pink lenses, as the glasses the dancers wear.
    canvas.Fill(Union({RoundBox({38, 64}, 19, 11, 7), RoundBox({90, 64}, 19, 11, 7)}),
                Rgba{1, 0.45f, 0.75f, 1});
    canvas.Fill(Circle({30, 69}, 4), Rgba{1, 1, 1, 0.8f});
    canvas.Fill(Circle({82, 69}, 4), Rgba{1, 1, 1, 0.8f});
    return canvas;
}

Canvas DrawCrown() {
    Canvas canvas = OutfitPlate({1, 0.85f, 0.3f, 1});
    Shape crown =
        Polygon({{18, 28}, {110, 28}, {116, 96}, {88, 64}, {64, 104}, {40, 64}, {12, 96}});
    PaintShape(canvas, crown, {1, 0.8f, 0.2f, 1});
    canvas.Fill(Circle({64, 46}, 8), Rgba{0.9f, 0.15f, 0.3f, 1});
    return canvas;
}

Canvas DrawHalo() {
    Canvas canvas = OutfitPlate({1, 1, 0.6f, 1});
    // The glow reaches from 28 to 52 pixels out and the outlined ring painted over it from 30 to
    // 50, so 2 pixels of glow show on either side.
    canvas.Fill(Ring({64, 64}, 40, 24), Rgba{1, 1, 0.7f, 0.35f});
    PaintShape(canvas, Ring({64, 64}, 40, 10), {1, 0.95f, 0.45f, 1});
    return canvas;
}

// A floor style shows as a tilted tile of its pattern.
Canvas FloorTile(const Paint& pattern, Rgba rim) {
    Canvas canvas(kIcon, kIcon);
    Shape tile = RoundBox({64, 64}, 54, 54, 10);
    canvas.Fill(Grow(tile, 5), kInk);
    canvas.Fill(tile, pattern);
    // The tile less itself shrunk by 6 is a frame 6 pixels wide, drawn last over the pattern's
    // edge.
    canvas.Fill(Subtract(tile, Grow(tile, -6)), rim);
    return canvas;
}

Canvas DrawPlain() {
    return FloorTile([](Point) { return Rgba{0.82f, 0.84f, 0.9f, 1}; }, Grey(0.65f));
}

Canvas DrawWood() {
    return FloorTile(
        [](Point p) {
            // Planks are 22 pixels high: y = 50 gives 2, an even plank in the lighter colour.
            const int plank = static_cast<int>(p.y / 22);
            const float grain = (static_cast<int>(p.x) + plank * 17 % 23) < 2 ? 0.8f : 1.0f;
            return Shade(plank % 2 == 0 ? Rgba{0.72f, 0.48f, 0.26f, 1} : Rgba{0.62f, 0.4f, 0.2f, 1},
                         grain);
        },
        Rgba{0.42f, 0.26f, 0.12f, 1});
}

Canvas DrawChecker() {
    return FloorTile(
        [](Point p) {
            // Squares are 27 pixels wide, counted from the canvas corner: (30, 60) gives 1 + 2 =
            // 3, odd, so light.
            const bool dark = (static_cast<int>(p.x / 27) + static_cast<int>(p.y / 27)) % 2 == 0;
            return dark ? Grey(0.15f) : Grey(0.95f);
        },
        Rgba{0.85f, 0.2f, 0.25f, 1});
}

Canvas DrawNeon() {
    return FloorTile(
        [](Point p) {
            const bool line = static_cast<int>(p.x) % 27 < 3 || static_cast<int>(p.y) % 27 < 3;
            return line ? Rgba{0.2f, 1, 0.95f, 1} : Rgba{0.1f, 0.05f, 0.25f, 1};
        },
        Rgba{1, 0.2f, 0.85f, 1});
}

Canvas DrawMarble() {
    return FloorTile(
        [](Point p) {
            // A vein shows where the outer sine is near zero, about every 39 pixels across (pi /
            // 0.08) and about 2 pixels wide; the inner sine bends it with height.
            const float vein = std::fabs(std::sin(p.x * 0.08f + std::sin(p.y * 0.05f) * 2.5f));
            return vein < 0.08f ? Grey(0.55f) : Rgba{0.95f, 0.94f, 0.92f, 1};
        },
        Rgba{0.8f, 0.7f, 0.45f, 1});
}

Canvas DrawDisco() {
    static const Rgba kColours[] = {
        {1, 0.3f, 0.4f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}, {0.3f, 0.6f, 1, 1}};
    return FloorTile(
        [](Point p) {
            // A step right adds 3 and a step up adds 1, neither a multiple of 4, so squares that
            // share a side differ in colour.
            const int index = (static_cast<int>(p.x / 27) * 3 + static_cast<int>(p.y / 27)) % 4;
            return kColours[index];
        },
        Grey(0.95f));
}

Canvas DrawCoin() {
    Canvas canvas(64, 64);
    canvas.Fill(Circle({32, 32}, 30), Rgba{0.7f, 0.45f, 0.05f, 1});
    canvas.Fill(Circle({32, 32}, 25),
                VerticalGradient(6, Rgba{1, 0.7f, 0.1f, 1}, 58, Rgba{1, 0.9f, 0.4f, 1}));
    canvas.Fill(Ring({32, 32}, 17, 3), Rgba{0.8f, 0.55f, 0.1f, 1});
    return canvas;
}

Canvas DrawVideo() {
    Canvas canvas(64, 64);
    canvas.Fill(RoundBox({32, 32}, 30, 22, 8), Rgba{0.85f, 0.15f, 0.25f, 1});
    canvas.Fill(Triangle({24, 18}, {24, 46}, {46, 32}), Grey(1.0f));
    return canvas;
}

Canvas DrawGem() {
    Canvas canvas(64, 64);
    Shape gem = Polygon({{32, 4}, {60, 38}, {48, 54}, {16, 54}, {4, 38}});
    canvas.Fill(Grow(gem, 2), Rgba{0.05f, 0.3f, 0.45f, 1});
    canvas.Fill(gem, VerticalGradient(4, Rgba{0.1f, 0.6f, 0.9f, 1}, 54, Rgba{0.6f, 0.95f, 1, 1}));
    canvas.Fill(Triangle({16, 54}, {48, 54}, {32, 38}), Rgba{1, 1, 1, 0.35f});
    return canvas;
}

Canvas DrawLock() {
    Canvas canvas(64, 64);
    // The box cuts the ring at y = 38, where the body's top edge lies. The body is painted later
    // and hides the 2 pixels of ink that grow below the cut.
    canvas.Fill(Grow(Subtract(Ring({32, 40}, 14, 5), RoundBox({32, 24}, 20, 14, 0)), 2), kInk);
    canvas.Fill(Subtract(Ring({32, 40}, 14, 5), RoundBox({32, 24}, 20, 14, 0)), Grey(0.8f));
    canvas.Fill(RoundBox({32, 22}, 21, 16, 4), kInk);
    canvas.Fill(RoundBox({32, 22}, 18, 13, 3), Rgba{0.95f, 0.75f, 0.2f, 1});
    canvas.Fill(Circle({32, 24}, 4), kInk);
    return canvas;
}

Canvas DrawCheck() {
    Canvas canvas(64, 64);
    canvas.Fill(Circle({32, 32}, 30), Rgba{0.15f, 0.65f, 0.3f, 1});
    // The short bar leans left and the long one right, as a negative angle turns clockwise, and
    // their lower ends overlap to make the tick.
    Shape tick = Union({Rotate(RoundBox({24, 30}, 5, 13, 4), {24, 30}, 45),
                        Rotate(RoundBox({38, 34}, 5, 20, 4), {38, 34}, -35)});
    canvas.Fill(tick, Grey(1.0f));
    return canvas;
}

Canvas DrawNewBadge() {
    Canvas canvas(64, 64);
    canvas.Fill(Star({32, 32}, 31, 0.7f), Rgba{1, 0.25f, 0.35f, 1});
    canvas.Fill(Union({RoundBox({32, 38}, 4, 13, 3), Circle({32, 16}, 4)}), Grey(1.0f));
    return canvas;
}

Canvas DrawGift() {
    Canvas canvas(kIcon, kIcon);
    PaintShape(canvas, RoundBox({64, 50}, 48, 38, 6), {0.95f, 0.3f, 0.45f, 1});
    canvas.Fill(RoundBox({64, 50}, 9, 38, 0), Rgba{1, 0.85f, 0.3f, 1});
    // The two loops mirror about x = 64, in place and in angle.
    canvas.Fill(Union({Rotate(RoundBox({48, 100}, 18, 9, 9), {48, 100}, 30),
                       Rotate(RoundBox({80, 100}, 18, 9, 9), {80, 100}, -30)}),
                Rgba{1, 0.85f, 0.3f, 1});
    return canvas;
}

}  // namespace

// PackAtlas sorts by height and name, so the order here does not change the packing as long as the
// names differ.
std::vector<SpriteArt> DrawItemIcons() {
    std::vector<SpriteArt> art;
    art.push_back({"item_classic", DrawClassic()});
    art.push_back({"item_cap", DrawCap()});
    art.push_back({"item_top_hat", DrawTopHat()});
    art.push_back({"item_headphones", DrawHeadphones()});
    art.push_back({"item_shades", DrawShades()});
    art.push_back({"item_crown", DrawCrown()});
    art.push_back({"item_halo", DrawHalo()});
    art.push_back({"floor_plain", DrawPlain()});
    art.push_back({"floor_wood", DrawWood()});
    art.push_back({"floor_checker", DrawChecker()});
    art.push_back({"floor_neon", DrawNeon()});
    art.push_back({"floor_marble", DrawMarble()});
    art.push_back({"floor_disco", DrawDisco()});
    art.push_back({"currency_coin", DrawCoin()});
    art.push_back({"currency_video", DrawVideo()});
    art.push_back({"currency_gem", DrawGem()});
    art.push_back({"mark_lock", DrawLock()});
    art.push_back({"mark_check", DrawCheck()});
    art.push_back({"mark_new", DrawNewBadge()});
    art.push_back({"gift_box", DrawGift()});
    return art;
}

}  // namespace sprites
