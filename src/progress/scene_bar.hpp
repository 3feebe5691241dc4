#pragma once

#include <string>

#include "engine/base/type_name.hpp"
#include "progress/progress_bar.hpp"

// The addressing by class shared by the scene line and stage bars: Core is the bar's behaviour,
// T the concrete bar class. While enabled the bar hears T's InitializeProgress and UpdateProgress
// channels, and it reports its finish on T's OnProgressFinished channel. The channels are keyed by
// Core as well, so a line bar and a stage bar of the same T never hear each other.
template <class Core, class T>
class SceneBar : public Core, public SceneProgressBar<T> {
public:
    using Channels = ProgressChannels<SceneBar, T>;

    static engine::CallbackList<InitialData<T>>& InitializeProgress() {
        return Channels::Of().InitializeProgress;
    }
    static engine::CallbackList<UpdateData<T>>& UpdateProgress() {
        return Channels::Of().UpdateProgress;
    }
    static engine::CallbackList<OnFinishProgress<T>>& OnProgressFinished() {
        return Channels::Of().OnProgressFinished;
    }

    const OnFinishProgress<T>& FinishProgress() const override { return finishProgress_; }

    void Initialize(InitialData<T> initData) override {
        finishProgress_ = {};
        this->Start(initData.MinValue, initData.MaxValue, initData.CurrentValue);
    }
    void UpdateCurrentProgress(UpdateData<T> progressData) override {
        this->MoveTo(progressData.CurrentValue);
    }

    // A bar that replaces these calls them, or it stops hearing its channels.
    void OnEnable() override {
        InitializeProgress().Add(InitializeHandler());
        UpdateProgress().Add(UpdateHandler());
    }
    void OnDisable() override {
        InitializeProgress().Remove(InitializeHandler());
        UpdateProgress().Remove(UpdateHandler());
    }

protected:
    std::string InitializedLine() const override {
        return "Initialized " + std::string(engine::TypeNameOf<T>()) +
               " with Values (click for full details)";
    }
    std::string FinishLine(bool decreasing) const override {
        return "Finish was triggered in " + std::string(engine::TypeNameOf<T>()) +
               std::string(decreasing ? Core::kFinishedAtMin : Core::kFinishedAtMax);
    }
    void RaiseFinish() override { OnProgressFinished().Raise(finishProgress_); }

private:
    typename engine::CallbackList<InitialData<T>>::Handler InitializeHandler() {
        return engine::Callback<InitialData<T>>::template Bind<&SceneBar::Initialize>(this);
    }
    typename engine::CallbackList<UpdateData<T>>::Handler UpdateHandler() {
        return engine::Callback<UpdateData<T>>::template Bind<&SceneBar::UpdateCurrentProgress>(
            this);
    }

    OnFinishProgress<T> finishProgress_{};
};
