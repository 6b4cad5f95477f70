#pragma once
// The preference store held in memory. It is the whole store for tests, and the
// in-memory side of the persistent stores, which hear of each changed key.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace vt {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, std::string def = "") const override;
    const std::string* PeekString(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, std::string value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override { return true; }
    std::vector<Entry> Entries() const override;

  protected:
    using Value = std::variant<int32_t, float, std::string>;

    // Called after a key was set or deleted (a persistent store marks it dirty).
    virtual void KeyChanged(const std::string& /*key*/) {}
    // Fills the map without reporting a change, for values read from disk.
    void Load(std::string key, Value value);
    // The current value of a key, or null when it is absent.
    const Value* Find(const std::string& key) const;

  private:
    void Put(const std::string& key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace vt
