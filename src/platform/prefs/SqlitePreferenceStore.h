#pragma once
// The preference store kept in one SQLite database file. Everything is read at
// open; changes live in memory until Flush writes the changed keys in one
// transaction (WAL, synchronous=FULL), so a flushed value survives a crash or a
// power cut whole, and an interrupted flush leaves the previous values.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace vt {
namespace detail {
struct PrefsDatabase;
}

class SqlitePreferenceStore final : public MemoryPreferenceStore {
  public:
    // Null with a message in *error when the file cannot be opened or created.
    // A file that is not a readable database is never overwritten: it is moved
    // aside as "<name>.damaged-<n>" and a fresh store is started in its place.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, std::string* error);

    ~SqlitePreferenceStore() override;  // flushes what is still pending
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool Flush() override;

    bool RecoveredFromDamage() const { return !damagedCopy_.empty(); }
    // Where the damaged file was moved to; empty unless RecoveredFromDamage().
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }
    const std::filesystem::path& File() const { return file_; }
    // The reason of the last failed Flush, for the caller's log line.
    const std::string& LastError() const { return lastError_; }
    std::string FlushProblem() const override;
    std::optional<std::string> UnreadableValue(const std::string& key) const override;

  private:
    SqlitePreferenceStore(std::filesystem::path file, std::unique_ptr<detail::PrefsDatabase> db);
    void KeyChanged(const std::string& key) override;
    bool FlushFailed(const char* step);

    std::filesystem::path file_;
    std::unique_ptr<detail::PrefsDatabase> db_;
    std::set<std::string, std::less<>> dirty_;
    std::filesystem::path damagedCopy_;
    std::string lastError_;
    int lastErrorCode_ = 0;
    // Rows that could not be read, by key, as the text closest to what is stored.
    std::map<std::string, std::string, std::less<>> unreadable_;
};

}  // namespace vt
