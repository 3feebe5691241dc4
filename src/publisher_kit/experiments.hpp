#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Quilvex::GameUtils {

// One A/B test: a name and the values an install may be given, one drawn per install.
struct Experiment {
    static constexpr std::string_view kTypeName = "Quilvex.GameUtils.Experiment";

    std::string name;
    std::vector<std::string> variants;

    static void Reflect(engine::TypeBuilder<Experiment>& type);
};

// The experiments that content declares, a data asset the kit's facade points at.
struct ExperimentsList {
    static constexpr std::string_view kTypeName = "Quilvex.GameUtils.ExperimentsList";

    std::vector<Experiment> experiments;

    static void Reflect(engine::TypeBuilder<ExperimentsList>& type);
};

}  // namespace Quilvex::GameUtils
