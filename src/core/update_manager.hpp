#pragma once

#include <vector>

#include "core/singleton.hpp"
#include "engine/base/callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UpdateManager {

// An ordered list of callbacks run as a whole; changing it while it runs ends the run with an
// error, as the callbacks must not register or unregister callbacks of the list calling them. A
// callback whose bound object has been destroyed is skipped and forgotten.
class CallbackRun {
public:
    using Action = engine::Callback<>;

    CallbackRun() { callbacks_.reserve(1000); }
    void Add(Action callback);
    void Remove(const Action& callback);
    void Run();
    std::size_t Count() const;

private:
    std::vector<Action> callbacks_;
    std::uint64_t version_ = 0;
};

// Lets plain objects take part in the frame loop: callbacks every frame, every physics step and
// after every frame's updates.
class UpdateManager : public Singleton<UpdateManager> {
public:
    ENGINE_TYPE_NAME("Templates.UpdateManager.UpdateManager")

    static void Reflect(engine::TypeBuilder<UpdateManager>& type);
    using Action = engine::Callback<>;

    bool lockFrameRate = false;
    int targetFrameRate = 60;

    void StartUpdate(Action callback) { customUpdates.Add(std::move(callback)); }
    void StartFixedUpdate(Action callback) { customFixedUpdates.Add(std::move(callback)); }
    void StartLateUpdate(Action callback) { customLateUpdates.Add(std::move(callback)); }
    void StopUpdate(const Action& callback) { customUpdates.Remove(callback); }
    void StopFixedUpdate(const Action& callback) { customFixedUpdates.Remove(callback); }
    void StopLateUpdate(const Action& callback) { customLateUpdates.Remove(callback); }

    void OnCreate() override;
    void OnUpdate() override { customUpdates.Run(); }
    void OnFixedUpdate() override { customFixedUpdates.Run(); }
    void OnLateUpdate() override { customLateUpdates.Run(); }

private:
    CallbackRun customUpdates;
    CallbackRun customFixedUpdates;
    CallbackRun customLateUpdates;
};

}  // namespace Templates::UpdateManager
