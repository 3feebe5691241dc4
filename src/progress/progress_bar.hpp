#pragma once

#include "engine/base/callback_list.hpp"
#include "engine/world/world.hpp"
#include "progress/progress_types.hpp"

// The contract every progress bar keeps: a value between a minimum and a maximum, shown by the
// bar's widgets, and a finish reported once when the value reaches its end.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;

    virtual bool Finished() const = 0;
    virtual float MinValue() const = 0;
    virtual float MaxValue() const = 0;
    virtual float CurrentValue() const = 0;
    virtual ::VisualBehaviour VisualBehaviour() const = 0;
    virtual ::FillDirection FillDirection() const = 0;
    virtual ::SmoothType SmoothType() const = 0;
    virtual float SmoothDuration() const = 0;
    virtual bool Decrease() const = 0;

    // (CurrentValue - MinValue) / (MaxValue - MinValue), not clamped.
    virtual float CurrentProgress() const = 0;
    virtual void InitializeVisual() = 0;
    virtual void UpdateVisual() = 0;
    virtual void CheckProgress() = 0;
};

// A bar its owner holds by reference: the owner calls it and hears its own finish list.
class GameObjectProgressBar : public virtual IProgressBar {
public:
    engine::CallbackList<> OnProgressFinished;

    virtual void Initialize(float minValue, float maxValue, float currentValue) = 0;
    virtual void UpdateCurrentProgress(float currentValue) = 0;
};

// A bar addressed by its class T alone: senders raise T's channels and every enabled bar of T
// hears them.
template <class T>
class SceneProgressBar : public virtual IProgressBar {
public:
    virtual const OnFinishProgress<T>& FinishProgress() const = 0;
    virtual void Initialize(InitialData<T> initData) = 0;
    virtual void UpdateCurrentProgress(UpdateData<T> progressData) = 0;
};

// The three class-wide channels of bar class T under one generic base. They belong to the world
// rather than to a scene, so they outlive scene changes; a channel set is made per pair of base
// and T, so line and stage bars of the same T never hear each other.
template <class Base, class T>
struct ProgressChannels {
    engine::CallbackList<InitialData<T>> InitializeProgress;
    engine::CallbackList<UpdateData<T>> UpdateProgress;
    engine::CallbackList<OnFinishProgress<T>> OnProgressFinished;

    static ProgressChannels& Of() { return engine::World::Current().Extension<ProgressChannels>(); }
};

// Takes every copy of a handler out of a list: a listener that added itself on each enable
// leaves none behind when it goes.
template <auto Method, class T, class... Args>
void RemoveAll(engine::CallbackList<Args...>& list, T* instance) {
    while (list.template Remove<Method>(instance)) {
    }
}
