#pragma once

#include <vector>

#include "sprite_set.hpp"

namespace sprites {

// The shop's item icons, price currencies and item marks, drawn in their own colours so that a
// player tells them apart at a glance.
std::vector<SpriteArt> DrawItemIcons();

}  // namespace sprites
