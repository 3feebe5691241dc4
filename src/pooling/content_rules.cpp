/*
 * Registers a content check that goes through the library's PoolGroup assets and adds one problem
 * for each entry whose pool is null.
 */
#include "pooling/content_rules.hpp"

#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"
#include "pooling/pool.hpp"

namespace {

// A weighted draw that lands on an entry without a pool has nothing to spawn.
void CheckGroups(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    engine::ForEachAsset<PoolGroup>(
        library, [&problems](const std::string& file, const PoolGroup& group) {
            // The loop goes on after a hit, so one run reports all bad entries of a group. Indices
            // count from zero: a missing third pool reads poolsInGroup[2].pool.
            for (std::size_t i = 0; i < group.poolsInGroup.size(); ++i) {
                if (!group.poolsInGroup[i].pool) {
                    problems.push_back(file + ": " + std::string(PoolGroup::kTypeName) + " \"" +
                                       group.groupTag + "\": field \"poolsInGroup[" +
                                       std::to_string(i) + "].pool\": the entry has no pool");
                }
            }
        });
}

}  // namespace

void RegisterPoolingRules(engine::ContentValidator& validator) {
    validator.AddRule(&CheckGroups);
}
