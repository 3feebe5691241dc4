/*
 * Plays shipped levels through the input layer and checks that a dancer dropped on its twin
 * merges, that a finished level shows its win banner and that an open shop keeps drags off the
 * board. Hand installs a scripted source and steps the world between its moves, while QuickDrags
 * fills a page or window source with a whole drag before a frame runs. Body points come from the
 * live dancers, so they can be asked for only after Play has loaded a level.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/screen_point.hpp"
#include "engine/ui/button.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "platform/desktop/sdl_input.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/web/browser_input.hpp"
#include "scenario_content.hpp"

namespace scenario {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shipped levels played by a hand: presses and releases at the screen points the program's
// inspector reports, which are the middles of the dancers' bodies.
class Hand : public ShippedGame {
protected:
    void Play(const std::string& scene) {
        ShippedGame::Play(scene);
        auto source = std::make_unique<engine::ScriptedInput>();
        // The plain pointer is taken before ownership moves to the world's input. It serves only
        // while that source is installed, and each Play replaces it.
        script = source.get();
        world.input().SetSource(std::move(source));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(kFrame);
        }
    }
    engine::Vec2 BodyOf(const Dancer& dancer) {
        std::optional<engine::Vec2> point = app::ScreenPoint(dancer.gameObject());
        EXPECT_TRUE(point.has_value());
        return point.value_or(engine::Vec2{});
    }
    // A drag as a finger makes it: a press, a few frames of sliding, a release.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 6) {
        script->Press(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // The casts keep the division from rounding down to 0. With six frames the points lie
            // at 1/6, 2/6 and so on up to 6/6, so the last move lands on the target before the
            // release.
            script->Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
        script->Release();
        Frames(1);
    }
    // The dancers of each type, in the order the level lists its platforms.
    std::map<DanceType, std::vector<Platform*>> PlatformsByType() {
        std::map<DanceType, std::vector<Platform*>> byType;
        for (Platform* platform : world.FindObjectsOfType<Platform>()) {
            // Reads the dancer standing on each platform now, so it is meant for a board that
            // still has them all. Tests take neighbours in a list as twins.
            byType[platform->Dancer()->DanceType()].push_back(platform);
        }
        return byType;
    }
    int Merged() {
        int merged = 0;
        for (Platform* platform : world.FindObjectsOfType<Platform>()) {
            merged += platform->IsChangedComplite() ? 1 : 0;
        }
        return merged;
    }
    bool Won() {
        for (const auto& object : world.activeScene().objects()) {
            // The banner counts only when its parents are active too, since it may sit in the
            // scene hidden.
            if (object->name() == "Win Banner" && object->activeInHierarchy()) {
                return true;
            }
        }
        return false;
    }
    engine::Button* Named(std::string_view name) {
        for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
            if (button->gameObject().name() == name) {
                return button;
            }
        }
        return nullptr;
    }

    engine::ScriptedInput* script = nullptr;
};

TEST_F(Hand, EveryShippedLevelIsWonByDroppingEachDancerOnItsTwinsBody) {
    for (const std::string& scene : LevelScenes()) {
        SCOPED_TRACE(scene);
        Play(scene);
        for (auto& [type, platforms] : PlatformsByType()) {
            // Pairs 0 with 1, then 2 with 3; the bound i + 1 keeps a lone last platform from
            // reading past the end. The map is built once before the first drag, so merges do not
            // shift the pairs.
            for (std::size_t i = 0; i + 1 < platforms.size(); i += 2) {
                Drag(BodyOf(*platforms[i]->Dancer()), BodyOf(*platforms[i + 1]->Dancer()));
                // It is the platform dropped on that reports the merge, and it must do so by the
                // end of the release frame.
                ASSERT_TRUE(platforms[i + 1]->IsChangedComplite()) << EnumName(type) << " " << i;
                Frames(35);
            }
        }
        Frames(90);
        EXPECT_TRUE(Won());
    }
}

// While the shop is open, a drag over the board beneath it changes nothing there.
TEST_F(Hand, DragsWhileTheShopIsOpenLeaveTheBoardAlone) {
    Play("Level_2");
    // The list is copied because the map it comes from is a temporary that is gone after this
    // statement.
    const auto pairs = PlatformsByType().begin()->second;
    Dancer& mover = *pairs[0]->Dancer();
    const engine::Vec3 start = mover.transform().position();
    const std::optional<engine::Vec2> shop = app::TapPoint(world, Named("Shop Button"));
    ASSERT_TRUE(shop.has_value());
    script->Press(*shop);
    Frames(1);
    script->Release();
    Frames(2);
    // The button gives no tap point once it can't be reached, which serves here as the sign that
    // the shop opened. Otherwise the drags below would prove nothing.
    ASSERT_FALSE(app::TapPoint(world, Named("Shop Button")).has_value()) << "the shop is open";
    Drag(BodyOf(mover), BodyOf(*pairs[1]->Dancer()));
    // The same drag again with a single move, which jumps straight to the twin in one frame.
    Drag(BodyOf(mover), BodyOf(*pairs[1]->Dancer()), 1);
    Frames(60);
    EXPECT_EQ(Merged(), 0);
    // The distance must be exactly zero a second later: the dancer may not have been nudged at
    // all.
    EXPECT_EQ(engine::Vec3::Distance(mover.transform().position(), start), 0.0f);
}

// Quick drags through the window's and the page's own input: however few moves the platform
// reports, and all of them within one frame, a drop on the twin merges.
struct QuickDrag {
    const char* source;
    int moves;
};

class QuickDrags : public Hand, public ::testing::WithParamInterface<QuickDrag> {
protected:
    // Queues the whole drag before a frame runs, as a fast finger does between two frames.
    void QueueDrag(engine::Vec2 from, engine::Vec2 to, int moves) {
        // A std::string makes the comparison below compare text; two const char pointers would
        // compare addresses.
        const std::string source = GetParam().source;
        auto point = [&](int i) {
            return from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        };
        if (source == "page") {
            auto page = std::make_unique<platform::BrowserInput>();
            page->Press(from);
            for (int i = 1; i <= moves; ++i) {
                page->Move(point(i));
            }
            page->Release();
            world.input().SetSource(std::move(page));
            return;
        }
        // The window reports mouse positions in window units from the top left.
        auto window = std::make_unique<platform::SdlInput>();
        // Both size pairs are equal, so window units and screen points differ only in the
        // direction of y.
        window->SetSizes(720, 1280, 720, 1280);
        auto mouse = [](Uint32 type, engine::Vec2 at) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = static_cast<Sint32>(at.x);
                // Screen points count y from the bottom and the window from the top, so a y of 300
                // is sent as 980. Motion and button events keep their position in different
                // members of the SDL_Event union, hence the two branches.
                event.motion.y = static_cast<Sint32>(1280 - at.y);
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = static_cast<Sint32>(at.x);
                event.button.y = static_cast<Sint32>(1280 - at.y);
            }
            return event;
        };
        window->Handle(mouse(SDL_MOUSEBUTTONDOWN, from));
        for (int i = 1; i <= moves; ++i) {
            window->Handle(mouse(SDL_MOUSEMOTION, point(i)));
        }
        window->Handle(mouse(SDL_MOUSEBUTTONUP, to));
        world.input().SetSource(std::move(window));
    }
};

TEST_P(QuickDrags, ADropOnTheTwinMergesHoweverQuickTheDrag) {
    Play("Level_2");
    for (auto& [type, platforms] : PlatformsByType()) {
        SCOPED_TRACE(EnumName(type));
        QueueDrag(BodyOf(*platforms[0]->Dancer()), BodyOf(*platforms[1]->Dancer()),
                  GetParam().moves);
        // The queued press, moves and release are first seen by these frames; the merge has to be
        // there after four of them.
        Frames(4);
        EXPECT_TRUE(platforms[1]->IsChangedComplite());
        Frames(35);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowAndPage, QuickDrags,
                         ::testing::Values(QuickDrag{"window", 1}, QuickDrag{"window", 3},
                                           QuickDrag{"window", 5}, QuickDrag{"page", 1},
                                           QuickDrag{"page", 3}, QuickDrag{"page", 5}),
                         [](const auto& test) {
                             // Gives names such as window1 and page5. GoogleTest needs them unique
                             // and made of letters, digits or underscores.
                             return std::string(test.param.source) +
                                    std::to_string(test.param.moves);
                         });

}  // namespace
}  // namespace scenario
