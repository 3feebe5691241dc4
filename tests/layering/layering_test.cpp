// Checks that every source file includes headers only from its own folder or from folders its
// target links, so the build's dependency graph is the one the code really has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One target of the build: the folder it owns, left empty for a target without one, and the names
// of the targets it links directly.
struct Layer {
    std::string folder;
    std::vector<std::string> links;
};

using Layers = std::map<std::string, Layer>;

// Each line reads as target, folder, then its links, split at white space. The line "levels levels
// engine" gives target levels the folder levels and one link, engine.
Layers ReadLayers(std::istream& in) {
    Layers layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string target;
        Layer layer;
        // A blank line, or one that holds a target name alone, adds no layer.
        if (!(words >> target >> layer.folder))
            continue;
        if (layer.folder == "-")
            layer.folder.clear();
        for (std::string link; words >> link;)
            layer.links.push_back(link);
        // A later line for the same target replaces the earlier one.
        layers[target] = layer;
    }
    return layers;
}

// The folder that owns a path: the longest recorded folder that is a prefix of it.
std::string OwningFolder(const Layers& layers, const std::string& path) {
    std::string best;
    for (const auto& [target, layer] : layers) {
        const auto& f = layer.folder;
        // The added slash keeps folder "core" from claiming "core_extra/a.hpp". With both "engine"
        // and "engine/base" recorded, "engine/base/log.hpp" goes to the longer "engine/base".
        if (!f.empty() && path.starts_with(f + "/") && f.size() > best.size())
            best = f;
    }
    return best;
}

// The folders a file of `folder` may include from: its own and those of the targets its folder's
// targets link directly. A target without a folder (the whole engine) stands for what it links.
std::set<std::string> AllowedFolders(const Layers& layers, const std::string& folder) {
    std::set<std::string> allowed{folder};
    std::vector<std::string> pending;
    // Several targets may share one folder, so the links of each of them are pooled.
    for (const auto& [target, layer] : layers)
        if (layer.folder == folder)
            pending.insert(pending.end(), layer.links.begin(), layer.links.end());
    std::set<std::string> seen;
    while (!pending.empty()) {
        auto target = pending.back();
        pending.pop_back();
        // A target is expanded once, which also ends the loop when folderless targets link each
        // other in a circle.
        if (!seen.insert(target).second)
            continue;
        auto it = layers.find(target);
        // A link that has no line in the layers file grants no folder.
        if (it == layers.end())
            continue;
        // The walk stops at a target that has a folder and does not follow its links, so a link of
        // a link stays forbidden. Only a folderless target passes its own links on.
        if (!it->second.folder.empty())
            allowed.insert(it->second.folder);
        else
            pending.insert(pending.end(), it->second.links.begin(), it->second.links.end());
    }
    return allowed;
}

// Every include that reaches across the layers, as "file: included header".
std::vector<std::string> Violations(const Layers& layers, const fs::path& root) {
    // Matches the quoted form alone, so angle bracket includes are not judged. Group 1 holds the
    // path between the quotes.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp"))
            continue;
        auto file = fs::relative(entry.path(), root).generic_string();
        auto folder = OwningFolder(layers, file);
        // A file outside the recorded folders has no target to judge it by and is passed over.
        if (folder.empty())
            continue;
        auto allowed = AllowedFolders(layers, folder);
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, match, include))
                continue;
            std::string header = match[1];
            // Headers are looked up from the root. One written relative to its includer, such as
            // "level_world.hpp", is normally not found there and is skipped.
            if (!fs::exists(root / header))
                continue;
            auto owner = OwningFolder(layers, header);
            if (!owner.empty() && !allowed.contains(owner))
                found.push_back(file + ": " + header);
        }
    }
    return found;
}

}  // namespace

TEST(Layering, EveryIncludeStaysWithinTheLinkedTargets) {
    std::ifstream in(GG_LAYERS_FILE);
    ASSERT_TRUE(in) << "no layers file at " << GG_LAYERS_FILE;
    auto layers = ReadLayers(in);
    // Without recorded folders no file would have an owner and the check would pass on nothing, so
    // a nearly empty layers file has to fail here.
    ASSERT_GT(layers.size(), 5u);
    auto violations = Violations(layers, GG_SOURCE_ROOT);
    std::string list;
    for (const auto& v : violations)
        list += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << "includes from folders the target does not link:" << list;
}

// Target engine has no folder and stands for engine_base, so both files may include the log
// header. Target finish does not link levels, which leaves exactly one violation.
TEST(Layering, AnIncludeOfAnUnlinkedSiblingIsCaughtThroughAnInterfaceTarget) {
    auto root = fs::temp_directory_path() / "gg_layering_fixture";
    // Clears what an interrupted earlier run may have left behind, since stray files would be
    // scanned too.
    fs::remove_all(root);
    for (auto dir : {"engine/base", "levels", "finish"})
        fs::create_directories(root / dir);
    std::ofstream(root / "engine/base/log.hpp") << "#pragma once\n";
    std::ofstream(root / "levels/level_manager.hpp") << "#include \"engine/base/log.hpp\"\n";
    std::ofstream(root / "finish/finish_panel.cpp")
        << "#include \"engine/base/log.hpp\"\n#include \"levels/level_manager.hpp\"\n";
    std::istringstream text(
        "engine_base engine/base\nengine - engine_base\nlevels levels engine\nfinish finish "
        "engine\n");
    auto violations = Violations(ReadLayers(text), root);
    // The folder goes before the assertions, because a failed ASSERT returns from the test at
    // once.
    fs::remove_all(root);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0], "finish/finish_panel.cpp: levels/level_manager.hpp");
}

// Target finish links levels and levels links core. The include of the level manager is therefore
// allowed, while the include of core/hub.hpp needs a direct link that finish does not have.
TEST(Layering, AnIncludeReachedOnlyThroughALinkOfALinkIsCaught) {
    // The process id keeps two runs at the same time out of each other's folder.
    auto root = fs::temp_directory_path() / ("gg_layering_indirect_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (auto dir : {"core", "levels", "finish"})
        fs::create_directories(root / dir);
    std::ofstream(root / "core/hub.hpp") << "#pragma once\n";
    std::ofstream(root / "levels/level_manager.hpp") << "#include \"core/hub.hpp\"\n";
    std::ofstream(root / "finish/finish_panel.cpp")
        << "#include \"levels/level_manager.hpp\"\n#include \"core/hub.hpp\"\n";
    std::istringstream text("core core\nlevels levels core\nfinish finish levels\n");
    auto violations = Violations(ReadLayers(text), root);
    fs::remove_all(root);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0], "finish/finish_panel.cpp: core/hub.hpp");
}
