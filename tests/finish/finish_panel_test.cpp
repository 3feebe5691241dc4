/*
 * Drives the finish panel through the observer hub, as a level would, and checks what is visible,
 * when, and which routines still run. Load builds a scene with the hub and the panel, runs one
 * frame and raises the start event; a test then calls a win or a loss and reads the stars through
 * Lit. Timing is measured in game time, so the bounds are worked out in frames of a sixtieth of a
 * second. The last test reaches the button methods through the type registry instead of calling
 * them directly.
 */
#include <gtest/gtest.h>

#include "core/animator_hashes.hpp"
#include "core/observer.hpp"
#include "core/register.hpp"
#include "engine/reflection/reflection.hpp"
#include "finish/finish_panel.hpp"
#include "finish/register.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Observer;
using Templates::UI::FinishPanel;
using Templates::UI::FinishStar;

// A level scene with the hub and a finish panel of a chosen number of stars, each with its
// animator and its picture.
class FinishPanelTest : public testing_support::TestWorld {
protected:
    // The controller is filled through a mutable pointer and then kept as a pointer to const,
    // because the animators of the stars share this one object. Its single transition goes from
    // Hidden to Popup on the same flag name that Lit checks.
    FinishPanelTest() {
        Templates::RegisterCore(world);
        auto popup = std::make_shared<engine::AnimatorController>();
        popup->states = {{"Hidden", nullptr, 1}, {"Popup", nullptr, 1}};
        popup->parameters = {"FinishStarPopup"};
        popup->transitions = {{"Hidden", "Popup", "FinishStarPopup", true, 0}};
        controller = popup;
    }

    // Builds the level and brings it to the point where a game has started. It can be called again
    // within a test: the panel reference is then looked up afresh, and the hub must be fetched
    // again through Observer::Instance().
    void Load(int starCount) {
        // The star count is captured by value, so the builder does not depend on the argument of
        // Load still being alive when it runs.
        world.AddScene("Level", [this, starCount](engine::Scene&) {
            world.CreateObject("Hub").AddComponent<Observer>();
            engine::GameObject& object = world.CreateObject("FinishPanel");
            auto& built = object.AddComponent<FinishPanel>();
            built.winBanner = &Child(object, "Win");
            built.loseBanner = &Child(object, "Lose");
            for (int i = 0; i < starCount; ++i) {
                engine::GameObject& starObject = Child(object, "Star" + std::to_string(i));
                auto& star = starObject.AddComponent<FinishStar>();
                auto& animator = starObject.AddComponent<engine::Animator>();
                animator.controller = controller;
                star.animator = &animator;
                star.starToActivate = &Child(starObject, "Lit");
                built.stars.push_back(&star);
            }
        });
        world.LoadScene("Level");
        panel = world.FindObjectOfType<FinishPanel>();
        Frames(1);
        Observer::Instance().OnStartGame.Raise();
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.CreateObject(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }

    // Which stars show their lit picture, with the pop-up flag agreeing.
    std::vector<bool> Lit() const {
        // Reading the stars is also a check: for each one the animator flag must equal the active
        // state of its lit picture, so a caller that compares only the returned row still catches
        // a mismatch between the two.
        std::vector<bool> lit;
        for (const engine::Ref<FinishStar>& star : panel->stars) {
            bool shown = star->starToActivate->activeSelf();
            EXPECT_EQ(
                star->animator->GetBool(Templates::Constants::AnimatorHashes::FinishStarPopup()),
                shown);
            lit.push_back(shown);
        }
        return lit;
    }

    // Steps frames until the given number of stars is lit; answers the game seconds it took.
    double SecondsUntilLit(std::size_t count, double from) {
        // The row is checked before a frame is stepped, so stars that are already lit cost no
        // time. The result counts from the given moment, not from this call. After 600 frames, ten
        // seconds at sixty frames a second, it gives up with -1, which fails the callers' lower
        // bounds.
        for (int frame = 0; frame < 600; ++frame) {
            std::vector<bool> lit = Lit();
            if (static_cast<std::size_t>(std::count(lit.begin(), lit.end(), true)) >= count) {
                return world.time().gameTime() - from;
            }
            Frames(1);
        }
        return -1;
    }

    std::shared_ptr<const engine::AnimatorController> controller;
    engine::Ref<FinishPanel> panel;
};

// The panel's handlers stay on the hub, but a destroyed panel is never called through them.
TEST_F(FinishPanelTest, ADestroyedPanelIsForgottenByTheHub) {
    Load(3);
    world.Destroy(panel->gameObject());
    Frames(1);
    Observer::Instance().CallOnWinLevel();
    Frames(1);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Observer::Instance().OnWinLevel.Count(), 1u) << "only the default handler is left";
    EXPECT_EQ(Observer::Instance().OnLoseLevel.Count(), 1u);
}

TEST_F(FinishPanelTest, PanelAndBannersAreHiddenFromTheFirstFrame) {
    Load(3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->winBanner->activeSelf());
    EXPECT_FALSE(panel->loseBanner->activeSelf());
}

TEST_F(FinishPanelTest, WinLightsThreeStarsSixTenthsApartAndTheRoutineEndsAfterTheLastPause) {
    Load(3);
    const double event = world.time().gameTime();
    Observer::Instance().CallOnWinLevel();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->winBanner->activeSelf());
    EXPECT_FALSE(panel->loseBanner->activeSelf());
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false})) << "the first star lights at once";
    const double frame = 1.0 / 60.0;
    // Each wait starts on the frame its star lit, so a star may come up to a frame late per star.
    const double second = SecondsUntilLit(2, event);
    // The small tolerance absorbs rounding in the summed game time. The upper bounds grow by one
    // frame per wait: 0.6 plus one frame for the second star, 1.2 plus two frames for the third.
    EXPECT_GE(second, 0.6 - 1e-9);
    EXPECT_LE(second, 0.6 + frame + 1e-9);
    const double third = SecondsUntilLit(3, event);
    EXPECT_GE(third, 1.2 - 1e-9);
    EXPECT_LE(third, 1.2 + 2 * frame + 1e-9);
    EXPECT_EQ(world.routines().Count(), 1u);
    // Measured from the third star: 0.6 s less two frames is about 0.567 s, still inside its
    // pause. Three more frames bring it to about 0.617 s, one frame past the pause, so the routine
    // must be gone.
    Seconds(0.6 - 2 * frame);
    EXPECT_EQ(world.routines().Count(), 1u) << "the routine waits after the last star too";
    Seconds(3 * frame);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(FinishPanelTest, TwoStarsBothLightOnAWinAndTheRoutineEndsAfterOnePointTwo) {
    Load(2);
    Observer::Instance().CallOnWinLevel();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false}));
    // About 1.167 s after the win the second star is lit, at the latest at 0.617 s, but its pause
    // cannot end before 1.2 s. The next 1/15 s reaches about 1.233 s, which allows one late frame
    // for each of the two waits.
    Seconds(1.2 - 1.0 / 30.0);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true}));
    EXPECT_EQ(world.routines().Count(), 1u);
    Seconds(1.0 / 15.0);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(FinishPanelTest, LossShowsTheLoseBannerAndLightsOneStar) {
    Load(3);
    Observer::Instance().CallOnLoseLevel();
    EXPECT_FALSE(panel->winBanner->activeSelf());
    EXPECT_TRUE(panel->loseBanner->activeSelf());
    // Two seconds is longer than three pauses of 0.6 s, so a second or third star would have had
    // time to light.
    Seconds(2);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
}

TEST_F(FinishPanelTest, StarsOfAnEarlierEndAreAllSwitchedOffBeforeTheNewRowLights) {
    Load(3);
    Observer::Instance().CallOnWinLevel();
    // The third star lights at about 1.233 s at the latest, so the whole row is lit by now.
    Seconds(2);
    ASSERT_EQ(Lit(), (std::vector<bool>{true, true, true}));
    Observer::Instance().OnStartGame.Raise();
    // No frame runs between this call and the reads below, so switching off the old row and
    // lighting the first new star must both happen inside the call.
    Observer::Instance().CallOnLoseLevel();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(panel->loseBanner->activeSelf());
    EXPECT_FALSE(panel->winBanner->activeSelf());
}

TEST_F(FinishPanelTest, NextAndRestartRaiseTheirEventWhileThePanelIsStillShown) {
    struct Case {
        const char* name;
        // Pointers to members pair a hub event with the panel method that should raise it, so one
        // loop body serves both buttons.
        engine::CallbackList<> Observer::*event;
        void (FinishPanel::*press)();
    };
    for (const Case& c : {Case{"next", &Observer::OnLoadNextScene, &FinishPanel::Next},
                          Case{"restart", &Observer::OnRestartScene, &FinishPanel::Restart}}) {
        SCOPED_TRACE(c.name);
        // The level is loaded again for the second button, which gives it a hub and a panel that
        // the first press has not touched.
        Load(3);
        Observer::Instance().CallOnWinLevel();
        // Holds one entry per raise, so comparing it with a single true checks both that the panel
        // was still active and that the event came exactly once.
        std::vector<bool> shownDuringRaise;
        (Observer::Instance().*c.event).Add([&] {
            shownDuringRaise.push_back(panel->gameObject().activeSelf());
        });
        ((*panel).*c.press)();
        EXPECT_EQ(shownDuringRaise, (std::vector<bool>{true}));
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_EQ(world.routines().Count(), 0u) << "hiding the panel stops its star routine";
    }
}

TEST_F(FinishPanelTest, RegisteredTypesOfferTheirFieldsAndTheButtonMethods) {
    engine::TypeRegistry registry;
    Templates::RegisterFinishTypes(registry);
    const engine::TypeInfo* panelType = registry.Find("Templates.UI.FinishPanel");
    const engine::TypeInfo* starType = registry.Find("Templates.UI.FinishStar");
    ASSERT_NE(panelType, nullptr);
    ASSERT_NE(starType, nullptr);
    for (const char* field : {"winBanner", "loseBanner", "stars"}) {
        EXPECT_NE(panelType->FindField(field), nullptr) << field;
    }
    EXPECT_NE(starType->FindField("animator"), nullptr);
    EXPECT_NE(starType->FindField("starToActivate"), nullptr);

    Load(3);
    Observer::Instance().CallOnWinLevel();
    int nexts = 0;
    int restarts = 0;
    Observer::Instance().OnLoadNextScene.Add([&] { ++nexts; });
    Observer::Instance().OnRestartScene.Add([&] { ++restarts; });
    // FromComponent turns the component into the pointer that invoke expects. Next hides the
    // panel, so the Restart that follows is invoked on a hidden panel and must still raise its
    // event.
    panelType->FindMethod("Next")->invoke(panelType->FromComponent(*panel));
    panelType->FindMethod("Restart")->invoke(panelType->FromComponent(*panel));
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(restarts, 1);
}

}  // namespace
