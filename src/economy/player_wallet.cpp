#include "economy/player_wallet.hpp"

#include "economy/currency_type.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/saturating.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace Templates {

void PlayerWallet::Reflect(engine::TypeBuilder<PlayerWallet>& type) {
    type.Field<&PlayerWallet::defaultCoins>("defaultCoins");
}

void PlayerWallet::OnCreate() {
    // Listeners normally come later, before their first frame, so this usually calls nobody.
    if (!OnCurrencyChanged.Empty()) {
        OnCurrencyChanged.Raise();
    }
}

void PlayerWallet::IncreaseCurrency(std::string_view type, std::int32_t value) {
    ChangeCurrency(type, value);
}

void PlayerWallet::DecreaseCurrency(std::string_view type, std::int32_t value) {
    // Negated in 64 bits: the negation of the smallest 32-bit amount does not fit in 32 bits.
    ChangeCurrency(type, -static_cast<std::int64_t>(value));
}

bool PlayerWallet::HasCurrency(std::string_view type, std::int32_t amount) {
    // A video price is counted down on the item itself, so it always looks affordable.
    if (IsVideoCurrencyRequested(type)) {
        return true;
    }
    return GetCurrencyCurrentValue(type) >= amount;
}

std::int32_t PlayerWallet::GetCurrencyCurrentValue(std::string_view type) {
    return GetCurrency(type).Current.Value();
}

PlayerWallet::CurrencyMap& PlayerWallet::Currencies() {
    if (!_currencies) {
        InitializeCurrencies();
    }
    return *_currencies;
}

void PlayerWallet::InitializeCurrencies() {
    _currencies.emplace();
    AddNewCurrencyType(EnumName(CurrencyType::Coin), defaultCoins);
    AddNewCurrencyType(EnumName(CurrencyType::Gem), 0);
}

void PlayerWallet::AddNewCurrencyType(std::string_view type, std::int32_t defaultAmount) {
    Currencies().emplace(std::string(type), Currency(std::string(type), defaultAmount));
}

void PlayerWallet::ChangeCurrency(std::string_view type, std::int64_t value) {
    const std::int32_t current = GetCurrencyCurrentValue(type);
    if (value < 0 && current + value < 0) {
        throw engine::Error("Player has no " + std::string(type) +
                            " currency. Check currency with HasCurrency(type, amount).");
    }
    Currency& currency = GetCurrency(type);
    currency.Current.SetValue(engine::SaturatingAdd(currency.Current.Value(), value));
    // Every change is logged with the new balance, so a session's money can be audited from its
    // log against what the store kept.
    engine::World::Current().log().Info("Wallet: {0} changed by {1}, now {2}", type, value,
                                        currency.Current.Value());
    if (!OnCurrencyChanged.Empty()) {
        OnCurrencyChanged.Raise();
    }
}

Currency& PlayerWallet::GetCurrency(std::string_view type) {
    if (IsVideoCurrencyRequested(type)) {
        ExOnVideoCurrencyRequested();
    }
    if (IsNewCurrencyTypeRequested(type)) {
        AddNewCurrencyType(type, 0);
    }
    return Currencies().find(type)->second;
}

bool PlayerWallet::IsNewCurrencyTypeRequested(std::string_view type) {
    return !Currencies().contains(type);
}

bool PlayerWallet::IsVideoCurrencyRequested(std::string_view type) {
    return type == EnumName(CurrencyType::Video);
}

void PlayerWallet::ExOnVideoCurrencyRequested() {
    throw engine::Error(
        "If the price of the product is a video, then the required number of videos for the "
        "purchase of the product should automatically decrease after each viewing of the video "
        "for this product. Implemented in Universal Shop Tab.");
}

}  // namespace Templates
