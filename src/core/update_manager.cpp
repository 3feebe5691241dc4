/*
 * Runs registered callbacks in the order they were added and applies the manager's optional frame
 * rate. Each change through Add or Remove raises a version number, which Run compares after every
 * call to notice that its list was altered.
 */
#include "core/update_manager.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"

namespace Templates::UpdateManager {

void CallbackRun::Add(Action callback) {
    callbacks_.push_back(std::move(callback));
    ++version_;
}

// Takes out only the first equal entry, so a callback added twice must be removed twice. An
// unknown callback changes nothing, not even the version.
void CallbackRun::Remove(const Action& callback) {
    auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (it != callbacks_.end()) {
        callbacks_.erase(it);
        ++version_;
    }
}

void CallbackRun::Run() {
    const std::uint64_t version = version_;
    bool forget = false;
    for (std::size_t i = 0; i < callbacks_.size(); ++i) {
        const Action& callback = callbacks_[i];
        if (!callback.guard().Alive()) {
            // Only noted here, since erasing inside the loop would shift the entries still to be
            // visited.
            forget = true;
            continue;
        }
        callback.Invoke();
        // Tested right after the call, so the callbacks behind the one that changed the list do
        // not run in this pass.
        if (version_ != version) {
            throw engine::InvalidOperationError(
                "Collection was modified; enumeration operation may not execute.");
        }
    }
    // Callbacks of destroyed objects leave once the run is over, which is no change to the run.
    if (forget) {
        std::erase_if(callbacks_, [](const Action& callback) { return !callback.guard().Alive(); });
    }
}

// Dead entries can linger until the next run clears them, so they are left out of the count.
std::size_t CallbackRun::Count() const {
    return static_cast<std::size_t>(
        std::count_if(callbacks_.begin(), callbacks_.end(),
                      [](const Action& callback) { return callback.guard().Alive(); }));
}

void UpdateManager::OnCreate() {
    // Read once at creation; later changes to either field have no effect here.
    if (lockFrameRate) {
        world().time().SetTargetFrameRate(targetFrameRate);
    }
}

void UpdateManager::Reflect(engine::TypeBuilder<UpdateManager>& type) {
    type.Field<&UpdateManager::lockFrameRate>("lockFrameRate")
        .Field<&UpdateManager::targetFrameRate>("targetFrameRate");
}

}  // namespace Templates::UpdateManager
