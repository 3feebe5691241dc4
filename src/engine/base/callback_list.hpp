#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/callback.hpp"

namespace engine {

// A multicast list of handlers, raised in the order they were added. A handler added during a
// raise waits for the next raise; one removed during a raise is not called after its removal. A
// handler whose bound object has been destroyed is forgotten instead of called. An error from a
// handler stops the raise and reaches the raiser.
template <class... Args>
class CallbackList {
public:
    using Handler = Callback<Args...>;

    // Room for a few handlers is made with the list, when its owner is built, so that the first
    // handlers added during play do not allocate.
    static constexpr std::size_t kReserved = 4;

    CallbackList() { entries_.reserve(kReserved); }
    CallbackList(const CallbackList& other) : CallbackList() { *this = other; }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            entries_.assign(other.entries_.begin(), other.entries_.end());
            hasDead_ = other.hasDead_;
        }
        return *this;
    }
    CallbackList& operator=(CallbackList&&) noexcept = default;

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
                Forget(entry);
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

    // The raise tells the current world's object table, and that of the first bound handler it
    // calls, that a raise is running, so that work which would free this list waits.
    void Raise(Args... args) {
        RaiseScope active;
        active.Enter(HandleTable::Active());
        RaiseScope scope;
        {
            DepthGuard guard{*this};
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = entries_[i];
                if (!entry.live) {
                    continue;
                }
                const CallbackGuard& owner = entry.handler.guard();
                if (owner.table != nullptr) {
                    if (!owner.table->Alive(owner.handle)) {
                        entry.live = false;
                        hasDead_ = true;
                        continue;
                    }
                    if (owner.table != active.table) {
                        scope.Enter(owner.table);
                    }
                }
                entry.handler.Invoke(args...);
            }
        }
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t Count() const {
        std::size_t live = 0;
        for (const Entry& entry : entries_) {
            live += entry.live && entry.handler.guard().Alive() ? 1 : 0;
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

    // Ends the raise in the table last of all, after the list is done with its own members.
    struct RaiseScope {
        HandleTable* table = nullptr;
        void Enter(HandleTable* owner) {
            if (table == nullptr && owner != nullptr) {
                table = owner;
                table->BeginRaise();
            }
        }
        ~RaiseScope() {
            if (table != nullptr) {
                table->EndRaise();
            }
        }
    };

    void Forget(Entry& entry) {
        entry.live = false;
        hasDead_ = true;
        Compact();
    }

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
