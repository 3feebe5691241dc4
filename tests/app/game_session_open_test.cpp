/*
 * Compares two ways of opening a game session on the same content: all at once, and in steps that
 * report a rising share of the work done. The helper begins an open and calls the step until it
 * answers a status, counting calls and watching the share. The tests then open a second session at
 * once in its own world and expect the same status, messages and starting scene. They also show
 * that a broken template matters only when the starting scenes place it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/game/game_session.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/world/scene.hpp"
#include "engine/world/world.hpp"
#include "support/temp_folder.hpp"

namespace {

// A content folder whose first scene places a cell that places a platform, beside a template no
// start scene places.
class SessionOpen : public ::testing::Test {
protected:
    // The hub scene comes first in the build list, so it is the one that starts. It places the
    // cell template, which in turn places the platform, so checking has to follow templates
    // through templates.
    SessionOpen() {
        Write("build.json", R"({"scenes": ["Preloader", "Level"]})");
        Write("scenes/Preloader.json", R"({"objects": [{"id": "hub", "name": "Hub",
            "components": [{"type": "Templates.Observer"}]},
            {"id": "cell", "template": "templates/cell.json", "name": "Cell"}]})");
        Write("scenes/Level.json", R"({"objects": [{"id": "board", "name": "Board"}]})");
        Write("templates/cell.json", R"({"objects": [{"id": "cell", "name": "Cell"},
            {"id": "p", "template": "templates/platform.json", "name": "Platform",
             "parent": "cell"}]})");
        Write("templates/platform.json", R"({"objects": [{"id": "platform", "name": "P",
            "transform": {"position": [0, 1, 0]}}]})");
        Write("templates/unused.json", R"({"objects": [{"id": "u", "name": "U"}]})");
    }

    // Creates the folders on the way and replaces an existing file, which the broken template
    // cases rely on.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // Data goes beside the content in the temporary folder, away from the user's own progress.
    app::Options MakeOptions() const {
        app::Options options;
        options.contentDir = root;
        options.dataDir = folder.path() / "data";
        return options;
    }

    // Opens a session in steps as the browser does; answers the status and counts the steps.
    int OpenInSteps(app::GameSession& session, int& steps, bool& shareRose) {
        // The share must be exactly 0 after the beginning and before the first step.
        session.BeginOpen(std::make_unique<engine::MemoryPrefs>());
        double share = session.openedShare();
        shareRose = share == 0.0;
        // The loop ends only when a step answers a status. The count rises after each unfinished
        // step, so on return it includes the finishing one.
        for (steps = 1;; ++steps) {
            std::optional<int> status = session.OpenStep();
            // Strictly greater: a step that leaves the share where it was counts as a failure.
            shareRose = shareRose && session.openedShare() > share;
            share = session.openedShare();
            if (status) {
                shareRose = shareRose && share == 1.0;
                return *status;
            }
        }
    }

    // Must stay ahead of root, which is initialised from its path.
    testing_support::TempFolder folder{"gg_open"};
    std::filesystem::path root = folder.path() / "content";
    std::ostringstream out, err;
};

TEST_F(SessionOpen, InStepsChecksOneSceneAStepAndStartsLikeTheOpenAtOnce) {
    engine::World world;
    app::GameSession session(world, MakeOptions(), out, err);
    int steps = 0;
    bool shareRose = false;
    ASSERT_EQ(OpenInSteps(session, steps, shareRose), 0) << err.str();
    // The first scene with the templates it places, then the scenes' registration.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(shareRose);
    session.Start();
    EXPECT_EQ(world.activeScene().name(), "Preloader");
    // Three objects: the hub, the cell and the platform that the cell's template brings.
    EXPECT_EQ(world.activeScene().objects().size(), 3U);

    // A separate world and error stream keep the two sessions from mixing their scenes or
    // messages.
    engine::World atOnce;
    std::ostringstream atOnceErr;
    app::GameSession other(atOnce, MakeOptions(), out, atOnceErr);
    ASSERT_EQ(other.Open(std::make_unique<engine::MemoryPrefs>()), 0) << atOnceErr.str();
    other.Start();
    EXPECT_EQ(atOnce.activeScene().objects().size(), world.activeScene().objects().size());
}

// A broken template stops the start only where the start's scenes place it, with the same
// message as the open at once gives.
TEST_F(SessionOpen, InStepsStopsOnlyForABrokenFileTheStartPlaces) {
    // A template to break, and the status that both ways of opening must then answer.
    struct Case {
        const char* file;
        int status;
    };
    for (const Case& broken :
         {Case{"templates/unused.json", 0}, Case{"templates/platform.json", 2}}) {
        // The number 1 stands where the field needs true or false.
        Write(broken.file, R"({"objects": [{"id": "x", "name": "X",
            "components": [{"type": "Templates.InputManager", "fields": {"invertVertical": 1}}]}]})");
        engine::World stepped;
        std::ostringstream steppedErr;
        app::GameSession session(stepped, MakeOptions(), out, steppedErr);
        int steps = 0;
        bool shareRose = false;
        EXPECT_EQ(OpenInSteps(session, steps, shareRose), broken.status) << broken.file;

        engine::World atOnce;
        std::ostringstream atOnceErr;
        app::GameSession other(atOnce, MakeOptions(), out, atOnceErr);
        EXPECT_EQ(other.Open(std::make_unique<engine::MemoryPrefs>()), broken.status);
        // Compared for the harmless case too, so neither way may print something the other does
        // not.
        EXPECT_EQ(steppedErr.str(), atOnceErr.str()) << broken.file;
        if (broken.status != 0) {
            EXPECT_NE(steppedErr.str().find("platform.json"), std::string::npos)
                << steppedErr.str();
        }
        // Puts a valid template back, so the next case has only its own file broken.
        Write(broken.file, R"({"objects": [{"id": "u", "name": "U"}]})");
    }
}

}  // namespace
