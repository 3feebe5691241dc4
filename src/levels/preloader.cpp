/*
 * Hands control to the level manager when this component starts.
 */
#include "levels/preloader.hpp"

#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates {

void Preloader::OnStart() {
    LevelManagement::LevelManager* manager = levelManager.Get();
    // An unset reference stops here with an error that names the cause, before anything is loaded.
    if (manager == nullptr) {
        throw engine::NullReferenceError("The preloader has no level manager");
    }
    manager->LoadLastLevel();
}

void Preloader::Reflect(engine::TypeBuilder<Preloader>& type) {
    type.Field<&Preloader::levelManager>("levelManager");
}

}  // namespace Templates
