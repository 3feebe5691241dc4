#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "core/constants.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/merge_player.hpp"
#include "gameplay/platform.hpp"
#include "scenario_content.hpp"

namespace scenario {
namespace {

// The parts of a dancer's figure a finger lands on, as heights over its feet in the dancer's own
// units (the figure is 2 units tall with its hat).
struct FigurePoint {
    const char* name;
    float height;
};
constexpr FigurePoint kFigure[] = {
    {"feet", 0.12f}, {"hips", 0.55f}, {"torso", 0.9f}, {"head", 1.5f}};

struct ScreenShape {
    float width;
    float height;
};
constexpr ScreenShape kScreenShapes[] = {{720, 1280}, {360, 640}, {1080, 2400}, {1280, 720}};

class Touch : public ShippedGame {
protected:
    Dancer* PickedAt(const engine::Ray& ray) {
        engine::RaycastHit hit;
        if (!physics().Raycast(ray, hit)) {
            return nullptr;
        }
        return hit.collider->gameObject().GetComponent<Dancer>();
    }
    Platform* GroundAt(const engine::Ray& ray) {
        engine::RaycastHit hit;
        if (!physics().Raycast(ray, hit, MergePlayer::kGroundCastLength,
                               Templates::Constants::Layers::GroundMask)) {
            return nullptr;
        }
        return hit.collider->gameObject().GetComponent<Platform>();
    }
    engine::Physics& physics() { return world.Extension<engine::Physics>(); }
};

// A press on any part of a dancer's figure picks that dancer, and a release there remembers the
// dancer's own platform, in every shipped level and on phones of several shapes: nothing in front
// of it, no other figure and no piece of the interface, covers the part pressed.
TEST_F(Touch, EveryPartOfEveryDancersFigurePicksItAndFindsItsPlatform) {
    for (const std::string& scene : LevelScenes()) {
        Play(scene);
        for (const ScreenShape& size : kScreenShapes) {
            world.Extension<engine::Screen>() = {static_cast<int>(size.width),
                                                 static_cast<int>(size.height)};
            world.Step(1.0 / 60.0);
            const engine::Camera& camera = *engine::Camera::main();
            std::vector<Platform*> platforms = world.FindObjectsOfType<Platform>();
            for (Dancer* dancer : world.FindObjectsOfType<Dancer>()) {
                const engine::Transform& figure = dancer->transform();
                Platform* own = nullptr;
                for (Platform* platform : platforms) {
                    own = platform->Dancer() == dancer ? platform : own;
                }
                for (const FigurePoint& part : kFigure) {
                    SCOPED_TRACE(scene + " " + std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height)) + " " +
                                 figure.gameObject().name() + " " + part.name);
                    const engine::Vec3 point = figure.TransformPoint({0, part.height, 0});
                    const engine::Vec3 screen = camera.WorldToScreenPoint(point);
                    const engine::Vec2 at{screen.x, screen.y};
                    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < size.width && at.y < size.height);
                    EXPECT_FALSE(world.Extension<engine::UiEvents>().IsPointOverUi(at))
                        << "the interface covers it";
                    const engine::Ray ray = camera.ScreenPointToRay(at);
                    EXPECT_EQ(PickedAt(ray), dancer);
                    EXPECT_EQ(GroundAt(ray), own);
                }
            }
        }
    }
}

}  // namespace
}  // namespace scenario
