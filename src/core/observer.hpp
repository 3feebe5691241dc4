#pragma once

#include "core/singleton.hpp"
#include "engine/base/callback_list.hpp"

class Dancer;
class Platform;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// The game event hub of a scene: one callback list per game event, and the gate that lets one
// win or loss through per start of the level.
class Observer : public Singleton<Observer> {
public:
    ENGINE_TYPE_NAME("Templates.Observer")

    static void Reflect(engine::TypeBuilder<Observer>& type);

    Observer();

    engine::CallbackList<> OnStartGame;
    engine::CallbackList<> OnLoseLevel;
    engine::CallbackList<> OnWinLevel;
    engine::CallbackList<> OnLoadNextScene;
    engine::CallbackList<> OnRestartScene;
    engine::CallbackList<Dancer&> OnDancerSelected;
    engine::CallbackList<Dancer&> OnDancerDropped;

    // What the player's hands and purchases did, for the sounds and effects content places:
    // a drop that merged or walked back, the target under a dragged dancer turning into a match
    // or a mismatch and back to nothing, a flying coin reaching the counter, an item bought, a gift
    // received.
    engine::CallbackList<Dancer&> OnDancerMerged;
    engine::CallbackList<Dancer&> OnDancerReturned;
    engine::CallbackList<Platform&> OnHoverMatch;
    engine::CallbackList<Platform&> OnHoverMismatch;
    engine::CallbackList<> OnHoverEnd;
    engine::CallbackList<> OnCoinLanded;
    engine::CallbackList<> OnItemBought;
    engine::CallbackList<> OnGiftReceived;

    // The scene's hub when it has one, for feedback raised where a hub may be missing (a shop
    // or a coin flight on a screen of its own); it neither caches nor logs.
    static Observer* Find();

    bool IsGameLaunched() const { return isGameLaunched_; }
    void CallOnWinLevel();
    void CallOnLoseLevel();

    void OnStart() override;

private:
    void MarkGameLaunched() { isGameLaunched_ = true; }

    bool isGameLaunched_ = false;
};

}  // namespace Templates
