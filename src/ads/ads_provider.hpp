#pragma once

#include <functional>
#include <memory>

#include "ads/ads_impl.hpp"

namespace engine {
class World;
}

namespace Templates::Ads {

// The program's choice of advert provider, a world service: when make is set, the ads manager
// takes its provider from it on creation instead of the do-nothing one.
struct AdsProviderChoice {
    std::function<std::unique_ptr<IAdsImpl>(engine::World&)> make;
};

}  // namespace Templates::Ads
