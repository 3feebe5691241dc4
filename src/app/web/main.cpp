// The browser build's program: the game on the page's canvas, driven by the browser's animation
// frames, with the player's progress in the page's local storage.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/game/debug_state.hpp"
#include "app/web/web_game.hpp"
#include "app/web/web_start.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace {

using app::web::StartStage;
using app::web::WebGame;

// A stalled tab (a background tab, a breakpoint) resumes with one ordinary frame, not a jump.
constexpr double kLongestFrame = 0.1;
constexpr double kTestFrame = 1.0 / 60.0;

// The browser calls back into plain functions, so the one game of the page lives here.
std::unique_ptr<WebGame> game;

}  // namespace

// The page's loading bar shows the start's steps after the downloads. The body is JavaScript,
// which the formatter would mangle.
// clang-format off
EM_JS(void, gg_report_start, (double share), {
    if (Module.ggStartProgress) Module.ggStartProgress(share);
});
// clang-format on

namespace {

void FitCanvas(WebGame& web) {
    if (web.canvas.Fit(web.world.Extension<engine::Screen>()) && web.input != nullptr) {
        web.input->FollowResize();
    }
}

void Draw(WebGame& web) {
    if (web.renderer == nullptr || web.canvas.lost()) {
        return;
    }
    const auto& screen = web.world.Extension<engine::Screen>();
    web.renderer->Draw(web.world, screen.width, screen.height);
}

void ReportStartFailed() {
    EM_ASM({
        if (Module.ggStartFailed)
            Module.ggStartFailed();
    });
}

// Runs the start's steps back to back, and the frame after them in the same task, so that none of
// them waits for an animation frame of its own, which the browser holds back while its GPU process
// works through what the last step sent. Only the atlas's decode, when it is not in yet, waits
// for a later frame. Answers false when the game cannot start.
bool RunStart(WebGame& web) {
    while (web.stage != StartStage::Done && !StartWaits(web)) {
        if (!StartStep(web)) {
            return false;
        }
    }
    gg_report_start(StartShare(web));
    return true;
}

void Frame(void* data) {
    auto& web = *static_cast<WebGame*>(data);
    if (web.stage != StartStage::Done) {
        if (!RunStart(web)) {
            emscripten_cancel_main_loop();
            ReportStartFailed();
            return;
        }
        if (web.stage != StartStage::Done) {
            return;
        }
    }
    FitCanvas(web);
    // A test steps and draws the game itself; the page's own frames would only take its time.
    if (web.manualClock && web.firstFrameShown) {
        return;
    }
    double now = emscripten_get_now() / 1000.0;
    double step = std::min(now - web.lastTime, kLongestFrame);
    web.lastTime = now;
    if (!web.manualClock && step > 0 && !web.canvas.lost()) {
        web.session->BeginFrame(step);
        web.world.Step(step);
    }
    Draw(web);
    if (!web.firstFrameShown && web.renderer != nullptr) {
        web.firstFrameShown = true;
        EM_ASM({
            if (Module.ggFirstFrame)
                Module.ggFirstFrame();
        });
    }
}

}  // namespace

extern "C" {

// The page's tests read the game through these.
EMSCRIPTEN_KEEPALIVE const char* gg_debug_state() {
    game->debugText = app::DebugState(game->world).dump();
    return game->debugText.c_str();
}

// Steps the game as the frames of a test; a paused game (no graphics context) stays where it is.
EMSCRIPTEN_KEEPALIVE void gg_run_frames(int count) {
    game->manualClock = true;
    if (game->canvas.lost()) {
        return;
    }
    FitCanvas(*game);
    for (int i = 0; i < count; ++i) {
        game->session->BeginFrame(kTestFrame);
        game->world.Step(kTestFrame);
    }
    Draw(*game);
}

// True once the start's steps are done and the first level is on the way.
EMSCRIPTEN_KEEPALIVE int gg_started() {
    return game != nullptr && game->stage == StartStage::Done ? 1 : 0;
}
}

int main() {
    // The page's test measures the start from here to the first frame.
    EM_ASM({ window.ggMainAt = performance.now(); });
    game = std::make_unique<WebGame>();
    app::web::BeginEarly(*game);
    game->manualClock = EM_ASM_INT({ return new URLSearchParams(location.search).has('test'); });
    const double maxRatio = EM_ASM_DOUBLE({
        const given = Number(new URLSearchParams(location.search).get('maxratio'));
        return given > 0 ? given : 2;
    });
    game->canvas.SetMaxPixelRatio(maxRatio);
    // The canvas takes its size first, so the context's drawing buffer is made once, at that size.
    FitCanvas(*game);
    if (!game->canvas.MakeContext(game->manualClock)) {
        std::cerr << "groovegrid: this browser gives no WebGL 2 context\n";
        return 1;
    }
    emscripten_set_main_loop_arg(&Frame, game.get(), 0, false);
    // The start begins at once rather than a frame later.
    Frame(game.get());
    return 0;
}
