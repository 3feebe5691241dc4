/*
 * Checks the experiments that content declares and the reward components that name them. The first
 * pass goes over the experiment lists, reports their faults and gathers the declarations by name.
 * The second goes over the written components and looks up each reward's experiment there, so it
 * must run after the first.
 */
#include "publisher_kit/settings/experiment_rules.hpp"

#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"
#include "publisher_kit/experiments.hpp"
#include "publisher_kit/settings/reward_experiment.hpp"

namespace Quilvex::GameUtils {

namespace {

// Each declared experiment by name, with the file that declares it.
struct Declared {
    std::string file;
    // Held by value, so the second pass does not depend on the list that the callback was lent.
    Experiment experiment;
};

// A list's faults: an experiment without a name or variants, or a name or variant given twice.
void CheckList(const std::string& file, const ExperimentsList& list,
               std::vector<std::string>& problems) {
    std::set<std::string> names;
    for (const Experiment& experiment : list.experiments) {
        const std::string where = file + ": experiment \"" + experiment.name + "\": ";
        // insert gives false for a name already seen in this list; an empty name is reported
        // without being inserted.
        if (experiment.name.empty() || !names.insert(experiment.name).second) {
            problems.push_back(where + "every experiment needs a name of its own");
        }
        if (experiment.variants.empty()) {
            problems.push_back(where + "it has no variants to draw");
        }
        // A set drops repeats: 10, 20, 10 leaves two of three, and the sizes differ.
        if (std::set(experiment.variants.begin(), experiment.variants.end()).size() !=
            experiment.variants.size()) {
            problems.push_back(where + "a variant is given twice");
        }
    }
}

// The whole text must be a number of zero or more that fits an int. "50" passes; "50c" stops
// before its end, "-5" is negative, and "+5" is refused because from_chars takes no plus sign.
bool IsCoins(const std::string& variant) {
    int coins = 0;
    const char* end = variant.data() + variant.size();
    const auto [stop, error] = std::from_chars(variant.data(), end, coins);
    return error == std::errc() && stop == end && coins >= 0;
}

void CheckExperiments(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    std::map<std::string, Declared> declared;
    engine::ForEachAsset<ExperimentsList>(
        library, [&](const std::string& file, const ExperimentsList& list) {
            CheckList(file, list, problems);
            for (const Experiment& experiment : list.experiments) {
                declared.emplace(experiment.name, Declared{file, experiment});
            }
        });
    engine::ForEachWrittenComponent(library, [&](const engine::WrittenComponent& written) {
        // A reward component whose experiment is absent or not a string is passed over here.
        if (written.type != RewardExperiment::kTypeName || !written.fields.contains("experiment") ||
            !written.fields["experiment"].is_string()) {
            return;
        }
        const std::string name = written.fields["experiment"].get<std::string>();
        const auto found = declared.find(name);
        if (found == declared.end()) {
            problems.push_back(written.Where("experiment") + "\"" + name +
                               "\" is not a declared experiment");
            return;
        }
        for (const std::string& variant : found->second.experiment.variants) {
            if (!IsCoins(variant)) {
                problems.push_back(written.Where("experiment") + "the variant \"" + variant +
                                   "\" of \"" + name + "\" (" + found->second.file +
                                   ") is not a whole number of coins");
            }
        }
    });
}

}  // namespace

void RegisterExperimentRules(engine::ContentValidator& validator) {
    validator.AddRule(&CheckExperiments);
}

}  // namespace Quilvex::GameUtils
