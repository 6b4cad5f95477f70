#pragma once
// The app's key-value preference store: 32-bit integers, 32-bit floats and
// texts under text keys. A key holds one value of one type at a time; writing
// it with another type replaces the value, and reading it with a getter of a
// different type yields that getter's default, as engine preference stores do.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class PreferenceStore {
  public:
    struct Entry {
        enum class Type { Int, Float, Text };
        std::string key;
        Type type = Type::Int;
        int32_t i = 0;
        float f = 0;
        std::string s;
    };

    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string GetString(const std::string& key, std::string def = "") const = 0;
    // Texts read from disk keep this many spare bytes allocated after them, so that a reader that
    // reads past a text's end in blocks (simdjson) can read the lent text in place.
    static constexpr std::size_t kTextSlack = 64;
    // The text under `key` in place, without a copy; null when there is none or the store keeps no
    // text it can lend. Valid until the key is next written or deleted.
    virtual const std::string* PeekString(const std::string& /*key*/) const { return nullptr; }
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every change so far durable. False when the write failed; the
    // changes stay pending and the next Flush tries again.
    virtual bool Flush() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<Entry> Entries() const = 0;
    // Why the last Flush failed, in words for the user ("the disk is full"); empty after a success.
    virtual std::string FlushProblem() const { return {}; }
    // A value stored under `key` that this build cannot read (an unknown type, a missing value), as the
    // text closest to what is stored; such a key reads as absent and a write replaces it.
    virtual std::optional<std::string> UnreadableValue(const std::string& /*key*/) const {
        return std::nullopt;
    }
};

}  // namespace vt
