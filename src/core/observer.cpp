/*
 * Gives the event lists their default handlers and guards the end of a level. Raising OnStartGame
 * opens the gate through MarkGameLaunched; the first win or loss closes it and raises its event,
 * and further calls of either kind do nothing until the next start.
 */
#include "core/observer.hpp"

#include "engine/reflection/reflection.hpp"

namespace Templates {

namespace {

// The default handlers: stateless functions shared by every hub.
void LogStartGame() {
    engine::World::Current().log().Info("OnStartGame");
}
void LogLoseLevel() {
    engine::World::Current().log().Info("OnLoseLevel");
}
void LogWinLevel() {
    engine::World::Current().log().Info("OnWinLevel");
}
void LogLoadNextLevel() {
    engine::World::Current().log().Info("OnLoadNextLevel");
}
void LogRestart() {
    engine::World::Current().log().Info("OnRestart");
}
void IgnoreDancer(Dancer&) {}

}  // namespace

Observer::Observer() {
    OnStartGame.Add(engine::Callback<>::Of<&LogStartGame>());
    OnLoseLevel.Add(engine::Callback<>::Of<&LogLoseLevel>());
    OnWinLevel.Add(engine::Callback<>::Of<&LogWinLevel>());
    OnLoadNextScene.Add(engine::Callback<>::Of<&LogLoadNextLevel>());
    OnRestartScene.Add(engine::Callback<>::Of<&LogRestart>());
    OnDancerSelected.Add(engine::Callback<Dancer&>::Of<&IgnoreDancer>());
    OnDancerDropped.Add(engine::Callback<Dancer&>::Of<&IgnoreDancer>());
}

Observer* Observer::Find() {
    engine::World& world = engine::World::Current();
    // The slot is keyed by the Singleton<Observer> base, not by Observer itself. When it is empty
    // the world is searched, and the result may be null.
    if (engine::Component* cached = world.SingletonSlot(typeid(Singleton<Observer>)).Get()) {
        return static_cast<Observer*>(cached);
    }
    return world.FindObjectOfType<Observer>();
}

void Observer::OnStart() {
    // Until this runs, raising OnStartGame leaves the gate closed.
    OnStartGame.Add<&Observer::MarkGameLaunched>(this);
}

void Observer::CallOnWinLevel() {
    if (!isGameLaunched_) {
        return;
    }
    // Closed before the event is raised, so a handler that reports a win or loss itself returns at
    // once instead of raising a second ending.
    isGameLaunched_ = false;
    OnWinLevel.Raise();
}

void Observer::CallOnLoseLevel() {
    if (!isGameLaunched_) {
        return;
    }
    isGameLaunched_ = false;
    OnLoseLevel.Raise();
}

// The hub's gates may be wired to buttons, as a give-up button is to CallOnLoseLevel.
void Observer::Reflect(engine::TypeBuilder<Observer>& type) {
    type.Method<&Observer::CallOnWinLevel>("CallOnWinLevel")
        .Method<&Observer::CallOnLoseLevel>("CallOnLoseLevel");
}

}  // namespace Templates
