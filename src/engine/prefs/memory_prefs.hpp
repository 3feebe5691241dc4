#pragma once

#include "engine/prefs/prefs.hpp"

namespace engine {

// A preference store with no backend: it lives only as long as the process, for tests, tools and
// the fallback when no file can be kept.
class MemoryPrefs final : public PrefsStore {
public:
    MemoryPrefs() = default;
};

}  // namespace engine
