#include "app/web/web_start.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/game/stream_sink.hpp"
#include "engine/audio/audio.hpp"
#include "engine/world/screen.hpp"
#include "platform/web/browser_data_files.hpp"
#include "platform/web/browser_prefs.hpp"
#include "platform/web/openal_audio.hpp"
#include "publisher_kit/kit_environment.hpp"

// Page facts read in JavaScript: functions rather than inline blocks, whose argument markers
// ($0) and quotes the C++ compiler warns of.
EM_JS(void, gg_browser_language, (char* buffer, int size),
      { stringToUTF8(navigator.language || "", buffer, size); });
// 1 for "consent=yes" in the page's address, 0 for "no", -1 when it says neither.
EM_JS(int, gg_page_consent, (), {
    const given = new URLSearchParams(location.search).get("consent");
    return given == "yes" ? 1 : (given == "no" ? 0 : -1);
});

namespace app::web {

namespace {

constexpr const char* kContentDir = "/content";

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
    gg_browser_language(buffer, static_cast<int>(sizeof buffer));
    return buffer;
}

// The sound stops while the page is hidden (another tab, a locked phone) and comes back with it.
EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<engine::World*>(data)->Extension<engine::Audio>().SetHidden(event->hidden != 0);
    return EM_FALSE;
}

void BeginStart(WebGame& web) {
    Options options;
    options.contentDir = kContentDir;
    options.dataDir = "/data";
    options.screenWidth = web.world.Extension<engine::Screen>().width;
    options.screenHeight = web.world.Extension<engine::Screen>().height;
    // The page's "consent=yes|no" answers for the run; a test page that gives none allows.
    const int consent = gg_page_consent();
    if (consent >= 0) {
        options.consent = consent == 1;
    }
    options.consentByDefault = web.manualClock;
    options.systemLanguage = BrowserLanguage();
    web.world.SetDataFiles(std::make_unique<platform::BrowserDataFiles>(web.storage));
    web.session = std::make_unique<GameSession>(web.world, options, web.console, std::cerr);
    web.session->BeginOpen(std::make_unique<platform::BrowserPrefs>(web.storage, web.world.log()));
}

// One scene's check, or the scenes' registration; answers false when the content cannot be
// opened, with the reason on the console.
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

void BeginPlay(WebGame& web) {
    auto input = std::make_unique<platform::BrowserInput>();
    input->Listen(WebCanvas::kSelector);
    web.input = input.get();
    web.session->UseLive(std::move(input));
    WatchContext(web);
    web.world.Extension<engine::Audio>().SetBackend(std::make_unique<platform::OpenAlAudio>());
    emscripten_set_visibilitychange_callback(&web.world, EM_FALSE, OnVisibility);
    web.session->Start();
    web.lastTime = emscripten_get_now() / 1000.0;
}

}  // namespace

void BeginEarly(WebGame& web) {
    web.atlas = std::make_unique<WebAtlas>(kContentDir);
}

bool StartStep(WebGame& web) {
    switch (web.stage) {
        case StartStage::Begin:
            BeginStart(web);
            web.stage = StartStage::Checks;
            return true;
        case StartStage::Checks:
            return CheckOneFile(web);
        case StartStage::Renderer:
            if (!web.atlas->fontPrepared()) {
                web.atlas->PrepareFont();
            } else if (!StartWaits(web)) {
                web.diagnostics.AddSink(std::make_shared<StreamSink>(web.console));
                web.renderer = web.atlas->MakeRenderer(web.diagnostics);
                web.atlas.reset();
                web.stage = StartStage::Play;
            }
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

bool StartWaits(const WebGame& web) {
    return web.stage == StartStage::Renderer && web.atlas->fontPrepared() && !web.atlas->ready();
}

// The content's checks take most of the bar's share.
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

}  // namespace app::web
