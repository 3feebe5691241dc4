#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "scenario.hpp"

namespace scenario {
namespace {

// The indices the run said it saved, in order.
std::vector<int> SavedIndices(const std::string& output) {
    constexpr std::string_view kLine = "[info] <color=red> Saved current level index == ";
    std::vector<int> saved;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kLine, 0) == 0) {
            saved.push_back(std::stoi(line.substr(kLine.size())));
        }
    }
    return saved;
}

// Starts the program with its output in a file; once it has said it saved `lines` times, waits
// a little more and kills it without warning. Waiting for the lines rather than for a fixed time
// keeps the moments random on a fast machine and a slow, loaded one alike.
void RunAndKill(const std::vector<std::string>& args, const std::string& output, std::size_t lines,
                std::chrono::milliseconds after) {
    // The output of the run before must not count for this one.
    std::remove(output.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        static std::string program = GG_PROGRAM;
        argv.push_back(program.data());
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (SavedIndices(output).size() < lines && std::chrono::steady_clock::now() < deadline &&
           waitpid(child, &status, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

// What a run's log says about money, in order: wallet changes, watched videos and items bought.
struct MoneyEvent {
    std::string currency;  // empty for a video or a purchase
    std::int64_t change = 0;
    std::int64_t balance = 0;
    std::string bought;  // empty for a video or a wallet change
};

std::vector<MoneyEvent> MoneyEvents(const std::string& output) {
    constexpr std::string_view kWallet = "[info] Wallet: ";
    constexpr std::string_view kBought = "[info] OnBuyItem ";
    constexpr std::string_view kVideo = "[info] Rewarded ad rewarded.";
    std::vector<MoneyEvent> events;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line == kVideo) {
            events.emplace_back();
        } else if (line.rfind(kBought, 0) == 0) {
            MoneyEvent bought;
            bought.bought = line.substr(kBought.size());
            events.push_back(bought);
        } else if (line.rfind(kWallet, 0) == 0) {
            // "Wallet: Coin changed by -50, now 1100"
            const std::string rest = line.substr(kWallet.size());
            const std::size_t by = rest.find(" changed by ");
            const std::size_t now = rest.find(", now ");
            if (by == std::string::npos || now == std::string::npos) {
                continue;
            }
            MoneyEvent change;
            change.currency = rest.substr(0, by);
            change.change = std::stoll(rest.substr(by + 12, now - by - 12));
            change.balance = std::stoll(rest.substr(now + 6));
            events.push_back(change);
        }
    }
    return events;
}

// The money part of a store: balances, usable items, received gifts, gift progress.
struct MoneyState {
    std::map<std::string, std::int64_t> balances;
    std::set<std::string> owned;
    std::set<std::string> gifts;
    std::map<std::string, std::int32_t> giftProgress;
};

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

MoneyState ReadMoney(const engine::PrefsStore& store) {
    MoneyState state;
    for (const engine::PrefsEntry& entry : store.Entries()) {
        const auto* value = std::get_if<std::int32_t>(&entry.value);
        if (value == nullptr) {
            continue;
        }
        const std::string_view key = entry.key;
        if (EndsWith(key, "Amount") && !EndsWith(key, "PriceAmount")) {
            state.balances[std::string(key.substr(0, key.size() - 6))] = *value;
        } else if (EndsWith(key, "IsUnlockedToUse") && *value == 1) {
            state.owned.insert(std::string(key.substr(0, key.size() - 15)));
        } else if (EndsWith(key, "IsReceived") && *value == 1) {
            state.gifts.insert(std::string(key.substr(0, key.size() - 10)));
        } else if (EndsWith(key, "ReceiveProgress")) {
            state.giftProgress[std::string(key.substr(0, key.size() - 15))] = *value;
        }
    }
    return state;
}

// Checks that the store a killed run left is explained by a prefix of what its log says it did:
// every balance moved by exactly the logged changes up to one moment, and the items bought up to
// that moment are owned, and every other newly owned item is a received gift. Returns what is
// wrong, or nothing.
std::optional<std::string> MoneyFault(const MoneyState& before, const MoneyState& after,
                                      const std::vector<MoneyEvent>& events, bool firstRun) {
    std::map<std::string, std::int64_t> running = before.balances;
    // A purchase is paid by the debit or the watched video just before it, and each pays once.
    bool paid = false;
    for (const MoneyEvent& event : events) {
        if (!event.bought.empty()) {
            if (!paid) {
                return event.bought + " was bought without a payment just before";
            }
            paid = false;
            continue;
        }
        paid = event.change < 0 || event.currency.empty();
        if (event.currency.empty()) {
            continue;
        }
        auto [it, fresh] = running.try_emplace(event.currency, event.balance - event.change);
        // A store that never held the currency starts the log at the content's default amount.
        if (fresh && !firstRun && event.balance - event.change != 0) {
            return event.currency + " started at " + std::to_string(event.balance - event.change);
        }
        if (it->second + event.change != event.balance) {
            return event.currency + " went from " + std::to_string(it->second) + " by " +
                   std::to_string(event.change) + " to " + std::to_string(event.balance);
        }
        if (event.balance < 0) {
            return event.currency + " went negative";
        }
        it->second = event.balance;
    }
    std::set<std::string> newlyOwned;
    for (const std::string& item : after.owned) {
        if (!before.owned.contains(item)) {
            newlyOwned.insert(item);
        }
    }
    for (const auto& [gift, progress] : before.giftProgress) {
        const auto now = after.giftProgress.find(gift);
        if (now == after.giftProgress.end() || now->second < progress) {
            return "the gift progress of " + gift + " went back";
        }
    }
    std::map<std::string, std::int64_t> balances = before.balances;
    std::set<std::string> bought;
    for (std::size_t committed = 0;; ++committed) {
        bool matches =
            std::includes(newlyOwned.begin(), newlyOwned.end(), bought.begin(), bought.end());
        for (const std::string& item : newlyOwned) {
            matches = matches && (bought.contains(item) || after.gifts.contains(item));
        }
        for (const auto& [currency, amount] : after.balances) {
            const auto known = balances.find(currency);
            const std::int64_t expected = known == balances.end() ? amount : known->second;
            matches = matches && amount == expected && amount >= 0;
        }
        if (matches) {
            return std::nullopt;
        }
        if (committed == events.size()) {
            break;
        }
        const MoneyEvent& event = events[committed];
        if (!event.bought.empty()) {
            bought.insert(event.bought);
        } else if (!event.currency.empty()) {
            balances[event.currency] = event.balance;
        }
    }
    std::string said = "no moment of the log explains the store:";
    for (const auto& [currency, amount] : after.balances) {
        said += " " + currency + " " + std::to_string(amount);
    }
    for (const std::string& item : newlyOwned) {
        said += ", owns " + item;
    }
    said += "; the log:";
    for (const MoneyEvent& event : events) {
        if (!event.bought.empty()) {
            said += " bought " + event.bought;
        } else if (event.currency.empty()) {
            said += " video";
        } else {
            said += " " + event.currency + " " + std::to_string(event.balance);
        }
    }
    return said;
}

TEST_F(Scenario, KillsAtRandomMomentsLeaveTheLastSavedIndexAndTheMoneyTheLogAccountsFor) {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> lines(1, 3);
    std::uniform_int_distribution<int> delay(0, 120);
    const std::string output = (dataDir / "run.log").string();
    const std::string store = (dataDir / "prefs.sqlite").string();
    int before = 0;
    MoneyState moneyBefore;
    std::size_t linesSeen = 0;
    std::size_t moneySeen = 0;
    for (int run = 0; run < 6; ++run) {
        RunAndKill({"--headless", "--autoplay", "--levels", "40", "--seed", std::to_string(run),
                    "--data-dir", dataDir.string()},
                   output, static_cast<std::size_t>(lines(random)),
                   std::chrono::milliseconds(delay(random)));
        const std::vector<int> said = SavedIndices(output);
        linesSeen += said.size();
        engine::Log quiet;
        const auto prefs = engine::SqlitePrefs::Open(store, quiet, engine::PrefsAccess::ReadOnly);
        const int stored = prefs->GetInt("CurrentLevelIndex", 0);
        const int last = said.empty() ? before : said.back();
        const int previous = said.size() < 2 ? before : said[said.size() - 2];
        EXPECT_TRUE(stored == last || stored == previous)
            << "run " << run << ": stored " << stored << ", last line " << last;
        before = stored;

        const std::vector<MoneyEvent> events = MoneyEvents(output);
        moneySeen += events.size();
        const MoneyState moneyAfter = ReadMoney(*prefs);
        const std::optional<std::string> fault =
            MoneyFault(moneyBefore, moneyAfter, events, run == 0);
        EXPECT_FALSE(fault) << "run " << run << ": " << fault.value_or("");
        moneyBefore = moneyAfter;
    }
    EXPECT_GE(linesSeen, 3u) << "the runs were killed before they played";
    EXPECT_GE(moneySeen, 3u) << "the runs were killed before any money moved";
}

}  // namespace
}  // namespace scenario
