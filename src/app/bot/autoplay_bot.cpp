#include "app/bot/autoplay_bot.hpp"

#include <algorithm>
#include <utility>

#include "ads/ads_provider.hpp"
#include "app/game/screen_point.hpp"
#include "engine/base/format.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/world.hpp"
#include "finish/finish_panel.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"

namespace app {

namespace {

// Makes the bot's stream differ from the game's, which starts from the same seed.
constexpr std::uint64_t kBotSeedSalt = 0x6175746f706c6179ull;

constexpr int kDragFrames = 8;
constexpr int kSettleFrames = 40;  // the merge tweens take half a second

// Points behind the camera cannot be pressed.
std::optional<engine::Vec2> ToScreen(engine::Vec3 world) {
    std::optional<engine::Vec3> screen = ThroughMainCamera(world);
    if (!screen || screen->z <= 0) {
        return std::nullopt;
    }
    return engine::Vec2{screen->x, screen->y};
}

// A point of bare ground just beside the platform's tile, so that the drag lets go of any
// platform remembered on the way before it reaches the target.
engine::Vec3 BesideTile(const Platform& platform) {
    engine::Vec3 centre = platform.transform().position();
    float half = 0.5f;
    if (auto* box = platform.gameObject().GetComponent<engine::BoxCollider>()) {
        half = box->size().x * 0.5f * platform.transform().lossyScale().x;
    }
    return centre + engine::Vec3{half + 0.1f, 0, 0};
}

// The finish panel hides itself from its first frame, so it is looked for among inactive objects.
Templates::UI::FinishPanel* FindPanel(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (auto* panel = object->GetComponent<Templates::UI::FinishPanel>()) {
            return panel;
        }
    }
    return nullptr;
}

// The way on after a win is the button on the panel's win banner.
engine::Button* NextButton(const Templates::UI::FinishPanel& panel) {
    engine::GameObject* banner = panel.winBanner.Get();
    if (banner == nullptr) {
        return nullptr;
    }
    for (engine::Button* button : banner->GetComponentsInChildren<engine::Button>()) {
        if (button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

// A dancer that still stands alone on its own tile: neither merged onto another tile nor joined
// by a twin on its own.
bool StandsAloneOnItsTile(const Platform& platform) {
    const Dancer* dancer = platform.Dancer();
    if (dancer == nullptr || platform.IsChangedComplite()) {
        return false;
    }
    engine::Vec3 offset = dancer->transform().position() - platform.transform().position();
    offset.y = 0;
    return offset.Length() < 0.1f;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, int levels, double levelTimeLimit,
                         std::uint64_t seed)
    : world_(world),
      offers_(world, seed ^ kBotSeedSalt),
      levels_(levels),
      levelTimeLimit_(levelTimeLimit),
      shopper_(world),
      road_(world) {}

void AutoplayBot::Poll(double, engine::InputState& state) {
    if (finished() || failure_) {
        return;
    }
    if (next_ >= steps_.size()) {
        steps_.clear();
        next_ = 0;
        Plan(world_.time().gameTime());
    }
    if (next_ >= steps_.size()) {
        return;
    }
    const Step& step = steps_[next_++];
    switch (step.kind) {
        case Step::Press:
            state.Press(step.position);
            break;
        case Step::Move:
            state.Move(step.position);
            break;
        case Step::Release:
            state.Release();
            break;
        case Step::Wait:
            break;
    }
}

void AutoplayBot::Plan(double gameTime) {
    // A win counts once its banner shows, whatever panels then lead to the next level.
    if (WinShows()) {
        wonShown_ = true;
    }
    if (PlanOffer() || !PlanLevelStart(gameTime) || PlanShopAndRoad() || PlanNextButton()) {
        return;
    }
    if (gameTime - levelStart_ > levelTimeLimit_) {
        failure_ = engine::Format("autoplay: level \"{0}\" not won within {1} s of game time",
                                  world_.activeScene().name(), levelTimeLimit_);
        return;
    }
    if (!PlanMerge()) {
        Wait(1);
    }
}

bool AutoplayBot::PlanOffer() {
    // Adverts and reward offers come before the board and the finish panel.
    std::optional<AutoplayOffers::Answer> answer = offers_.Next();
    if (!answer) {
        return false;
    }
    if (answer->click) {
        steps_.push_back({Step::Press, answer->point});
        steps_.push_back({Step::Release, answer->point});
    } else {
        Wait(1);
    }
    return true;
}

bool AutoplayBot::PlanLevelStart(double gameTime) {
    if (panel_.Get() != nullptr) {
        return true;
    }
    // A new level has come: the earlier panel went with its scene.
    nextPressed_ = false;
    if (std::exchange(wonShown_, false)) {
        ++levelsWon_;
        if (finished()) {
            return false;
        }
    }
    if (world_.FindObjectsOfType<Platform>().empty()) {
        Wait(1);
        return false;
    }
    levelStart_ = gameTime;
    panel_ = FindPanel(world_.activeScene());
    onRoad_ = false;
    // Every third reward is taken plainly, and all of them where no advert ever answers.
    offers_.WatchRewardVideos(AdvertsAnswer() && levelsWon_ % 3 != 2);
    if (levelsWon_ % 2 == 0) {
        // Every other visit the bot also pays for video items by watching one video each.
        shopper_.Begin(AdvertsAnswer() && levelsWon_ % 4 == 2);
    }
    return true;
}

bool AutoplayBot::PlanShopAndRoad() {
    if (shopper_.active()) {
        Tap(shopper_.Next());
        return true;
    }
    if (!nextPressed_) {
        return false;
    }
    if (onRoad_) {
        Tap(road_.Next());
    } else {
        Wait(1);
    }
    return true;
}

bool AutoplayBot::WinShows() const {
    // The panel is up once a level end has shown the win banner on it.
    Templates::UI::FinishPanel* panel = panel_.Get();
    engine::GameObject* banner = panel != nullptr ? panel->winBanner.Get() : nullptr;
    return banner != nullptr && banner->activeInHierarchy() && banner->activeSelf();
}

bool AutoplayBot::PlanNextButton() {
    if (!WinShows()) {
        return false;
    }
    Templates::UI::FinishPanel* panel = panel_.Get();
    // A video is watched only where an advert provider answers, and then on every other level.
    const bool watch = AdvertsAnswer() && levelsWon_ % 2 == 1;
    if (road_.Begin(watch)) {
        onRoad_ = true;
        nextPressed_ = true;
        Wait(1);
        return true;
    }
    engine::Button* next = NextButton(*panel);
    if (next == nullptr) {
        Wait(1);
        return true;
    }
    engine::Vec2 centre = engine::RectOf(next->gameObject())->ScreenRect().center();
    steps_.push_back({Step::Press, centre});
    steps_.push_back({Step::Release, centre});
    nextPressed_ = true;
    return true;
}

// The bot merges the twins a player sees, pair by pair: every shipped level is won that way.
bool AutoplayBot::PlanMerge() {
    auto platforms = world_.FindObjectsOfType<Platform>();
    for (Platform* target : platforms) {
        Dancer* host = target->Dancer();
        if (!StandsAloneOnItsTile(*target)) {
            continue;
        }
        for (Platform* source : platforms) {
            Dancer* mover = source->Dancer();
            if (source == target || !StandsAloneOnItsTile(*source) || mover == host ||
                mover->DanceType() != host->DanceType()) {
                continue;
            }
            auto from = ToScreen(mover->transform().position() + engine::Vec3{0, 0.8f, 0});
            auto via = ToScreen(BesideTile(*target));
            auto to = ToScreen(target->transform().position());
            if (from && via && to) {
                Drag(*from, *via, *to);
                return true;
            }
        }
    }
    return false;
}

bool AutoplayBot::AdvertsAnswer() {
    return static_cast<bool>(world_.Extension<Templates::Ads::AdsProviderChoice>().make);
}

void AutoplayBot::Drag(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to) {
    steps_.push_back({Step::Press, from});
    for (int i = 1; i <= kDragFrames; ++i) {
        float t = static_cast<float>(i) / kDragFrames;
        steps_.push_back({Step::Move, from + (via - from) * t});
    }
    steps_.push_back({Step::Move, via + (to - via) * 0.5f});
    steps_.push_back({Step::Move, to});
    steps_.push_back({Step::Release, to});
    Wait(kSettleFrames);
}

void AutoplayBot::Tap(std::optional<engine::Vec2> point) {
    if (!point) {
        Wait(1);
        return;
    }
    steps_.push_back({Step::Press, *point});
    steps_.push_back({Step::Release, *point});
    Wait(2);
}

void AutoplayBot::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        steps_.push_back({Step::Wait, {}});
    }
}

}  // namespace app
