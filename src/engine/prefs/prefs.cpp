/*
 * Holds preferences in memory and tracks what changed since the last commit. The setters go
 * through Touch, which finds or adds a slot and lists it in dirty_, while a delete empties the
 * slot but leaves it there so that the backend still learns of the key. Commit hands the store to
 * the backend, and SettlePending then lowers the flags and drops the emptied slots.
 */
#include "engine/prefs/prefs.hpp"

#include <utility>

namespace engine {

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::int32_t>(value) : nullptr;
    return typed ? *typed : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : std::string(fallback);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Touch(key).value = PrefsValue(value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Touch(key).value = PrefsValue(value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Slot& slot = Touch(key);
    // Assigning into the string already there keeps its buffer when the key is rewritten.
    auto* text = slot.value ? std::get_if<std::string>(&*slot.value) : nullptr;
    if (text != nullptr) {
        text->assign(value);
    } else {
        slot.value.emplace(std::in_place_type<std::string>, value);
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a key that is absent or already deleted records no change.
    if (it != values_.end() && it->second.value) {
        it->second.value.reset();
        MarkDirty(it);
    }
}

// dirty_ holds iterators into values_, so both are emptied together. Writes made afterwards are
// listed as usual and follow the clearing.
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void PrefsStore::Reserve(std::string_view key) {
    // An empty slot reads as absent; the list of changes grows to take every known key.
    if (values_.find(key) == values_.end()) {
        values_.emplace(std::string(key), Slot{});
    }
    // A slot is listed once at most, so room for one iterator per slot is enough. With 5 slots and
    // room for 4, this reserves 10.
    if (dirty_.capacity() < values_.size()) {
        dirty_.reserve(values_.size() * 2);
    }
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        if (slot.value) {
            entries.push_back({key, *slot.value});
        }
    }
    return entries;
}

void PrefsStore::Commit() {
    if (!HasChanges()) {
        return;
    }
    // A failed save keeps the changes pending; without a backend they count as settled at once.
    if (backend_ == nullptr || backend_->SaveChanges(*this)) {
        SettlePending();
    }
}

void PrefsStore::ForgetAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
}

// Every value becomes a change to write, for storage that holds none of them yet.
void PrefsStore::MarkAllChanged() {
    dirty_.clear();
    clearAll_ = false;
    for (auto it = values_.begin(); it != values_.end();) {
        if (!it->second.value) {
            it = values_.erase(it);
            continue;
        }
        // MarkDirty passes over a flagged slot, so without this a slot that was pending before
        // would be missing from the emptied list.
        it->second.dirty = false;
        MarkDirty(it++);
    }
}

// Deletes are settled by dropping their empty slots once the storage no longer holds the key.
void PrefsStore::SettlePending() {
    for (Values::iterator slot : dirty_) {
        if (slot->second.value) {
            slot->second.dirty = false;
        } else {
            // The dirty flag keeps a slot from being listed twice; a second listing would be a
            // dangling iterator after this erase.
            values_.erase(slot);
        }
    }
    dirty_.clear();
    clearAll_ = false;
}

// Deleted and reserved keys have slots without a value and are not counted.
std::size_t PrefsStore::ValueCount() const {
    std::size_t count = 0;
    for (const auto& [key, slot] : values_) {
        count += slot.value ? 1 : 0;
    }
    return count;
}

const PrefsValue* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() || !it->second.value ? nullptr : &*it->second.value;
}

void PrefsStore::MarkDirty(Values::iterator slot) {
    if (!slot->second.dirty) {
        slot->second.dirty = true;
        dirty_.push_back(slot);
    }
}

// Marks the slot without comparing values, so writing an equal value is still a change.
PrefsStore::Slot& PrefsStore::Touch(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{}).first;
    }
    MarkDirty(it);
    return it->second;
}

}  // namespace engine
