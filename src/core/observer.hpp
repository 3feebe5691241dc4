#pragma once

#include "core/singleton.hpp"
#include "engine/base/callback_list.hpp"

class Dancer;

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

    bool IsGameLaunched() const { return isGameLaunched_; }
    void CallOnWinLevel();
    void CallOnLoseLevel();

    void OnStart() override;

private:
    void MarkGameLaunched() { isGameLaunched_ = true; }

    bool isGameLaunched_ = false;
};

}  // namespace Templates
