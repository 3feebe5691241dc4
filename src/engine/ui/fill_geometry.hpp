#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/ui/image.hpp"

namespace engine {

// The triangles, three points each in 0..1 across the image's rectangle, that cover what a filled
// image shows at its fill amount; a simple image is the whole square. Appends to out.
//
// Radial fills sweep about their origin: Radial90 about a corner (0 bottom left, 1 top left,
// 2 top right, 3 bottom right), Radial180 about an edge's middle (0 bottom, 1 left, 2 top,
// 3 right), Radial360 about the centre, starting towards an edge (0 bottom, 1 right, 2 top,
// 3 left). Clockwise fills turn clockwise on the screen.
void AppendImageTriangles(const Image& image, std::vector<Vec2>& out);

void AppendFillTriangles(FillMethod method, int origin, bool clockwise, float amount,
                         std::vector<Vec2>& out);

}  // namespace engine
