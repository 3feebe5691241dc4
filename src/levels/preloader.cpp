#include "levels/preloader.hpp"

#include "engine/base/errors.hpp"

namespace Templates {

void Preloader::OnStart() {
    LevelManagement::LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        throw engine::NullReferenceError("The preloader has no level manager");
    }
    manager->LoadLastLevel();
}

}  // namespace Templates
