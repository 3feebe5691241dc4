#pragma once

#include "core/singleton.hpp"
#include "engine/base/callback.hpp"

namespace Templates {

// One-shot delayed calls. The two timed ones live on this component and are dropped with it; the
// asynchronous one runs on the engine's real-time queue and always reaches its callback.
class DelayHandler : public Singleton<DelayHandler> {
public:
    ENGINE_TYPE_NAME("Templates.DelayHandler")

    using Action = engine::Callback<>;

    void DelayedCallCoroutine(float delay, Action callback);
    void DelayedCallCoroutineRealtime(float delay, Action callback);
    void DelayedCallAsync(float delay, Action callback);
};

}  // namespace Templates
