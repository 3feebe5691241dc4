#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/callback.hpp"

namespace engine {

// A multicast list of handlers, raised in the order they were added. A handler added during a
// raise waits for the next raise; one removed during a raise is not called after its removal.
// An error from a handler stops the raise and reaches the raiser.
template <class... Args>
class CallbackList {
public:
    using Handler = Callback<Args...>;

    void Add(Handler handler) { entries_.push_back({std::move(handler), true}); }

    template <auto Method, class T>
    void Add(T* instance) {
        Add(Handler::template Bind<Method>(instance));
    }

    // Takes out the most recently added equal handler; answers whether there was one.
    bool Remove(const Handler& handler) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& entry = entries_[i];
            if (entry.live && entry.handler == handler) {
                entry.live = false;
                if (depth_ == 0) {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    hasDead_ = true;
                }
                return true;
            }
        }
        return false;
    }

    template <auto Method, class T>
    bool Remove(T* instance) {
        return Remove(Handler::template Bind<Method>(instance));
    }

    void Clear() {
        for (Entry& entry : entries_) {
            entry.live = false;
        }
        hasDead_ = true;
        Compact();
    }

    void Raise(Args... args) {
        DepthGuard guard{*this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].live) {
                // The call reads the handler before it runs, so a handler that grows the list is
                // safe.
                entries_[i].handler(args...);
            }
        }
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t Count() const {
        std::size_t live = 0;
        for (const Entry& entry : entries_) {
            live += entry.live ? 1 : 0;
        }
        return live;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Handler handler;
        bool live;
    };

    struct DepthGuard {
        CallbackList& list;
        explicit DepthGuard(CallbackList& l) : list(l) { ++list.depth_; }
        ~DepthGuard() {
            if (--list.depth_ == 0) {
                list.Compact();
            }
        }
    };

    void Compact() {
        if (hasDead_ && depth_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return !e.live; });
            hasDead_ = false;
        }
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool hasDead_ = false;
};

}  // namespace engine
