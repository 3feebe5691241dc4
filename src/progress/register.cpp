/*
 * Makes GOLineProgressBar known to the type registry as a component.
 */
#include "progress/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "progress/go_line_progress_bar.hpp"

void RegisterProgressTypes(engine::TypeRegistry& registry) {
    registry.Component<GOLineProgressBar>();
}
