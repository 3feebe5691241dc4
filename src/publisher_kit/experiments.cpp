/*
 * Describes an experiment and the list of experiments to reflection, pairing each data member with
 * its field name.
 */
#include "publisher_kit/experiments.hpp"

#include "engine/reflection/reflection.hpp"

namespace Quilvex::GameUtils {

void Experiment::Reflect(engine::TypeBuilder<Experiment>& type) {
    type.Field<&Experiment::name>("name").Field<&Experiment::variants>("variants");
}

void ExperimentsList::Reflect(engine::TypeBuilder<ExperimentsList>& type) {
    type.Field<&ExperimentsList::experiments>("experiments");
}

}  // namespace Quilvex::GameUtils
