#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

// The type a stored value is meant to have.
enum class PrefsKind { Int, Float, String };

// How a whole number beyond the integer range is taken from storage: left out, or held at the
// nearest end of the range.
enum class IntRange { Refuse, Saturate };

// A value as a backend's storage held it, before the store checks it against its kind: nothing
// the store could have written, a whole number, one beyond int64, a real, or a text.
using StoredValue = std::variant<std::monostate, std::int64_t, std::uint64_t, double, std::string>;

class PrefsStore;

// Where a store keeps its values between runs (a file, the browser's storage). A backend reads
// its storage in through the store's Restore and saves what the store hands it.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // Saves the store's changes (ClearsAll, ForEachChange) or its whole content (Entries);
    // false leaves every change pending, for the next commit to hand over again.
    virtual bool SaveChanges(const PrefsStore& store) = 0;
};

// The key-value preference store: integers, floats and strings under string keys. A typed read of
// a key that holds another type answers the fallback. Writes wait in memory until Commit hands
// them to the backend; with no backend they last as long as the process.
class PrefsStore {
public:
    explicit PrefsStore(PrefsBackend* backend = nullptr) : backend_(backend) {}
    virtual ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Makes room for a key that play may write later, so that its first write allocates nothing;
    // it stores nothing, and the key stays absent until written.
    void Reserve(std::string_view key);

    // Every entry, sorted by key.
    std::vector<PrefsEntry> Entries() const;

    // Makes the writes since the last commit durable; a store with nothing pending does nothing.
    void Commit();

    // What a backend saves: whether every key was deleted first, then each changed key with its
    // value, or with nothing when it was deleted.
    bool HasChanges() const { return clearAll_ || !dirty_.empty(); }
    bool ClearsAll() const { return clearAll_; }
    template <class Visit>
    void ForEachChange(Visit&& visit) const {
        for (Values::iterator slot : dirty_) {
            visit(slot->first, slot->second.value ? &*slot->second.value : nullptr);
        }
    }

protected:
    // Takes one value that a backend read, with the checks every backend shares: a value of
    // another type than its kind is refused; a whole number beyond the integer range is refused
    // or saturated as the backend asks; a number beyond the float range is saturated; nothing is
    // ever wrapped. A restored value is no change. False when the value was refused.
    bool Restore(std::string_view key, PrefsKind kind, StoredValue value,
                 IntRange range = IntRange::Refuse);
    // Forgets every value and every change, for storage that turned out unreadable.
    void ForgetAll();
    // Makes every value a change, for storage that has to be written anew.
    void MarkAllChanged();
    // Ends the pending changes as saved.
    void SettlePending();
    std::size_t ValueCount() const;

private:
    // A deleted key stays as an empty slot until the delete is committed.
    struct Slot {
        std::optional<PrefsValue> value;
        bool dirty = false;
    };
    using Values = std::map<std::string, Slot, std::less<>>;

    const PrefsValue* Find(std::string_view key) const;
    void MarkDirty(Values::iterator slot);
    Slot& Touch(std::string_view key);

    PrefsBackend* backend_;
    Values values_;
    // The slots changed since the last commit; map iterators stay valid while their slot lives.
    std::vector<Values::iterator> dirty_;
    bool clearAll_ = false;
};

}  // namespace engine
