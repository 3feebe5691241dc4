#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the shop catalogue's rules to validate: item and group names unique, every item for sale
// declared in the inventory, a price tag sprite for every currency a price uses, no negative
// price and no video price below one.
void RegisterShopRules(engine::ContentValidator& validator);

}  // namespace Templates
