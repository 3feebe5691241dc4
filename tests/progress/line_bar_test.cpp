/*
 * Checks progress bars driven by direct calls and bars driven by channels that a whole class
 * shares. The tests initialise bars with a minimum, maximum and current value, send updates, and
 * read the value, the fill, the finish reports and the log. Initialisation comes first, since it
 * sets the range and whether the bar counts down. A raise reaches every enabled bar of the class,
 * so the channel tests that loop deactivate their bars before the next pass. The smoothing tests
 * also let physics steps pass before they read the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bar_world.hpp"
#include "progress/go_line_progress_bar.hpp"
#include "progress/scene_line_progress_bar.hpp"
#include "progress/scene_stage_progress_bar.hpp"

namespace {

// Passing the class itself to the base template gives it channels of its own, apart from those of
// BlueBar.
class RedBar : public SceneLineProgressBar<RedBar> {
public:
    ENGINE_TYPE_NAME("Tests.RedBar")
};
class BlueBar : public SceneLineProgressBar<BlueBar> {
public:
    ENGINE_TYPE_NAME("Tests.BlueBar")
};

using LineBars = progress_testing::BarWorld;

// Channel-driven bars name their class in the finish line, where GOLineProgressBar names its
// object.
const char* kRedFinishedAtMax = "Finish was triggered in Tests.RedBar with CurrentProgress() == 1";

TEST_F(LineBars, FinishRulesOfIncreasingAndDecreasingRuns) {
    struct Case {
        const char* name;
        float start;
        std::vector<float> updates;
        bool decrease;
        // Runs in parallel with updates: entry i is the finished state after update i, so both
        // lists need the same length.
        std::vector<bool> finishedAfter;
    };
    // Starting at the maximum makes a run decreasing. The first run finishes at 100 and stays
    // finished when the value drops back to 50, though the fill then shows 0.5; the second
    // finishes at 0, and -10 shows as an empty bar.
    const std::vector<Case> cases = {
        {"increasing", 30, {100, 100, 50}, false, {true, true, true}},
        {"decreasing from full", 100, {50, 0, -10}, true, {false, true, true}},
        {"not yet at the end", 0, {99.5f}, false, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bar = MakeBar<GOLineProgressBar>(c.name);
        int finishes = 0;
        bar.OnProgressFinished.Add([&finishes] { ++finishes; });
        bar.Initialize(0, 100, c.start);
        EXPECT_EQ(bar.Decrease(), c.decrease);
        for (std::size_t i = 0; i < c.updates.size(); ++i) {
            bar.UpdateCurrentProgress(c.updates[i]);
            EXPECT_EQ(bar.Finished(), c.finishedAfter[i]) << "after update " << i;
        }
        EXPECT_EQ(finishes, c.finishedAfter.back() ? 1 : 0) << "the finish is reported once";
        EXPECT_FLOAT_EQ(Fill(bar), std::clamp(c.updates.back() / 100, 0.0f, 1.0f));
    }
}

TEST_F(LineBars, InitialisationAndFinishLogLinesNameTheObject) {
    auto& bar = MakeBar<GOLineProgressBar>("Health");
    bar.Initialize(0, 100, 100);
    EXPECT_EQ(Logged("Initialized on GameObject Health with Values (click for full details)"
                     "\n MinValue = 0, MaxValue = 100, CurrentValue = 100."
                     "\n Is this progress decreasing?=True."
                     "\n Visual behaviour == SameAsActual"
                     "\n Fill direction == Original"),
              1U);
    bar.UpdateCurrentProgress(0);
    EXPECT_EQ(Logged("Finish was triggered on GameObject Health with CurrentProgress() == 0"), 1U);
}

TEST_F(LineBars, StartingFullOnceKeepsTheBarCountingDown) {
    auto& bar = MakeBar<GOLineProgressBar>("Bar");
    bar.Initialize(0, 100, 100);
    // The start at 100 of 100 made the bar count down, and a later start at 20 does not undo that:
    // reaching 100 is no finish, reaching 0 is.
    bar.Initialize(0, 100, 20);
    EXPECT_TRUE(bar.Decrease());
    bar.UpdateCurrentProgress(100);
    EXPECT_FALSE(bar.Finished());
    bar.UpdateCurrentProgress(0);
    EXPECT_TRUE(bar.Finished());
}

TEST_F(LineBars, AHandlerThatStartsOverDuringItsFinishLeavesTheBarFinished) {
    auto& bar = MakeBar<GOLineProgressBar>("Bar");
    // The handler runs inside UpdateCurrentProgress. Its range and value replace the old ones, but
    // the bar still counts as finished once the surrounding update returns.
    bar.OnProgressFinished.Add([&bar] { bar.Initialize(0, 10, 0); });
    bar.Initialize(0, 100, 0);
    bar.UpdateCurrentProgress(100);
    EXPECT_TRUE(bar.Finished());
    EXPECT_EQ(bar.MaxValue(), 10);
    EXPECT_EQ(bar.CurrentValue(), 0);
}

TEST_F(LineBars, InvertedValuesAndFillOrigins) {
    auto& bar = MakeBar<GOLineProgressBar>("Bar");
    bar.visualBehaviour = VisualBehaviour::InvertedRelativeToActual;
    bar.fillDirection = FillDirection::Reverted;
    bar.fillMethod = engine::FillMethod::Vertical;
    bar.Initialize(0, 100, 30);
    // 30 of 100 is a fill of 0.3, which inversion turns into 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(Fill(bar), 0.7f);
    EXPECT_EQ(bar.progressBarImage->fillOrigin, 1);
    EXPECT_EQ(bar.progressBarImage->type, engine::ImageType::Filled);
    EXPECT_EQ(bar.progressBarImage->fillMethod, engine::FillMethod::Vertical);
    bar.fillDirection = FillDirection::Original;
    bar.Initialize(0, 100, 30);
    EXPECT_EQ(bar.progressBarImage->fillOrigin, 0);
}

TEST_F(LineBars, AnInvertedRangeIsLoggedAtEveryCheck) {
    auto& bar = MakeBar<GOLineProgressBar>("Bar");
    // The minimum of 100 lies above the maximum of 0; one initialisation and two updates together
    // log two errors.
    bar.Initialize(100, 0, 50);
    bar.UpdateCurrentProgress(40);
    bar.UpdateCurrentProgress(30);
    EXPECT_EQ(Errors().size(), 2U);
}

TEST_F(LineBars, ChannelsReachEveryEnabledBarOfTheirClassOnly) {
    auto& red1 = MakeBar<RedBar>("Red 1");
    auto& red2 = MakeBar<RedBar>("Red 2");
    auto& blue = MakeBar<BlueBar>("Blue");
    int redFinishes = 0;
    RedBar::OnProgressFinished().Add([&redFinishes](OnFinishProgress<RedBar>) { ++redFinishes; });
    // The raised values are minimum, maximum and current value, and no bar is addressed: both red
    // bars take them, the blue one does not.
    RedBar::InitializeProgress().Raise({0, 10, 0});
    BlueBar::InitializeProgress().Raise({0, 10, 5});
    RedBar::UpdateProgress().Raise({10});
    EXPECT_EQ(red1.CurrentValue(), 10);
    EXPECT_EQ(red2.CurrentValue(), 10);
    EXPECT_EQ(blue.CurrentValue(), 5);
    EXPECT_EQ(redFinishes, 2) << "each bar reports its own finish on the shared channel";
    EXPECT_EQ(Logged(kRedFinishedAtMax), 2U);
    EXPECT_TRUE(SceneStageProgressBar<RedBar>::InitializeProgress().Empty())
        << "the stage base of the same class has channels of its own";
}

TEST_F(LineBars, ADisabledBarMissesRaisesAndIsNotReplayedThem) {
    auto& bar = MakeBar<RedBar>("Red");
    RedBar::InitializeProgress().Raise({0, 10, 2});
    bar.SetEnabled(false);
    RedBar::UpdateProgress().Raise({7});
    EXPECT_EQ(bar.CurrentValue(), 2);
    bar.SetEnabled(true);
    // The 7 raised while the bar was disabled is not delivered late, so the value is still 2.
    EXPECT_EQ(bar.CurrentValue(), 2);
    RedBar::UpdateProgress().Raise({4});
    EXPECT_EQ(bar.CurrentValue(), 4);
    // Enabling again must subscribe the bar once; a second subscription would make this 2.
    EXPECT_EQ(RedBar::UpdateProgress().Count(), 1U);
}

TEST_F(LineBars, ChannelsOutliveTheSceneAndForgetItsBars) {
    int finishes = 0;
    // This handler is added before the scene changes and belongs to no bar, so it has to survive
    // the change and hear the new bar's finish.
    RedBar::OnProgressFinished().Add([&finishes](OnFinishProgress<RedBar>) { ++finishes; });
    MakeBar<RedBar>("Red");
    LoadBuiltScene("Next", [this](engine::Scene&) { MakeBar<RedBar>("Red in next"); });
    Frames(1);
    EXPECT_EQ(RedBar::UpdateProgress().Count(), 1U) << "only the new scene's bar listens";
    RedBar::InitializeProgress().Raise({0, 1, 0});
    RedBar::UpdateProgress().Raise({1});
    EXPECT_EQ(finishes, 1);
}

// Bars smoothed over the physics steps (0.02 s) of 60 Hz frames.
class SmoothBars : public LineBars {
protected:
    RedBar& Smoothed(SmoothType type, float duration = 1) {
        RedBar& bar = MakeBar<RedBar>("Red");
        bar.smoothType = type;
        bar.smoothDuration = duration;
        return bar;
    }
};

TEST_F(SmoothBars, VisuallyOnlyStoresAndReportsAtOnceWhileTheFillClimbs) {
    RedBar& bar = Smoothed(SmoothType::VisuallyOnly, 0.1f);
    RedBar::InitializeProgress().Raise({0, 100, 30});
    // The value jumps to 100 and the finish is logged inside this call; only the fill still has to
    // travel from 0.3 to 1.
    RedBar::UpdateProgress().Raise({100});
    EXPECT_EQ(bar.CurrentValue(), 100);
    EXPECT_EQ(Logged(kRedFinishedAtMax), 1U);
    EXPECT_FLOAT_EQ(Fill(bar), 0.3f);
    Frames(3);
    EXPECT_GT(Fill(bar), 0.3f);
    EXPECT_LT(Fill(bar), 1.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
    EXPECT_EQ(Logged(kRedFinishedAtMax), 1U);
}

TEST_F(SmoothBars, ActuallyAndVisuallyMovesTheValueAndFinishesInTheStepThatReachesTheEnd) {
    RedBar& bar = Smoothed(SmoothType::ActuallyAndVisually);
    RedBar::InitializeProgress().Raise({0, 100, 0});
    // Keeps the value at the moment of each finish: a single 100 shows both that the finish was
    // reported once and that the value had arrived by then.
    std::vector<float> valueAtFinish;
    RedBar::OnProgressFinished().Add(
        [&](OnFinishProgress<RedBar>) { valueAtFinish.push_back(bar.CurrentValue()); });
    // Records the value once a frame, after the physics steps have moved it.
    std::vector<float> steps;
    world.AddFrameHook(engine::FramePhase::AfterUpdate,
                       [&] { steps.push_back(bar.CurrentValue()); });
    RedBar::UpdateProgress().Raise({100});
    EXPECT_EQ(bar.CurrentValue(), 0) << "nothing moves in the calling frame";
    Seconds(0.5);
    // Half a second of 60 Hz frames gives about 30 records; the check guards the indexing up to
    // steps[9] below.
    ASSERT_GE(steps.size(), 10U);
    // The step grows with the time since the start, so the value accelerates.
    EXPECT_GT(steps[9] - steps[8], steps[2] - steps[1]);
    EXPECT_LT(bar.CurrentValue(), 100);
    EXPECT_FLOAT_EQ(Fill(bar), bar.CurrentValue() / 100);
    Seconds(20);
    EXPECT_EQ(bar.CurrentValue(), 100);
    EXPECT_EQ(valueAtFinish, std::vector<float>{100});
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
}

TEST_F(SmoothBars, ActuallyAndVisuallyToTheHeldValueEndsAtItsFirstPass) {
    RedBar& bar = Smoothed(SmoothType::ActuallyAndVisually);
    RedBar::InitializeProgress().Raise({0, 100, 40});
    // Taken after initialisation, so that an equal count after the update means no smoothing
    // routine was left running.
    const std::size_t before = world.routines().Count();
    RedBar::UpdateProgress().Raise({40});
    EXPECT_EQ(world.routines().Count(), before);
    EXPECT_EQ(bar.CurrentValue(), 40);
}

TEST_F(SmoothBars, DeactivatingTheBarStopsItsSmoothingWhereItStands) {
    RedBar& bar = Smoothed(SmoothType::ActuallyAndVisually);
    RedBar::InitializeProgress().Raise({0, 100, 0});
    RedBar::UpdateProgress().Raise({100});
    Seconds(0.3);
    bar.gameObject().SetActive(false);
    const float stopped = bar.CurrentValue();
    Seconds(1);
    EXPECT_EQ(bar.CurrentValue(), stopped);
    EXPECT_GT(stopped, 0);
}

// Two bars of the same class hear the same updates; the one with half the duration takes steps
// twice as long.
TEST_F(SmoothBars, TheStepIsTheTimeSinceTheStartDividedByTheDuration) {
    for (SmoothType type : {SmoothType::ActuallyAndVisually, SmoothType::VisuallyOnly}) {
        SCOPED_TRACE(static_cast<int>(type));
        // At an elapsed time of 0.2 s the steps are 0.2 / 40 = 0.005 and 0.2 / 20 = 0.01, so the
        // fast bar moves twice as far while neither has reached the end.
        RedBar& slow = Smoothed(type, 40);
        RedBar& fast = Smoothed(type, 20);
        RedBar::InitializeProgress().Raise({0, 1000, 0});
        RedBar::UpdateProgress().Raise({1000});
        Seconds(0.3);
        // With VisuallyOnly the value is at its target at once, so only the fill shows the
        // movement.
        const bool value = type == SmoothType::ActuallyAndVisually;
        const float slowMoved = value ? slow.CurrentValue() : Fill(slow);
        const float fastMoved = value ? fast.CurrentValue() : Fill(fast);
        EXPECT_GT(slowMoved, 0);
        EXPECT_NEAR(fastMoved, 2 * slowMoved, 1e-4f * fastMoved);
        slow.gameObject().SetActive(false);
        fast.gameObject().SetActive(false);
    }
}

TEST_F(SmoothBars, ANewSmoothingStopsTheOneStillRunning) {
    RedBar& bar = Smoothed(SmoothType::ActuallyAndVisually);
    RedBar::InitializeProgress().Raise({0, 100, 0});
    const std::size_t before = world.routines().Count();
    for (int frame = 0; frame < 60; ++frame) {
        // The last pass has frame 59, which is odd, so 50 is the target that must win; a leftover
        // routine towards 100 would show in the value or in the count.
        RedBar::UpdateProgress().Raise({frame % 2 == 0 ? 100.0f : 50.0f});
        Frames(1);
    }
    Seconds(20);
    EXPECT_EQ(world.routines().Count(), before);
    EXPECT_EQ(bar.CurrentValue(), 50);
}

TEST_F(SmoothBars, ADurationThatIsNotPositiveReachesTheTargetAtOnce) {
    // NaN is in the list because it compares false with everything: a test for duration <= 0 alone
    // would let it through.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        RedBar& bar = Smoothed(SmoothType::ActuallyAndVisually, duration);
        RedBar::InitializeProgress().Raise({0, 100, 0});
        RedBar::UpdateProgress().Raise({60});
        // No frame has run since the raise, so the value was set within the call.
        EXPECT_EQ(bar.CurrentValue(), 60) << duration;
        EXPECT_FLOAT_EQ(Fill(bar), 0.6f);
        bar.gameObject().SetActive(false);
    }
}

}  // namespace
