#include "economy/register.hpp"

#include "economy/player_wallet.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
    registry.Component<PlayerWallet>();
}

}  // namespace Templates
