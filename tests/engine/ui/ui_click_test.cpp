/*
 * Tests how presses and releases of the pointer become button clicks. The fixture builds widgets
 * in a small world, and each button made by MakeButton appends its name to the journal when
 * clicked, so the journal's content and order tell which buttons were reached. Input takes effect
 * only when a frame runs: a test moves or presses the pointer, lets frames pass, and then reads
 * the journal or the state of UiEvents. The cases cover which widget is hit, what blocks it, and
 * what happens when buttons or handlers change in the middle of a click.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/errors.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using engine::Button;
using engine::GameObject;

class Clicks : public testing_support::UiWorld {
protected:
    // A button with an image, as the game's buttons are, counting its clicks under its name.
    Button& MakeButton(const std::string& name, engine::Transform* parent, float x, float y,
                       float width = 100, float height = 100) {
        GameObject& object = Widget(name, parent, x, y, width, height);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<Button>();
        // The name is captured by copy because the parameter may refer to a temporary made from a
        // literal, which is gone before the first click.
        button.onClick.Add([this, name] { journal.push_back(name); });
        return button;
    }
    engine::UiEvents& events() { return world.Extension<engine::UiEvents>(); }
};

// The canvas keeps clear of a bottom bar: the button is clicked where it is drawn, above the
// bar, and a touch on the bar where it would sit without the bar clicks nothing.
TEST_F(Clicks, AButtonClearOfTheScreenInsetsIsClickedWhereItIsDrawn) {
    world.Extension<engine::Screen>() = {720, 1280, {0, 0, 0, 120}};
    Button& button = MakeButton("Corner", nullptr, 50, 50);
    const engine::Vec2 centre = CentreOf(button.gameObject());
    // The inset of 120 lifts the button from 50 to 170. It is 100 high, so its lower edge is at
    // 120 and the touch at (50, 50) falls below it.
    EXPECT_FLOAT_EQ(centre.y, 170);
    Click({50, 50});
    EXPECT_TRUE(journal.empty());
    Click(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Corner"}));
}

TEST_F(Clicks, PressAndReleaseOverTheButtonRaiseItsClickOnce) {
    Button& button = MakeButton("Play", nullptr, 200, 300);
    engine::Vec2 centre = CentreOf(button.gameObject());
    PressAt(centre);
    EXPECT_TRUE(journal.empty()) << "a press alone does not click";
    EXPECT_EQ(events().pressedButton(), &button);
    // The release need not be at the point of the press: (230, 270) is still inside the button,
    // which spans 150 to 250 by 250 to 350.
    ReleaseAt(centre + engine::Vec2{30, -30});
    // Idle frames after the release show that the click is not raised again.
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(events().pressedButton(), nullptr);
}

// A window backend may deliver a quick tap's press and release to one frame.
class TapInOneFrame : public engine::InputSource {
public:
    explicit TapInOneFrame(engine::Vec2 at) : at_(at) {}
    void Poll(double, engine::InputState& state) override {
        // Poll runs again in later frames, and without the flag each of them would add another
        // tap.
        if (!tapped_) {
            state.Press(at_);
            state.Release();
            tapped_ = true;
        }
    }

private:
    engine::Vec2 at_;
    bool tapped_ = false;
};

TEST_F(Clicks, PressAndReleaseWithinOneFrameStillClick) {
    Button& button = MakeButton("Play", nullptr, 200, 300);
    // This source takes over from the fixture's own input, so the press and release helpers have
    // no part in this test.
    world.input().SetSource(std::make_unique<TapInOneFrame>(CentreOf(button.gameObject())));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Play"}));
}

// Three ways to miss: press one button and release on another, press empty space and release on a
// button, press a button and release on empty space. A click needs both ends on the same button.
TEST_F(Clicks, ReleaseAwayFromThePressedButtonRaisesNothing) {
    Button& left = MakeButton("Left", nullptr, 100, 100);
    Button& right = MakeButton("Right", nullptr, 400, 100);
    PressAt(CentreOf(left.gameObject()));
    ReleaseAt(CentreOf(right.gameObject()));
    PressAt({600, 1000});
    ReleaseAt(CentreOf(right.gameObject()));
    PressAt(CentreOf(left.gameObject()));
    ReleaseAt({600, 1000});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Clicks, TopmostOfOverlappingButtonsWins) {
    Button& first = MakeButton("First", nullptr, 200, 200);
    MakeButton("Second", nullptr, 220, 220);
    // The point lies in both squares: First spans 150 to 250 on each axis, Second 170 to 270.
    engine::Vec2 overlap{215, 215};
    Click(overlap);
    // Among siblings the later one is on top. Second won by being made last, and this call puts
    // First after it.
    first.transform().SetAsLastSibling();
    Click(overlap);
    // A button on a canvas of a higher order is drawn over every button of a lower one.
    auto& overlay = MakeCanvas("Overlay", 5);
    MakeButton("Overlay", &overlay.transform(), 210, 210);
    Click(overlap);
    // Below the order of the main canvas the overlay's button is covered again, and First, still
    // the last sibling there, takes the click.
    overlay.sortingOrder = -1;
    Click(overlap);
    EXPECT_EQ(journal, (std::vector<std::string>{"Second", "First", "Overlay", "First"}));
}

// The icon is what the pointer hits, since a child is drawn over its parent. It has no button of
// its own, so the click goes up the hierarchy to the parent's.
TEST_F(Clicks, ChildImageWithoutAButtonPassesItsClickToTheButtonAbove) {
    Button& button = MakeButton("Shop", nullptr, 300, 300, 200, 200);
    GameObject& icon = Widget("Icon", &button.transform(), 100, 100, 50, 50);
    icon.AddComponent<engine::Image>();
    Click(CentreOf(icon));
    EXPECT_EQ(journal, (std::vector<std::string>{"Shop"}));
}

struct BlockCase {
    const char* name;
    // Applied after the widgets are built and before the click, to change either the button or the
    // panel that holds it.
    std::function<void(GameObject& button, GameObject& parent)> block;
    bool clicks;
};

TEST_F(Clicks, WhatKeepsAButtonFromItsClicks) {
    // Two cases are easy to mix up. A disabled CanvasGroup has no say, so its interactable flag
    // does not stop the click. A group with blocksRaycasts off makes the button inside it
    // unreachable instead of opening a way to it.
    const BlockCase cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, true},
        {"inactive parent", [](GameObject&, GameObject& parent) { parent.SetActive(false); },
         false},
        {"inactive button", [](GameObject& button, GameObject&) { button.SetActive(false); },
         false},
        {"disabled button component",
         [](GameObject& button, GameObject&) { button.GetComponent<Button>()->SetEnabled(false); },
         false},
        {"button not interactable",
         [](GameObject& button, GameObject&) {
             button.GetComponent<Button>()->interactable = false;
         },
         false},
        {"parent group not interactable",
         [](GameObject&, GameObject& parent) {
             parent.AddComponent<engine::CanvasGroup>().interactable = false;
         },
         false},
        {"disabled group that is not interactable",
         [](GameObject&, GameObject& parent) {
             auto& group = parent.AddComponent<engine::CanvasGroup>();
             group.interactable = false;
             group.SetEnabled(false);
         },
         true},
        {"group letting raycasts through",
         [](GameObject&, GameObject& parent) {
             parent.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         },
         false},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& parent = Widget("Panel", nullptr, 360, 640, 720, 1280);
        Button& button = MakeButton("Button", &parent.transform(), 360, 640);
        // The point is taken before the change, so every case clicks the place where the untouched
        // button stood.
        engine::Vec2 centre = CentreOf(button.gameObject());
        c.block(button.gameObject(), parent);
        Click(centre);
        EXPECT_EQ(journal.size(), c.clicks ? 1u : 0u);
        // The button goes with its panel. Left in place, the working button of the first case
        // would lie under the next panel and take the click meant to find nothing.
        world.Destroy(parent);
        Frames(1);
    }
}

TEST_F(Clicks, PanelImageAboveTheButtonBlocksUnlessItIsNoRaycastTarget) {
    Button& button = MakeButton("Behind", nullptr, 300, 300);
    GameObject& panel = Widget("Panel", nullptr, 360, 640, 720, 1280);
    auto& image = panel.AddComponent<engine::Image>();
    engine::Vec2 centre = CentreOf(button.gameObject());
    // The panel is the later sibling and covers the whole screen, so its image swallows this click
    // even though it has no button.
    Click(centre);
    EXPECT_TRUE(events().IsPointOverUi(centre));
    image.raycastTarget = false;
    Click(centre);
    panel.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    // Turned on again so that the third click gets through by the group's setting alone. Of three
    // clicks the journal holds two.
    image.raycastTarget = true;
    Click(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Behind", "Behind"}));
}

TEST_F(Clicks, ClickPointIsTheCentreOfAButtonThatAPressWouldReach) {
    Button& button = MakeButton("Claim", nullptr, 300, 300);
    EXPECT_EQ(events().ClickPoint(button), (engine::Vec2{300, 300}));
    GameObject& cover = Widget("Cover", nullptr, 300, 300, 10, 10);
    cover.AddComponent<engine::Image>();
    // The cover spans only 295 to 305, yet it hides the centre, and ClickPoint offers no other
    // point of the button that is still free.
    EXPECT_EQ(events().ClickPoint(button), std::nullopt);
    // With the cover gone, the interactable flag is the sole reason left for having no click
    // point.
    cover.SetActive(false);
    button.interactable = false;
    EXPECT_EQ(events().ClickPoint(button), std::nullopt);
}

TEST_F(Clicks, ButtonTurnedOffBetweenPressAndReleaseGetsNoClick) {
    Button& button = MakeButton("Next", nullptr, 300, 300);
    engine::Vec2 centre = CentreOf(button.gameObject());
    PressAt(centre);
    button.interactable = false;
    ReleaseAt(centre);
    // The second press has to find a working button, or the part about destroying it would prove
    // nothing.
    button.interactable = true;
    PressAt(centre);
    // The button is destroyed while it is the pressed one, so the release must cope with a target
    // that no longer exists.
    world.Destroy(button.gameObject());
    ReleaseAt(centre);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Clicks, PointerOverUiFollowsTheRaycastTargets) {
    MakeButton("Corner", nullptr, 50, 50);
    input->Move({50, 50});
    // The pointer's new position reaches the events only when a frame runs.
    Frames(1);
    EXPECT_TRUE(events().IsPointerOverUi());
    input->Move({500, 900});
    Frames(1);
    EXPECT_FALSE(events().IsPointerOverUi());
}

TEST_F(Clicks, ErrorInAClickHandlerIsLoggedAndLaterClicksStillWork) {
    Button& button = MakeButton("Broken", nullptr, 300, 300);
    button.onClick.Add([]() { throw engine::InvalidOperationError("click failed"); });
    Click(CentreOf(button.gameObject()));
    Click(CentreOf(button.gameObject()));
    // Both lists have two entries: a throwing handler neither keeps the button's other handler
    // from recording the click nor stops the second click from being dispatched.
    EXPECT_EQ(journal, (std::vector<std::string>{"Broken", "Broken"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"click failed", "click failed"}));
}

TEST_F(Clicks, ServiceHookedInByAClickHandlerRunsFromTheNextFrame) {
    Button& button = MakeButton("Open", nullptr, 300, 300);
    int hookRuns = 0;
    int laterHookRuns = 0;
    world.AddFrameHook(engine::FramePhase::BeforeUpdate, [&] { ++laterHookRuns; });
    // Enough hooks to make the list grow while the click dispatch hook is running.
    button.onClick.Add([&] {
        for (int i = 0; i < 64; ++i) {
            world.AddFrameHook(engine::FramePhase::BeforeUpdate, [&] { ++hookRuns; });
        }
    });
    Click(CentreOf(button.gameObject()));
    // The hooks were added during the frame of the release, in the very phase that was running,
    // and must wait for the next frame.
    EXPECT_EQ(hookRuns, 0);
    Frames(1);
    EXPECT_EQ(hookRuns, 64);
    // Three frames have run: the press and the release of Click, and the one after.
    EXPECT_EQ(laterHookRuns, 3) << "the hook after the dispatch ran in every frame";
}

}  // namespace
