#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.hpp"
#include "economy/currency.hpp"
#include "engine/base/callback_list.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// The player's amounts of each currency, and the one place where they change. Amounts live in
// the preference store, so every wallet of every scene sees the same ones.
class PlayerWallet : public Singleton<PlayerWallet> {
public:
    ENGINE_TYPE_NAME("Templates.PlayerWallet")

    std::int32_t defaultCoins = 0;
    // Raised after every successful change of any amount.
    engine::CallbackList<> OnCurrencyChanged;

    void IncreaseCurrency(std::string_view type, std::int32_t value);
    void DecreaseCurrency(std::string_view type, std::int32_t value);
    bool HasCurrency(std::string_view type, std::int32_t amount);
    std::int32_t GetCurrencyCurrentValue(std::string_view type);

    static void Reflect(engine::TypeBuilder<PlayerWallet>& type);

    void OnCreate() override;

private:
    using CurrencyMap = std::map<std::string, Currency, std::less<>>;

    CurrencyMap& Currencies();
    void InitializeCurrencies();
    void AddNewCurrencyType(std::string_view type, std::int32_t defaultAmount);
    void ChangeCurrency(std::string_view type, std::int64_t value);
    Currency& GetCurrency(std::string_view type);
    bool IsNewCurrencyTypeRequested(std::string_view type);
    static bool IsVideoCurrencyRequested(std::string_view type);
    [[noreturn]] static void ExOnVideoCurrencyRequested();

    std::optional<CurrencyMap> _currencies;
};

}  // namespace Templates
