/*
 * Keeps typed values in a sorted map and tells a derived store, through KeyChanged, which keys
 * really changed. The setters go through Put, which skips a value equal to the stored one, while
 * Load fills the map silently. The hook runs after the map has changed, so a Find from within it
 * sees the new value, or null after a deletion.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

#include <bit>
#include <cstdint>

namespace vt {

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : def;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, std::string def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::move(def);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
}
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void MemoryPreferenceStore::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

// True whatever the type, so a getter of another type may still return its default for this key.
bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

// Deleting an absent key reports nothing, so it leaves a persistent store with nothing to write.
void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) KeyChanged(key);
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry e;
        e.key = key;
        if (const auto* i = std::get_if<int32_t>(&value)) {
            e.type = Entry::Type::Int;
            e.i = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            e.type = Entry::Type::Float;
            e.f = *f;
        } else {
            e.type = Entry::Type::Text;
            e.s = std::get<std::string>(value);
        }
        out.push_back(std::move(e));
    }
    return out;
}

void MemoryPreferenceStore::Load(std::string key, Value value) {
    values_[std::move(key)] = std::move(value);
}

// The pointer leads into the map: it stays valid while other keys are added, but not once this key
// is deleted.
const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::Put(const std::string& key, Value value) {
    // The same value again changes nothing, so nothing is written: a start-up that saves the state
    // it has just read does not rewrite megabytes. Floats compare by their bits (-0 is not 0).
    if (auto it = values_.find(key); it != values_.end() && it->second.index() == value.index()) {
        // Comparing bits also lets a NaN match itself, which == would never do, so storing the
        // same NaN twice counts as no change. The type is compared first: an integer 1 over a
        // float 1 is a change.
        const auto* f = std::get_if<float>(&value);
        if (f ? std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(it->second))
              : it->second == value)
            return;
    }
    values_.insert_or_assign(key, std::move(value));
    KeyChanged(key);
}

}  // namespace vt
