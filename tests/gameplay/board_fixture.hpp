#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/renderer.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/merge_player.hpp"
#include "gameplay/platform.hpp"
#include "support/test_world.hpp"

namespace gameplay_tests {

struct Cell {
    Platform* platform;
    Dancer* dancer;
};

// A board built in code: an orthographic camera looking straight down from (0, 10, 0), a ground
// of 6 by 10 units on the ground layer (the view is wider, so its corners show sky), the event
// hub and the delayed calls. Platforms are 1.8 units wide boxes on the ground layer; dancers
// stand on them with 0.5 by 2 by 0.5 boxes on layer 0.
class Board : public testing_support::TestWorld {
protected:
    static constexpr int kGroundLayer = 3;
    static constexpr engine::Color kTileColor{0.5f, 0.5f, 0.5f, 1};
    // A point of bare ground, away from every platform the tests place.
    static constexpr engine::Vec3 kBareGround{0, 0, 4.6f};
    static constexpr engine::Vec2 kSkyScreenPoint{1, 1};

    Board();

    Dancer& AddDancer(engine::Vec3 at, DanceType type, std::string name = "Dancer");
    Platform& AddPlatform(engine::Vec3 at, std::string name = "Platform");
    Cell AddCell(engine::Vec3 at, DanceType type, const std::string& name = "Cell");
    MergePlayer& AddMergePlayer(const std::vector<Cell>& cells);
    // Runs the first frame (platforms bind their dancers) and starts the level.
    void StartLevel();

    void PressAt(engine::Vec3 point);
    void MoveTo(engine::Vec3 point);
    void PressScreen(engine::Vec2 point);
    void MoveScreen(engine::Vec2 point);
    void Release();
    // Picks the dancer standing at `from` up and drops it at `to`, passing over bare ground so
    // that the platform at `to` is the one remembered.
    void Drag(engine::Vec3 from, engine::Vec3 to);

    static engine::Material& MaterialOf(Dancer& dancer);
    static engine::Material& MaterialOf(Platform& platform);
    static engine::Vec3 Position(const engine::Component& component);
    static engine::Animator& AnimatorOf(Dancer& dancer) { return *dancer._animator; }

    std::shared_ptr<engine::Material> litMaterial;
    std::shared_ptr<engine::Material> tileMaterial;
    std::shared_ptr<engine::AnimatorController> dances;
    Templates::Observer* observer = nullptr;
    Templates::DelayHandler* delays = nullptr;
    std::vector<Dancer*> selected;
    std::vector<Dancer*> dropped;
    int wins = 0;
};

// Positions within a small tolerance, for tweened and ray-cast placements.
::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected,
                                float tolerance = 1e-3f);

}  // namespace gameplay_tests
