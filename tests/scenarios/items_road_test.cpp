#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "scenario.hpp"

namespace scenario {
namespace {

using nlohmann::json;

json ReadContent(const std::string& path) {
    std::ifstream in(std::string(GG_CONTENT_DIR) + "/" + path);
    return json::parse(in);
}

// The fields of the first component of the given type in a template file.
json TemplateFields(const std::string& path, const std::string& type) {
    const json file = ReadContent(path);
    for (const json& object : file["objects"]) {
        const json components = object.value("components", json::array());
        for (const json& component : components) {
            if (component["type"] == type) {
                return component["fields"];
            }
        }
    }
    ADD_FAILURE() << path << " has no " << type;
    return json::object();
}

struct Gift {
    std::string name;
    bool toUse = false;
    int increase = 0;
    int boost = 0;
    int progress = 0;
    bool received = false;
};

// The gift queue of the shipped levels, in the order its gifts are earned.
std::vector<Gift> ShippedGifts() {
    std::vector<Gift> gifts;
    const json queue =
        TemplateFields("templates/items.json", "Templates.ItemSystems.GiftSystem.GiftsQueue");
    for (const json& path : queue["_receivingQueue"]) {
        const json fields = ReadContent(path.get<std::string>())["fields"];
        Gift gift;
        gift.name = ReadContent(fields["InventoryData"].get<std::string>())["fields"]["Name"];
        gift.toUse = fields["UnlockType"] == "UnlockToUse";
        gift.increase = fields["IncreaseValue"];
        gift.boost = fields["BoostValue"];
        gifts.push_back(gift);
    }
    return gifts;
}

// The item names of each inventory group.
std::map<std::string, std::vector<std::string>> ShippedGroups() {
    std::map<std::string, std::vector<std::string>> groups;
    const json inventory =
        TemplateFields("templates/items.json", "Templates.ItemSystems.InventorySystem.Inventory");
    for (const json& path : inventory["_itemsGroups"]) {
        const json group = ReadContent(path.get<std::string>())["fields"];
        for (const json& item : group["Items"]) {
            groups[group["Name"]].push_back(
                ReadContent(item.get<std::string>())["fields"]["Name"].get<std::string>());
        }
    }
    return groups;
}

bool StartsWith(const std::string& line, std::string_view prefix) {
    return line.rfind(prefix, 0) == 0;
}

// What the bot's log says happened to the wallet, the gifts and the items, replayed on the
// shipped declarations.
struct Road {
    int coins = 0;
    std::vector<Gift> gifts = ShippedGifts();
    std::set<std::string> bought;
    std::set<std::string> watchedFor;  // items the bot watched a shop video for
    std::set<std::string> unlockedByVideo;
    int multiplied = 0;
    int wins = 0;

    Gift* Current() {
        for (Gift& gift : gifts) {
            if (!gift.received) {
                return &gift;
            }
        }
        return nullptr;
    }
    void AddProgress(Gift* gift, int amount) {
        if (gift == nullptr) {
            return;
        }
        gift->progress += amount;
        gift->received = gift->received || gift->progress >= 100;
    }

    void Replay(const std::vector<std::string>& lines, int reward) {
        int asked = 0;            // the multiplier asked for, while its video is out
        std::string offer;        // the gift offer whose video is out
        Gift* offered = nullptr;  // the gift of that offer
        const std::string kInfo = "[info] ";
        for (const std::string& whole : lines) {
            if (!StartsWith(whole, kInfo)) {
                continue;
            }
            const std::string line = whole.substr(kInfo.size());
            const bool watched = line == "autoplay: watches the advert to the end";
            const bool missed = line == "autoplay: closes the advert early" ||
                                line == "REWARDED VIDEO AD NOT READY";
            if (line == "OnWinLevel") {
                ++wins;
                // The gift panel adds the level's step once the reward has been taken.
                Gift* gift = Current();
                AddProgress(gift, gift != nullptr ? gift->increase : 0);
            } else if (StartsWith(line, "autoplay: asks for the video at x")) {
                asked =
                    std::stoi(line.substr(std::string("autoplay: asks for the video at x").size()));
            } else if (line == "autoplay: takes the plain reward") {
                coins += reward;
            } else if (StartsWith(line, "autoplay: watches the video of the ")) {
                offer = line.substr(std::string("autoplay: watches the video of the ").size());
                offered = Current();
                if (offer == "unlock offer") {
                    // The unlock is offered for the gift just received.
                    offered = nullptr;
                    for (Gift& gift : gifts) {
                        if (gift.received) {
                            offered = &gift;
                        }
                    }
                }
            } else if ((watched || missed) && asked > 0) {
                coins += watched ? reward * asked : reward;
                multiplied += watched ? 1 : 0;
                asked = 0;
            } else if ((watched || missed) && !offer.empty()) {
                if (watched && offer == "boost offer") {
                    AddProgress(offered, offered != nullptr ? offered->boost : 0);
                } else if (watched && offered != nullptr) {
                    unlockedByVideo.insert(offered->name);
                }
                offer.clear();
            } else if (StartsWith(line, "autoplay: watches a video for ")) {
                watchedFor.insert(
                    line.substr(std::string("autoplay: watches a video for ").size()));
            } else if (StartsWith(line, "autoplay: buys ")) {
                const std::string rest = line.substr(std::string("autoplay: buys ").size());
                const std::size_t at = rest.rfind(" for ");
                bought.insert(rest.substr(0, at));
                coins -= std::stoi(rest.substr(at + 5));
            }
        }
    }
};

int Flag(const json& dump, const std::string& key) {
    return dump.contains(key) ? dump[key].get<int>() : 0;
}

// Five levels of the shipped content played by the bot: the coins it was paid and spent, the
// progress of the gifts and the state of the items it bought and equipped are all in the store.
TEST_F(Scenario, FiveWonLevelsLeaveCoinsGiftsAndShopStateInTheStore) {
    ProgramRun run = Headless({"--autoplay", "--levels", "5", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    ASSERT_TRUE(run.Has("[info] autoplay: 5 levels won")) << run.out;

    const json dump = json::parse(PrefsJson());
    Road road;
    road.coins =
        TemplateFields("templates/economy_ui.json", "Templates.PlayerWallet")["defaultCoins"];
    // Seed 5 draws the level reward experiment's other arm.
    ASSERT_EQ(dump["Experiment.LevelReward"], "150");
    road.Replay(run.lines, 150);
    EXPECT_EQ(road.wins, 5);
    // The bot went the whole road: a multiplied reward and a purchase at least.
    EXPECT_GE(road.multiplied, 1) << run.out;
    EXPECT_FALSE(road.bought.empty()) << run.out;

    EXPECT_EQ(dump["CurrentLevelIndex"], 5);
    // The fourth level is the first boss: its win paid the gems it carries.
    EXPECT_EQ(Flag(dump, "GemAmount"),
              TemplateFields("scenes/Level_Boss_1.json", "Templates.WinGemReward")["_gems"]);
    EXPECT_EQ(dump["CoinAmount"], road.coins);
    for (const Gift& gift : road.gifts) {
        EXPECT_EQ(Flag(dump, gift.name + "ReceiveProgress"), gift.progress) << gift.name;
        EXPECT_EQ(Flag(dump, gift.name + "IsReceived"), gift.received ? 1 : 0) << gift.name;
        if (gift.received) {
            EXPECT_EQ(Flag(dump, gift.name + "IsUnlockedToShop"), 1) << gift.name;
            // Usable when received for use, unlocked by the gift panel's video or bought; a
            // shop video may have paid the whole price as well.
            const bool must = gift.toUse || road.unlockedByVideo.count(gift.name) > 0 ||
                              road.bought.count(gift.name) > 0;
            const bool may = must || road.watchedFor.count(gift.name) > 0;
            const bool usable = Flag(dump, gift.name + "IsUnlockedToUse") == 1;
            EXPECT_TRUE(usable ? may : !must) << gift.name;
        }
    }
    for (const std::string& item : road.bought) {
        EXPECT_EQ(Flag(dump, item + "IsUnlockedToUse"), 1) << item;
        EXPECT_EQ(Flag(dump, item + "IsFreshInShop"), 0) << item;
    }
    // Of each group, the item equipped last is the one equipped one.
    for (const auto& [group, items] : ShippedGroups()) {
        std::string last;
        for (const std::string& line : run.lines) {
            for (const std::string& item : items) {
                if (line == "[info] autoplay: equips " + item) {
                    last = item;
                }
            }
        }
        for (const std::string& item : items) {
            EXPECT_EQ(Flag(dump, item + "IsEquipped"), item == last ? 1 : 0)
                << group << " " << item;
        }
    }
}

}  // namespace
}  // namespace scenario
