#include "core/update_manager.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"

namespace Templates::UpdateManager {

void CallbackRun::Add(Action callback) {
    callbacks_.push_back(std::move(callback));
    ++version_;
}

void CallbackRun::Remove(const Action& callback) {
    auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (it != callbacks_.end()) {
        callbacks_.erase(it);
        ++version_;
    }
}

void CallbackRun::Run() {
    const std::uint64_t version = version_;
    for (std::size_t i = 0; i < callbacks_.size(); ++i) {
        callbacks_[i]();
        if (version_ != version) {
            throw engine::InvalidOperationError(
                "Collection was modified; enumeration operation may not execute.");
        }
    }
}

void UpdateManager::OnCreate() {
    if (lockFrameRate) {
        world().time().SetTargetFrameRate(targetFrameRate);
    }
}

void UpdateManager::Reflect(engine::TypeBuilder<UpdateManager>& type) {
    type.Field<&UpdateManager::lockFrameRate>("lockFrameRate")
        .Field<&UpdateManager::targetFrameRate>("targetFrameRate");
}

}  // namespace Templates::UpdateManager
