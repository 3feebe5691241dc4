#include "finish/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "finish/finish_panel.hpp"
#include "finish/finish_star.hpp"

namespace Templates {

void RegisterFinishTypes(engine::TypeRegistry& registry) {
    registry.Component<UI::FinishStar>();
    registry.Component<UI::FinishPanel>();
}

}  // namespace Templates
