// The browser build's program: the game on the page's canvas, driven by the browser's animation
// frames, with the player's progress in the page's local storage.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/game/debug_state.hpp"
#include "app/game/game_session.hpp"
#include "app/game/stream_sink.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/web/browser_data_files.hpp"
#include "platform/web/browser_input.hpp"
#include "platform/web/browser_prefs.hpp"
#include "platform/web/local_storage.hpp"

namespace {

constexpr const char* kCanvas = "#canvas";
// A stalled tab (a background tab, a breakpoint) resumes with one ordinary frame, not a jump.
constexpr double kLongestFrame = 0.1;
constexpr double kTestFrame = 1.0 / 60.0;

struct WebGame {
    engine::World world;
    platform::LocalStorage storage;
    std::unique_ptr<app::GameSession> session;
    // The renderer's own problems go to the console apart from the game's log.
    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
    double lastTime = 0;
    // In test mode the page's test steps the game itself, so frames are the same as headless.
    bool manualClock = false;
    std::string debugText;
};

// The browser calls back into plain functions, so the one game of the page lives here.
std::unique_ptr<WebGame> game;

// Keeps the drawing buffer at the canvas's CSS size times the device pixel ratio, so the game is
// sharp on a phone and the layout follows rotations and resizes.
void FitCanvas(engine::World& world) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    if (canvasWidth != width || canvasHeight != height) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    world.Extension<engine::Screen>() = {width, height};
}

void Draw(WebGame& web) {
    const auto& screen = web.world.Extension<engine::Screen>();
    web.renderer->Draw(web.world, screen.width, screen.height);
}

void Frame(void* data) {
    auto& web = *static_cast<WebGame*>(data);
    FitCanvas(web.world);
    double now = emscripten_get_now() / 1000.0;
    double step = std::min(now - web.lastTime, kLongestFrame);
    web.lastTime = now;
    if (!web.manualClock && step > 0) {
        web.session->BeginFrame(step);
        web.world.Step(step);
    }
    Draw(web);
}

bool MakeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.preserveDrawingBuffer = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

}  // namespace

extern "C" {

// The page's tests read the game through these.
EMSCRIPTEN_KEEPALIVE const char* gg_debug_state() {
    game->debugText = app::DebugState(game->world).dump();
    return game->debugText.c_str();
}

EMSCRIPTEN_KEEPALIVE void gg_run_frames(int count) {
    game->manualClock = true;
    for (int i = 0; i < count; ++i) {
        game->session->BeginFrame(kTestFrame);
        game->world.Step(kTestFrame);
    }
    Draw(*game);
}
}

int main() {
    if (!MakeContext()) {
        std::cerr << "groovegrid: this browser gives no WebGL 2 context\n";
        return 1;
    }
    game = std::make_unique<WebGame>();
    game->manualClock = EM_ASM_INT({ return new URLSearchParams(location.search).has('test'); });
    app::Options options;
    options.contentDir = "/content";
    options.dataDir = "/data";
    FitCanvas(game->world);
    options.screenWidth = game->world.Extension<engine::Screen>().width;
    options.screenHeight = game->world.Extension<engine::Screen>().height;
    game->world.SetDataFiles(std::make_unique<platform::BrowserDataFiles>(game->storage));
    game->session = std::make_unique<app::GameSession>(game->world, options, std::cout, std::cerr);
    auto prefs = std::make_unique<platform::BrowserPrefs>(game->storage, game->world.log());
    if (const int status = game->session->Open(std::move(prefs)); status != 0) {
        return status;
    }
    auto input = std::make_unique<platform::BrowserInput>();
    input->Listen(kCanvas);
    game->session->UseLive(std::move(input));
    game->diagnostics.AddSink(std::make_shared<app::StreamSink>(std::cerr));
    game->renderer = std::make_unique<gpu::WorldRenderer>(options.contentDir, game->diagnostics);
    game->session->Start();
    game->lastTime = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg(&Frame, game.get(), 0, false);
    return 0;
}
