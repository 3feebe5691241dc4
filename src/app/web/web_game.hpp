#pragma once

#include <memory>
#include <string>

#include "app/game/game_session.hpp"
#include "app/web/page_console.hpp"
#include "app/web/web_atlas.hpp"
#include "app/web/web_canvas.hpp"
#include "engine/base/log.hpp"
#include "engine/world/world.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/web/browser_input.hpp"
#include "platform/web/local_storage.hpp"

namespace app::web {

// Where the start is: the session made, the content's checks, the renderer, the first scene.
enum class StartStage { Begin, Checks, Renderer, Play, Done };

// The one game of the page: its canvas, world, store, session and renderer.
struct WebGame {
    WebCanvas canvas;
    engine::World world;
    platform::LocalStorage storage;
    platform::BrowserInput* input = nullptr;
    // The game's log lines on the page's console at their levels.
    PageConsole console;
    std::unique_ptr<GameSession> session;
    // The renderer's own problems go to the console apart from the game's log.
    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
    // The first renderer's atlas, decoding from main() until the renderer is made.
    std::unique_ptr<WebAtlas> atlas;
    double lastTime = 0;
    // In test mode the page's test steps the game itself, so frames are the same as headless.
    bool manualClock = false;
    StartStage stage = StartStage::Begin;
    bool firstFrameShown = false;
    std::string debugText;
};

}  // namespace app::web
