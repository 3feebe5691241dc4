#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "engine/base/rect.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "presentation/bezier_follower.hpp"

namespace scenario {
namespace {

struct Widget {
    std::string name;
    engine::Rect rect;
};

bool Covers(const engine::Rect& rect, const engine::Rect& area) {
    return rect.width >= area.width - 0.5f && rect.height >= area.height - 0.5f;
}

// The part of the screen the interface lays out in: all of it, or what its insets leave.
engine::Rect SafeArea(const engine::Screen& screen) {
    return {static_cast<float>(screen.insets.left), static_cast<float>(screen.insets.bottom),
            static_cast<float>(screen.safeWidth()), static_cast<float>(screen.safeHeight())};
}

// The pictures a player sees on a level's screen before anything opens: the widgets with an
// image that sit directly in a layer covering the interface's whole area.
std::vector<Widget> HudWidgets(engine::World& world, const engine::Rect& area) {
    std::vector<Widget> widgets;
    world.ForEachObjectOfType<engine::Image>([&](engine::Image& image) {
        engine::GameObject& object = image.gameObject();
        engine::RectTransform* rect = engine::RectOf(object);
        engine::RectTransform* parent =
            rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
        if (!object.activeInHierarchy() || !image.enabled() || parent == nullptr ||
            !Covers(parent->ScreenRect(), area)) {
            return;
        }
        engine::Rect screen = rect->ScreenRect();
        if (!Covers(screen, area)) {
            widgets.push_back({object.name(), screen});
        }
    });
    return widgets;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct ScreenSize {
    int width;
    int height;
};

bool Inside(const engine::Rect& r, const engine::Rect& area) {
    constexpr float kSlack = 0.01f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

bool Inside(const engine::Rect& r, const ScreenSize& screen) {
    return Inside(r, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

// Phones upright and on their side, a tall phone both ways, a tablet and a small phone.
constexpr ScreenSize kScreens[] = {{720, 1280},  {1280, 720}, {1080, 2400},
                                   {2400, 1080}, {1024, 768}, {360, 640}};

// The shipped game started at a level, laid out again for each screen as a window that turns is.
class HudLayout : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        options.contentDir = GG_CONTENT_DIR;
        content = std::make_unique<app::GameContent>(world, options,
                                                     std::make_unique<engine::MemoryPrefs>());
        ASSERT_TRUE(content->ok()) << content->error();
        content->Start(scene);
        world.Step(1.0 / 60.0);
    }
    void TearDown() override {
        world.Shutdown();
        content.reset();
    }
    void UseScreen(const ScreenSize& screen) {
        world.Extension<engine::Screen>() = {screen.width, screen.height};
    }
    engine::GameObject* Named(std::string_view name) {
        for (const auto& object : world.activeScene().objects()) {
            if (object->name() == name) {
                return object.get();
            }
        }
        return nullptr;
    }
    // The level's widgets all lie inside the interface's area of the screen, none over another.
    void ExpectWidgetsInsideAndApart() {
        const engine::Rect area = SafeArea(world.Extension<engine::Screen>());
        std::vector<Widget> widgets = HudWidgets(world, area);
        EXPECT_GE(widgets.size(), 5u);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            EXPECT_TRUE(Inside(widgets[i].rect, area)) << widgets[i].name << " leaves the area";
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                EXPECT_FALSE(Overlap(widgets[i].rect, widgets[j].rect))
                    << widgets[i].name << " covers " << widgets[j].name;
            }
        }
    }
    // Runs a check on each of the scenes at every screen shape.
    template <class Check>
    void AtEveryScreen(std::initializer_list<const char*> scenes, Check check) {
        Load("Level_Tutorial");
        for (const std::string scene : scenes) {
            if (world.activeScene().name() != scene) {
                world.LoadScene(scene);
                world.Step(1.0 / 60.0);
            }
            for (const ScreenSize& screen : kScreens) {
                SCOPED_TRACE(Trace(scene, screen));
                UseScreen(screen);
                check();
            }
        }
    }
    static std::string Trace(const std::string& scene, const ScreenSize& screen) {
        return scene + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    }

    engine::World world;
    app::Options options;
    std::unique_ptr<app::GameContent> content;
};

TEST_F(HudLayout, LevelWidgetsStayOnScreenAndApartAtEveryAspectRatio) {
    AtEveryScreen({"Level_Tutorial", "Level_Boss_1"}, [&] { ExpectWidgetsInsideAndApart(); });
}

// The square a sphere of the given radius covers on the screen, in pixels from the bottom left.
engine::Rect ScreenSquare(const engine::Camera& camera, engine::Vec3 centre, float radius) {
    const engine::Vec3 middle = camera.WorldToScreenPoint(centre);
    const engine::Vec3 top = camera.WorldToScreenPoint(centre + engine::Vec3{0, radius, 0});
    const float half = std::abs(top.y - middle.y);
    return {middle.x - half, middle.y - half, 2 * half, 2 * half};
}

// The disco orbs drift for a whole loop of their routes without passing behind a widget, on the
// smallest board and the largest, at every screen shape.
TEST_F(HudLayout, DiscoOrbsDriftClearOfTheInterface) {
    AtEveryScreen({"Level_Tutorial", "Level_Boss_4"}, [&] {
        world.Step(1.0 / 60.0);
        const std::vector<Widget> widgets =
            HudWidgets(world, SafeArea(world.Extension<engine::Screen>()));
        const engine::Camera& camera = *engine::Camera::main();
        int seen = 0;
        for (int frame = 0; frame < 8 * 60; frame += 4) {
            world.ForEachObjectOfType<Templates::UI::BezierFollower>([&](auto& orb) {
                const float radius = orb.transform().lossyScale().y / 2;
                const engine::Rect disc = ScreenSquare(camera, orb.transform().position(), radius);
                ++seen;
                for (const Widget& widget : widgets) {
                    EXPECT_FALSE(Overlap(disc, widget.rect))
                        << orb.gameObject().name() << " passes behind " << widget.name
                        << " at frame " << frame;
                }
            });
            for (int step = 0; step < 4; ++step) {
                world.Step(1.0 / 60.0);
            }
        }
        EXPECT_GT(seen, 0);
    });
}

// A phone with a notch and a home bar, upright and on its side: the level's widgets keep clear
// of both and stay apart from each other.
TEST_F(HudLayout, LevelWidgetsKeepClearOfTheScreenInsets) {
    Load("Level_Tutorial");
    const engine::Screen phones[] = {{1080, 2400, {0, 0, 141, 102}},
                                     {2400, 1080, {141, 141, 0, 63}}};
    for (const engine::Screen& phone : phones) {
        SCOPED_TRACE(Trace("Level_Tutorial", {phone.width, phone.height}));
        world.Extension<engine::Screen>() = phone;
        ExpectWidgetsInsideAndApart();
    }
}

// The cards of the end-of-level panels stay whole and leave the coin counter, which stays in
// front of them while coins fly into it, free.
TEST_F(HudLayout, EndOfLevelCardsStayWholeAndClearOfTheCoinCounter) {
    Load("Level_Tutorial");
    engine::GameObject* counter = Named("Coin Counter");
    ASSERT_NE(counter, nullptr);
    for (const char* panelName : {"Finish Panel", "Reward Body"}) {
        engine::GameObject* panel = Named(panelName);
        ASSERT_NE(panel, nullptr) << panelName;
        engine::Transform* card = panel->transform().Find("Card");
        ASSERT_NE(card, nullptr) << panelName;
        panel->SetActive(true);
        for (const ScreenSize& screen : kScreens) {
            SCOPED_TRACE(Trace(panelName, screen));
            UseScreen(screen);
            const engine::Rect rect = engine::RectOf(card->gameObject())->ScreenRect();
            EXPECT_TRUE(Inside(rect, screen));
            EXPECT_FALSE(Overlap(rect, engine::RectOf(*counter)->ScreenRect()));
        }
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace scenario
