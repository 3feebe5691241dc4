/*
 * Checks written content for negative coin amounts. The registered rule walks the written
 * components, matches each against a small table of type and field names, and appends one message
 * per offending field to the problem list. Covering another amount takes only another table row.
 */
#include "economy/content_rules.hpp"

#include <string>
#include <vector>

#include "economy/get_money_for_video.hpp"
#include "economy/player_wallet.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"

namespace Templates {

namespace {

struct AmountField {
    std::string_view type;
    const char* field;
};

// Amounts that are handed to the wallet as they stand: a negative one takes coins away, or starts
// a new player in debt.
constexpr AmountField kAmounts[] = {{PlayerWallet::kTypeName, "defaultCoins"},
                                    {UI::GetMoneyForVideo::kTypeName, "_moneyAmount"}};

void CheckAmounts(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    engine::ForEachWrittenComponent(library, [&problems](const engine::WrittenComponent& written) {
        for (const AmountField& amount : kAmounts) {
            // A field that the content does not write is passed over, as there is no written value
            // to judge.
            if (written.type != amount.type || !written.fields.contains(amount.field)) {
                continue;
            }
            const engine::Json& value = written.fields[amount.field];
            // Zero passes and -5 is reported; a value that is not a number is left alone here.
            if (value.is_number() && value.get<double>() < 0) {
                problems.push_back(written.Where(amount.field) + "the amount " + value.dump() +
                                   " is negative");
            }
        }
    });
}

}  // namespace

void RegisterEconomyRules(engine::ContentValidator& validator) {
    validator.AddRule(&CheckAmounts);
}

}  // namespace Templates
