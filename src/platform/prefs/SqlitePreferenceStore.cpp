#include "platform/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace vt {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Stored type codes; they are part of the file format, never renumber them.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The shared-memory index of the write-ahead log could not be made: no room for it on a full disk.
bool NoSharedMemory(int rc) {
    return rc == SQLITE_IOERR_SHMOPEN || rc == SQLITE_IOERR_SHMSIZE || rc == SQLITE_IOERR_SHMMAP;
}

enum class OpenStatus { Ok, Damaged, NoSharedMemory, Failed };

struct Row {
    std::string key;
    int type = 0;
    int64_t number = 0;
    std::string text;
    bool readable = true;
};

// Reads text values straight from the file into a buffer of their own: through a query, a long
// history's text would be copied twice, into SQLite's buffer for the row and out again. One handle
// moves from row to row, since opening one compiles a statement.
class TextReader {
  public:
    explicit TextReader(sqlite3* db) : db_(db) {}
    ~TextReader() { Close(); }
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The text of `rowid` with the store's slack behind it; SQLITE_OK in `rc` on success.
    std::string Read(sqlite3_int64 rowid, int* rc) {
        std::string text;
        // A handle that failed to move is of no further use.
        if (blob_ && (*rc = sqlite3_blob_reopen(blob_, rowid)) != SQLITE_OK) Close();
        if (!blob_ &&
            (*rc = sqlite3_blob_open(db_, "main", "prefs", "tvalue", rowid, 0, &blob_)) != SQLITE_OK) {
            Close();
            return text;
        }
        const int size = sqlite3_blob_bytes(blob_);
        text.reserve(static_cast<size_t>(size) + PreferenceStore::kTextSlack);
        text.resize(static_cast<size_t>(size));
        *rc = sqlite3_blob_read(blob_, text.data(), size, 0);
        return text;
    }

    // Ends the read the open handle holds.
    void Close() {
        if (blob_) sqlite3_blob_close(blob_);
        blob_ = nullptr;
    }

  private:
    sqlite3* db_;
    sqlite3_blob* blob_ = nullptr;
};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves the damaged file (and its write-ahead log, which would otherwise be
// replayed into the fresh database) to the first free "<name>.damaged-<n>".
bool MoveAside(const fs::path& file, fs::path* moved, std::string* error) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        fs::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec)) continue;
        fs::rename(file, target, ec);
        if (ec) {
            *error = "cannot move the damaged file aside: " + ec.message();
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = WithSuffix(file, suffix);
            if (!fs::exists(side, ec)) continue;
            fs::rename(side, WithSuffix(target, suffix), ec);
            if (ec) {
                *error = "cannot move " + side.string() + " aside: " + ec.message();
                return false;
            }
        }
        SyncFolder(file.parent_path());
        *moved = target;
        return true;
    }
    *error = "no free name to move the damaged file to";
    return false;
}

}  // namespace

struct detail::PrefsDatabase {
    sqlite3* handle = nullptr;
    Statement upsert{nullptr, &sqlite3_finalize};
    Statement remove{nullptr, &sqlite3_finalize};

    ~PrefsDatabase() {
        upsert.reset();
        remove.reset();
        sqlite3_close_v2(handle);
    }

    bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    int Prepare(const char* sql, Statement* out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
        out->reset(s);
        return rc;
    }
};

namespace {

// Opens (or creates) the database and reads every row. Damage anywhere on the
// way is reported as such, so that the caller can move the file aside.
using detail::PrefsDatabase;

OpenStatus OpenAndRead(const fs::path& file, PrefsDatabase& db, std::vector<Row>* rows, std::string* error,
                       bool exclusive) {
    int rc = sqlite3_open_v2(file.c_str(), &db.handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        *error = db.handle ? sqlite3_errmsg(db.handle) : sqlite3_errstr(code);
        return IsDamage(code)         ? OpenStatus::Damaged
               : NoSharedMemory(code) ? OpenStatus::NoSharedMemory
                                      : OpenStatus::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.handle, 1);
    sqlite3_busy_timeout(db.handle, 2000);
    // Before the first read: the write-ahead log then keeps its index in this process's memory.
    if (exclusive && (rc = sqlite3_exec(db.handle, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr,
                                        nullptr)) != SQLITE_OK)
        return fail(rc);

    Statement st{nullptr, &sqlite3_finalize};
    if ((rc = db.Prepare("PRAGMA journal_mode=WAL", &st)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return fail(rc);
    std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (mode != "wal") log::Warn("Preferences: write-ahead log unavailable, using journal mode " + mode);
    st.reset();

    if ((rc = sqlite3_exec(db.handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    // Pages are read from a mapping of the file rather than copied in by a system call each: the
    // integrity check and the read of every row go through a large saved state twice. Writes still go
    // through SQLite's own file calls. A build of SQLite without mapping ignores it.
    if ((rc = sqlite3_exec(db.handle, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    if ((rc = db.Prepare("PRAGMA user_version", &st)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(st.get())) != SQLITE_ROW) return fail(rc);
    int version = sqlite3_column_int(st.get(), 0);
    st.reset();
    if (version > kSchemaVersion)
        log::Warn("Preferences: " + file.string() + " has schema version " + std::to_string(version) +
                  ", newer than this build's " + std::to_string(kSchemaVersion));

    rc = sqlite3_exec(db.handle,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                      "ivalue INTEGER, fvalue REAL, tvalue TEXT)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (version == 0) {
        std::string sql = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        if ((rc = sqlite3_exec(db.handle, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
    }

    if ((rc = db.Prepare("PRAGMA quick_check", &st)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(st.get())) != SQLITE_ROW) return fail(rc);
    std::string check = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    st.reset();
    if (check != "ok") {
        *error = "integrity check failed: " + check;
        return OpenStatus::Damaged;
    }

    // Text values come through the reader, the rest with the row.
    if ((rc = db.Prepare(
             "SELECT key, type, ivalue, CASE WHEN typeof(tvalue) = 'text' THEN NULL ELSE tvalue END, "
             "fvalue, typeof(tvalue) = 'text', rowid FROM prefs",
             &st)) != SQLITE_OK)
        return fail(rc);
    TextReader texts(db.handle);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!key) continue;
        Row row;
        row.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(st.get(), 0)));
        row.type = sqlite3_column_int(st.get(), 1);
        std::optional<std::string> text;  // the value's text column, when it holds text
        if (sqlite3_column_int(st.get(), 5) != 0) {
            text = texts.Read(sqlite3_column_int64(st.get(), 6), &rc);
            if (rc != SQLITE_OK) return fail(rc);
        }
        // A column's value as text, as SQLite gives a number or bytes in a text column.
        auto columnText = [&](int column) -> std::optional<std::string> {
            if (column == 3 && text) return text;
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column));
            if (!t) return std::nullopt;
            return std::string(t, static_cast<size_t>(sqlite3_column_bytes(st.get(), column)));
        };
        bool ok = false;
        if (row.type == kTypeInt || row.type == kTypeFloat) {
            ok = sqlite3_column_type(st.get(), 2) == SQLITE_INTEGER;
            row.number = sqlite3_column_int64(st.get(), 2);
            int64_t lo = row.type == kTypeInt ? std::numeric_limits<int32_t>::min() : 0;
            int64_t hi = row.type == kTypeInt ? std::numeric_limits<int32_t>::max()
                                              : std::numeric_limits<uint32_t>::max();
            ok = ok && row.number >= lo && row.number <= hi;
        } else if (row.type == kTypeText) {
            if (text) {
                ok = true;
                row.text = std::move(*text);
                text.reset();
            } else if (std::optional<std::string> other = columnText(3)) {
                ok = true;
                row.text.reserve(other->size() + PreferenceStore::kTextSlack);
                row.text.assign(*other);
            }
        }
        // A row this build cannot read stays in the file untouched until its key is written; what it
        // holds is kept as text so that the owner of the key can keep it aside first.
        if (!ok) {
            log::Warn("Preferences: skipped unreadable value of key \"" + row.key + "\"");
            row.readable = false;
            row.text.clear();
            for (int column : {3, 2, 4})
                if (std::optional<std::string> t = columnText(column)) {
                    row.text = std::move(*t);
                    break;
                }
        }
        rows->push_back(std::move(row));
    }
    texts.Close();
    if (rc != SQLITE_DONE) return fail(rc);
    st.reset();

    if ((rc = db.Prepare(
             "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, tvalue) VALUES(?1, ?2, ?3, ?4, ?5)",
             &db.upsert)) != SQLITE_OK)
        return fail(rc);
    if ((rc = db.Prepare("DELETE FROM prefs WHERE key = ?1", &db.remove)) != SQLITE_OK) return fail(rc);
    return OpenStatus::Ok;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, std::unique_ptr<PrefsDatabase> db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!Flush()) log::Error("Preferences: final flush of " + file_.string() + " failed: " + lastError_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    fs::path damagedCopy;
    std::error_code ec;
    // An empty file with no write-ahead log holds nothing SQLite can read, yet SQLite would take it for a
    // new database: it is damage all the same (a file cut to nothing), and the user must hear of it. SQLite
    // takes a file of one byte for an empty one too (a file system's quirk it works around).
    auto empty = [&](const fs::path& p) { return fs::exists(p, ec) && fs::file_size(p, ec) <= 1 && !ec; };
    const fs::path wal = WithSuffix(file, "-wal");
    if (empty(file) && (!fs::exists(wal, ec) || empty(wal))) {
        if (!MoveAside(file, &damagedCopy, error)) return nullptr;
        log::Error("Preferences: " + file.string() + " is empty; moved it to " + damagedCopy.string() +
                   " and started a new store");
    }
    bool exclusive = false;
    bool movedDamaged = false;
    for (;;) {
        auto db = std::make_unique<PrefsDatabase>();
        std::vector<Row> rows;
        OpenStatus status = OpenAndRead(file, *db, &rows, error, exclusive);
        if (status == OpenStatus::NoSharedMemory && !exclusive) {
            // A full disk has no room for the index, but the app can still read and run; the folder lock
            // keeps every other instance out, so none needs to share the index.
            log::Warn("Preferences: no room for the write-ahead log's index (" + *error +
                      "); keeping it in memory");
            exclusive = true;
            continue;
        }
        if (status == OpenStatus::Damaged && !movedDamaged) {
            std::string reason = *error;
            db.reset();  // close before moving the file
            if (!MoveAside(file, &damagedCopy, error)) return nullptr;
            log::Error("Preferences: " + file.string() + " is damaged (" + reason + "); moved it to " +
                       damagedCopy.string() + " and started a new store");
            movedDamaged = true;
            continue;
        }
        // A fresh file cannot be damaged: then, as on any other failure, something else is wrong.
        if (status != OpenStatus::Ok) return nullptr;
        std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, std::move(db)));
        for (Row& row : rows) {
            if (!row.readable)
                store->unreadable_.emplace(std::move(row.key), std::move(row.text));
            else if (row.type == kTypeInt)
                store->Load(std::move(row.key), static_cast<int32_t>(row.number));
            else if (row.type == kTypeFloat)
                store->Load(std::move(row.key), std::bit_cast<float>(static_cast<uint32_t>(row.number)));
            else
                store->Load(std::move(row.key), std::move(row.text));
        }
        store->damagedCopy_ = damagedCopy;
        return store;
    }
}

void SqlitePreferenceStore::KeyChanged(const std::string& key) {
    dirty_.insert(key);
    if (auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
}

std::optional<std::string> SqlitePreferenceStore::UnreadableValue(const std::string& key) const {
    auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return std::nullopt;
    return it->second;
}

std::string SqlitePreferenceStore::FlushProblem() const {
    if (lastError_.empty()) return {};
    switch (lastErrorCode_ & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "the data folder cannot be written to";
        case SQLITE_IOERR:
            return "the disk could not be written to (" + lastError_ + ")";
        default:
            return lastError_;
    }
}

bool SqlitePreferenceStore::FlushFailed(const char* step) {
    lastErrorCode_ = sqlite3_extended_errcode(db_->handle);
    lastError_ = std::string(step) + ": " + sqlite3_errmsg(db_->handle);
    db_->Exec("ROLLBACK");
    return false;
}

bool SqlitePreferenceStore::Flush() {
    if (dirty_.empty()) return true;
    if (!db_->Exec("BEGIN IMMEDIATE")) return FlushFailed("begin");
    for (const std::string& key : dirty_) {
        const Value* value = Find(key);
        sqlite3_stmt* st = value ? db_->upsert.get() : db_->remove.get();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<int32_t>(value)) {
                sqlite3_bind_int(st, 2, kTypeInt);
                sqlite3_bind_int64(st, 3, *i);
            } else if (const auto* f = std::get_if<float>(value)) {
                // The bit pattern is the value: a REAL column turns -0 into 0 and
                // NaN into NULL. fvalue is a readable copy for people with a shell.
                sqlite3_bind_int(st, 2, kTypeFloat);
                sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(*f));
                sqlite3_bind_double(st, 4, *f);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kTypeText);
                sqlite3_bind_text64(st, 5, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return FlushFailed("write");
    }
    if (!db_->Exec("COMMIT")) return FlushFailed("commit");
    dirty_.clear();
    lastError_.clear();
    return true;
}

}  // namespace vt
