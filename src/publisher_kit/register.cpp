/*
 * Makes the kit's facade known to the type registry, together with the experiment record and the
 * list asset that the facade holds.
 */
#include "publisher_kit/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "publisher_kit/experiments.hpp"
#include "publisher_kit/qx_manager.hpp"

namespace Quilvex::GameUtils {

void RegisterPublisherKitTypes(engine::TypeRegistry& registry) {
    registry.Record<Experiment>(Experiment::kTypeName);
    registry.Asset<ExperimentsList>(ExperimentsList::kTypeName);
    registry.Component<QXManager>();
}

}  // namespace Quilvex::GameUtils
