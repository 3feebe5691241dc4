// The browser build's program: the game on the page's canvas, driven by the browser's animation
// frames, with the player's progress in the page's local storage.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/game/debug_state.hpp"
#include "app/game/game_session.hpp"
#include "app/game/stream_sink.hpp"
#include "app/web/page_console.hpp"
#include "app/web/web_canvas.hpp"
#include "engine/audio/audio.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/web/browser_data_files.hpp"
#include "platform/web/browser_input.hpp"
#include "platform/web/browser_prefs.hpp"
#include "platform/web/local_storage.hpp"
#include "platform/web/openal_audio.hpp"
#include "publisher_kit/kit_environment.hpp"

namespace {

// A stalled tab (a background tab, a breakpoint) resumes with one ordinary frame, not a jump.
constexpr double kLongestFrame = 0.1;
constexpr double kTestFrame = 1.0 / 60.0;
constexpr const char* kContentDir = "/content";
// The content's checks run together until a frame has spent this long on them, so that the start
// takes few frames and no frame's task is long.
constexpr double kCheckMillisecondsAFrame = 12;

enum class StartStage { Begin, Checks, Renderer, Play, Done };

struct WebGame {
    app::web::WebCanvas canvas;
    engine::World world;
    platform::LocalStorage storage;
    platform::BrowserInput* input = nullptr;
    // The game's log lines on the page's console at their levels.
    app::web::PageConsole console;
    std::unique_ptr<app::GameSession> session;
    // The renderer's own problems go to the console apart from the game's log.
    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
    double lastTime = 0;
    // In test mode the page's test steps the game itself, so frames are the same as headless.
    bool manualClock = false;
    // The start runs one stage a frame, and the content's checks one file a frame, so the page
    // stays responsive and its bar keeps moving.
    StartStage stage = StartStage::Begin;
    bool firstFrameShown = false;
    std::string debugText;
};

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

// A lost context pauses the game; on its return every texture, mesh and program is made again
// from the loaded scene by a new renderer, the same way the first frame made them.
void WatchContext(WebGame& web) {
    web.canvas.WatchContext(
        [] { std::cout << "The graphics context was lost; the game waits for it to come back\n"; },
        [&web] {
            web.renderer.reset();
            web.renderer = std::make_unique<gpu::WorldRenderer>(kContentDir, web.diagnostics);
            web.lastTime = emscripten_get_now() / 1000.0;
            std::cout << "The graphics context came back; the game goes on\n";
        });
}

// The browser's language, as navigator.language gives it.
std::string BrowserLanguage() {
    char buffer[64] = {};
    EM_ASM(
        {
            const text = navigator.language || '';
            stringToUTF8(text, $0, $1);
        },
        buffer, sizeof buffer);
    return buffer;
}

// The sound stops while the page is hidden (another tab, a locked phone) and comes back with it.
EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<engine::World*>(data)->Extension<engine::Audio>().SetHidden(event->hidden != 0);
    return EM_FALSE;
}

void BeginStart(WebGame& web) {
    app::Options options;
    options.contentDir = kContentDir;
    options.dataDir = "/data";
    options.screenWidth = web.world.Extension<engine::Screen>().width;
    options.screenHeight = web.world.Extension<engine::Screen>().height;
    // The page's "consent=yes|no" answers for the run; a test page that gives none allows.
    const int consent = EM_ASM_INT({
        const given = new URLSearchParams(location.search).get('consent');
        return given == 'yes' ? 1 : (given == 'no' ? 0 : -1);
    });
    if (consent >= 0) {
        options.consent = consent == 1;
    }
    options.consentByDefault = web.manualClock;
    options.systemLanguage = BrowserLanguage();
    web.world.SetDataFiles(std::make_unique<platform::BrowserDataFiles>(web.storage));
    web.session = std::make_unique<app::GameSession>(web.world, options, web.console, std::cerr);
    web.session->BeginOpen(std::make_unique<platform::BrowserPrefs>(web.storage, web.world.log()));
}

// Answers false when the content cannot be opened; the reason is on the console.
bool CheckOneFile(WebGame& web) {
    const std::optional<int> status = web.session->OpenStep();
    if (!status) {
        return true;
    }
    if (*status != 0) {
        return false;
    }
    // Phones buzz through the page's vibrate call; desktop browsers ignore it.
    web.world.Extension<Quilvex::GameUtils::KitEnvironment>().vibrate = [](int milliseconds) {
        emscripten_vibrate(milliseconds);
    };
    web.stage = StartStage::Renderer;
    return true;
}

bool CheckForAFrame(WebGame& web) {
    const double began = emscripten_get_now();
    bool ok = true;
    while (ok && web.stage == StartStage::Checks &&
           emscripten_get_now() - began < kCheckMillisecondsAFrame) {
        ok = CheckOneFile(web);
    }
    return ok;
}

void BeginPlay(WebGame& web) {
    auto input = std::make_unique<platform::BrowserInput>();
    input->Listen(app::web::WebCanvas::kSelector);
    web.input = input.get();
    web.session->UseLive(std::move(input));
    WatchContext(web);
    web.world.Extension<engine::Audio>().SetBackend(std::make_unique<platform::OpenAlAudio>());
    emscripten_set_visibilitychange_callback(&web.world, EM_FALSE, OnVisibility);
    web.session->Start();
    web.lastTime = emscripten_get_now() / 1000.0;
}

// One stage of the start, or one content check; answers false when the game cannot start.
bool StartStep(WebGame& web) {
    switch (web.stage) {
        case StartStage::Begin:
            BeginStart(web);
            web.stage = StartStage::Checks;
            return true;
        case StartStage::Checks:
            return CheckForAFrame(web);
        case StartStage::Renderer:
            web.diagnostics.AddSink(std::make_shared<app::StreamSink>(web.console));
            web.renderer = std::make_unique<gpu::WorldRenderer>(kContentDir, web.diagnostics);
            web.stage = StartStage::Play;
            return true;
        case StartStage::Play:
            BeginPlay(web);
            web.stage = StartStage::Done;
            return true;
        case StartStage::Done:
            return true;
    }
    return true;
}

// The bar's share of the start: the content's checks take most of it.
double StartShare(const WebGame& web) {
    switch (web.stage) {
        case StartStage::Begin:
            return 0;
        case StartStage::Checks:
            return 0.8 * web.session->openedShare();
        case StartStage::Renderer:
            return 0.8;
        case StartStage::Play:
            return 0.95;
        case StartStage::Done:
            return 1;
    }
    return 1;
}

void Frame(void* data) {
    auto& web = *static_cast<WebGame*>(data);
    if (web.stage != StartStage::Done) {
        if (!StartStep(web)) {
            emscripten_cancel_main_loop();
            EM_ASM({
                if (Module.ggStartFailed)
                    Module.ggStartFailed();
            });
            return;
        }
        gg_report_start(StartShare(web));
        return;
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
    game = std::make_unique<WebGame>();
    game->manualClock = EM_ASM_INT({ return new URLSearchParams(location.search).has('test'); });
    const double maxRatio = EM_ASM_DOUBLE({
        const given = Number(new URLSearchParams(location.search).get('maxratio'));
        return given > 0 ? given : 2;
    });
    game->canvas.SetMaxPixelRatio(maxRatio);
    if (!game->canvas.MakeContext(game->manualClock)) {
        std::cerr << "groovegrid: this browser gives no WebGL 2 context\n";
        return 1;
    }
    FitCanvas(*game);
    emscripten_set_main_loop_arg(&Frame, game.get(), 0, false);
    return 0;
}
