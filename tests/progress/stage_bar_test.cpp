/*
 * Checks a bar that shows progress as a row of points, one per stage, instead of a fill. The
 * fixture writes point templates to a temporary folder, loads them through a content library and
 * gives each bar a panel and three sprites. Initialising through the class channel builds the
 * points; updates then swap the sprites of points near the value, and Row turns the result into
 * text for comparison. Points exist only after an initialisation, so a row is read only once one
 * has been raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/animation/animator.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/name_hash.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/register_engine.hpp"
#include "progress/scene_stage_progress_bar.hpp"
#include "support/temp_folder.hpp"
#include "support/test_world.hpp"

namespace {

class Stages : public SceneStageProgressBar<Stages> {
public:
    ENGINE_TYPE_NAME("Tests.Stages")
    void SetAnimationHash(std::int32_t hash) { AnimationHash = hash; }
};

constexpr const char* kPoint = R"({"objects": [{"id": "point", "name": "Point",
    "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]})";
// The controller path has to match the file that the fixture writes from kPointAnimator, relative
// to the library's root.
constexpr const char* kAnimatedPoint = R"({"objects": [{"id": "point", "name": "Point",
    "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"},
    {"type": "Animator", "fields": {"controller": "assets/point.json"}}]}]})";
constexpr const char* kPointAnimator = R"({"type": "AnimatorController", "fields": {
    "states": [{"name": "Idle"}, {"name": "StageComplete"}]}})";

// A stage bar whose points come from templates in a temporary content folder; each point shows
// one of three sprites, read back as 'n' (next), 'c' (current) and 'x' (complete).
class StageBars : public testing_support::TestWorld {
protected:
    StageBars() {
        engine::RegisterEngineTypes(registry);
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "assets");
        // Each ofstream is a temporary, closed at the end of its statement, so the files are
        // complete before a test asks the library for a template.
        std::ofstream(root / "templates/point.json") << kPoint;
        std::ofstream(root / "templates/animated_point.json") << kAnimatedPoint;
        std::ofstream(root / "assets/point.json") << kPointAnimator;
        LoadBuiltScene("Stages", [](engine::Scene&) {});
    }

    Stages& MakeBar(const char* point = "templates/point.json") {
        engine::GameObject& panel = world.CreateObject("Panel");
        auto& bar = world.CreateObject("Bar").AddComponent<Stages>();
        bar.stagePointImagePrefab = library.Template(point);
        bar.stagePointsParentPanel = &panel;
        bar.nextStageSprite = next;
        bar.currentStageSprite = current;
        bar.completeStageSprite = complete;
        return bar;
    }

    std::string Row(const Stages& bar) const {
        std::string row;
        for (const auto& point : bar.stagePoints()) {
            const engine::SpritePtr& sprite = point->sprite;
            // Sprites are told apart by pointer, so the three must be separate objects; '?' makes
            // any other sprite visible in a failed comparison.
            row += sprite == next ? 'n' : sprite == current ? 'c' : sprite == complete ? 'x' : '?';
        }
        return row;
    }

    // Goes through the class channel, so every enabled Stages bar receives the value.
    static void Raise(float value) { Stages::UpdateProgress().Raise({value}); }

    // Declaration order matters: root is taken from folder, and library from root and registry.
    // Destruction in reverse order lets the folder outlive the library.
    testing_support::TempFolder folder{"gg_stage_bars"};
    std::filesystem::path root = folder.path();
    engine::TypeRegistry registry;
    engine::ContentLibrary library{root, registry};
    engine::SpritePtr next = std::make_shared<engine::Sprite>();
    engine::SpritePtr current = std::make_shared<engine::Sprite>();
    engine::SpritePtr complete = std::make_shared<engine::Sprite>();
};

TEST_F(StageBars, PointsFollowTheValueOneStageAtATime) {
    Stages& bar = MakeBar();
    Stages::InitializeProgress().Raise({0, 5, 0});
    ASSERT_EQ(bar.stagePoints().size(), 5U);
    EXPECT_EQ(Row(bar), "cnnnn");
    EXPECT_TRUE(bar.stagePoints()[0]->preserveAspect);
    Raise(1);
    EXPECT_EQ(Row(bar), "xcnnn");
    Raise(0);
    EXPECT_EQ(Row(bar), "cnnnn") << "stepping back";
    // An update touches only the points around the new value: for 3, point 2 becomes complete and
    // point 3 current. Point 0 keeps its 'c' from before, hence cnxcn.
    Raise(3);
    EXPECT_EQ(Row(bar), "cnxcn") << "a jump leaves the points in between as they were";
    // There is no point 5, so only point 4 changes, to complete.
    Raise(5);
    EXPECT_EQ(Row(bar), "cnxcx");
    Raise(5);
    EXPECT_EQ(log->Count("Finish was triggered in Tests.Stages with CurrentProgress() >= 1"), 1U);
}

TEST_F(StageBars, EveryInitialisationRebuildsThePointsUnderThePanel) {
    Stages& bar = MakeBar();
    Stages::InitializeProgress().Raise({0, 5, 0});
    Raise(2);
    Stages::InitializeProgress().Raise({0, 3, 0});
    Frames(1);
    EXPECT_EQ(Row(bar), "cnn");
    // Three children, not 5 + 3 = 8: the points of the first initialisation have left the panel.
    EXPECT_EQ(bar.stagePointsParentPanel->transform().children().size(), 3U);
}

TEST_F(StageBars, RevertedOrderAndInvertedValues) {
    Stages& bar = MakeBar();
    bar.fillDirection = FillDirection::Reverted;
    Stages::InitializeProgress().Raise({0, 5, 0});
    const auto& children = bar.stagePointsParentPanel->transform().children();
    // stagePoints is indexed by stage whatever the order of the children, so reverting changes
    // only the layout under the panel.
    EXPECT_EQ(&bar.stagePoints()[0]->transform(), children.back()) << "stage 0 is made last";
    EXPECT_EQ(Row(bar), "cnnnn") << "stage 0, made last, is the current one";

    Stages& inverted = MakeBar();
    // Both bars listen on the same channel; the first is disabled so that it does not follow the
    // raises meant for the second.
    bar.SetEnabled(false);
    inverted.visualBehaviour = VisualBehaviour::InvertedRelativeToActual;
    Stages::InitializeProgress().Raise({0, 5, 5});
    EXPECT_TRUE(inverted.Decrease());
    Raise(5);
    // Inverted, the value 5 gives the row that 1 gives on a plain bar.
    EXPECT_EQ(Row(inverted), "xcnnn");
}

TEST_F(StageBars, ValuesBeyondTheIntegerOrNotANumberChangeNoPoint) {
    Stages& bar = MakeBar();
    Stages::InitializeProgress().Raise({0, 5, 0});
    Raise(1);
    // Converting NaN or a value outside the integer's range to an integer is undefined in C++, and
    // 3e9 exceeds the 32-bit maximum of 2147483647, so such values must be caught before they
    // become a stage index.
    for (float value : {std::nanf(""), 3e9f, -3e9f, std::numeric_limits<float>::infinity()}) {
        Raise(value);
        EXPECT_EQ(Row(bar), "xcnnn") << value;
    }
}

TEST_F(StageBars, AHugeMaximumMakesABoundedRowWithAWarning) {
    Stages& bar = MakeBar();
    Stages::InitializeProgress().Raise({0, 1e9f, 0});
    // The billion stages asked for are cut to the limit; a maximum that is not a number makes no
    // points at all.
    EXPECT_EQ(bar.stagePoints().size(), Stages::kMaxStagePoints);
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 1U);
    Stages::InitializeProgress().Raise({0, std::nanf(""), 0});
    EXPECT_TRUE(bar.stagePoints().empty());
}

TEST_F(StageBars, ADecreasingBarFinishesAtTheMinimum) {
    MakeBar();
    // Starting at the maximum makes the bar count down, so 0 is its end.
    Stages::InitializeProgress().Raise({0, 4, 4});
    Raise(1);
    Raise(0);
    EXPECT_EQ(log->Count("Finish was triggered in Tests.Stages with CurrentProgress() <= 0"), 1U);
}

TEST_F(StageBars, CompletedPointsPlayTheirAnimationOrWarn) {
    Stages& warned = MakeBar("templates/animated_point.json");
    warned.Animate = true;
    Stages::InitializeProgress().Raise({0, 3, 0});
    // Values 1 and 2 complete points 0 and 1, and each logs one warning.
    Raise(1);
    Raise(2);
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 2U) << "no animation hash set";

    warned.SetAnimationHash(engine::NameHash("StageComplete"));
    Stages::InitializeProgress().Raise({0, 3, 0});
    Raise(1);
    auto* animator = warned.stagePoints()[0]->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateHash(), engine::NameHash("StageComplete"));
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 2U);
}

TEST_F(StageBars, SmoothingCannotBeReadFromAStageBar) {
    Stages& bar = MakeBar();
    try {
        (void)bar.SmoothType();
        // Reached only if the call returns without throwing.
        FAIL();
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Stage progress bars not implements smoothing.");
    }
    try {
        (void)bar.SmoothDuration();
        FAIL();
    } catch (const engine::Error& error) {
        // The comparison is exact, and this text has two spaces before its last word where the
        // other has one.
        EXPECT_STREQ(error.what(), "Stage progress bars not implements  smoothing.");
    }
}

}  // namespace
