/*
 * Links trees and their controller through the static channels of two bar classes. Damage lowers a
 * tree's health and raises an update; when the health bar reports its finish, the controller
 * counts the tree, plants another and advances the stage bar.
 */
#include "demos/example_tree.hpp"

namespace {

// A stateless handler bound to no object, so it needs no removal when a tree or controller goes.
template <class T>
void Ignore(OnFinishProgress<T>) {}

}  // namespace

void ExampleTree::Enable() {
    HealthExampleTreeProgressBar::OnProgressFinished().Add(
        engine::Callback<OnFinishProgress<HealthExampleTreeProgressBar>>::Of<
            &Ignore<HealthExampleTreeProgressBar>>());
}

void ExampleTree::Start() {
    InitializeHealthBar();
}

void ExampleTree::InitializeHealthBar() {
    currentHealth = maxHealth;
    healthInitData = {0, maxHealth, maxHealth};
    HealthExampleTreeProgressBar::InitializeProgress().Raise(healthInitData);
}

// The channel belongs to the bar class, not to this tree, so trees share the same health display.
void ExampleTree::ApplyDamage(float amount) {
    currentHealth -= amount;
    healthUpdateData.CurrentValue = currentHealth;
    HealthExampleTreeProgressBar::UpdateProgress().Raise(healthUpdateData);
}

ExampleTreeController::~ExampleTreeController() {
    // Without Enable there is nothing to take back, and with no current world the channels are
    // left alone.
    if (subscribed_ && engine::World::TryCurrent() != nullptr) {
        RemoveAll<&ExampleTreeController::OnTreeFelled>(
            HealthExampleTreeProgressBar::OnProgressFinished(), this);
    }
}

void ExampleTreeController::Enable() {
    HealthExampleTreeProgressBar::OnProgressFinished().Add<&ExampleTreeController::OnTreeFelled>(
        this);
    StageExampleTreeProgressBar::OnProgressFinished().Add(
        engine::Callback<OnFinishProgress<StageExampleTreeProgressBar>>::Of<
            &Ignore<StageExampleTreeProgressBar>>());
    subscribed_ = true;
}

void ExampleTreeController::Start() {
    stageInitData = {0, static_cast<float>(felledTreesCountToWin), 0};
    StageExampleTreeProgressBar::InitializeProgress().Raise(stageInitData);
}

void ExampleTreeController::InstantiateNewTree() {
    // Raised before the update is sent, so the first felled tree shows as 1.
    ++felledTreesCount;
    // Earlier trees stay in the vector, and so alive, until the controller goes; the tree whose
    // fall led here is not destroyed.
    trees_.push_back(std::make_unique<ExampleTree>());
    // Sets the new tree's health to its maximum and restarts the shared health bar with it.
    trees_.back()->InitializeHealthBar();
    stageUpdateData.CurrentValue = static_cast<float>(felledTreesCount);
    StageExampleTreeProgressBar::UpdateProgress().Raise(stageUpdateData);
}
