#include "finish/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "finish/finish_panel.hpp"
#include "finish/finish_star.hpp"

namespace Templates {

namespace UI {

void FinishStar::Reflect(engine::TypeBuilder<FinishStar>& type) {
    type.Field<&FinishStar::animator>("animator")
        .Field<&FinishStar::starToActivate>("starToActivate");
}

void FinishPanel::Reflect(engine::TypeBuilder<FinishPanel>& type) {
    type.Field<&FinishPanel::winBanner>("winBanner")
        .Field<&FinishPanel::loseBanner>("loseBanner")
        .Field<&FinishPanel::stars>("stars")
        .Method<&FinishPanel::Next>("Next")
        .Method<&FinishPanel::Restart>("Restart");
}

}  // namespace UI

void RegisterFinishTypes(engine::TypeRegistry& registry) {
    registry.Component<UI::FinishStar>();
    registry.Component<UI::FinishPanel>();
}

}  // namespace Templates
