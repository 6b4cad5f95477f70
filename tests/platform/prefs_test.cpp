/*
 * Checks the preference stores, first against a contract that the memory and SQLite stores share,
 * then the SQLite store against real files. A set value stays pending in its store until Flush or
 * the destructor writes it out, so a test that claims persistence opens the file again and reads
 * it there. Further tests damage the file or kill a process around a flush and check what the next
 * open finds. The last ones cover where the data folder lies and how it is created. All files are
 * kept in temporary folders that are removed with the test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace vt {
namespace {
namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string of its
        // own.
        std::string pattern = (fs::temp_directory_path() / "vt-prefs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal in ec rather than throwing out of a
        // destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller opens it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A failure is recorded but does not stop the test: the caller then receives null.
std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const fs::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// The same contract holds for every store; the SQLite one is also checked
// after a flush and a reopen, where the value must come back from disk.
struct StoreKind {
    const char* name;
    // True when values must survive closing the store; Reopen does nothing to an existing store
    // where it is false.
    bool persistent;
};
// GoogleTest finds this by its name and argument type and prints the store's name instead of raw
// bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

class PrefsContract : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        log::SetStderrEnabled(false);
        Reopen();
    }
    void TearDown() override { log::SetStderrEnabled(true); }

    // For the SQLite store: flush, close and open again, so reads come from disk.
    void Reopen() {
        // The memory store has no file to come back from. It is created once and kept, so the same
        // test bodies run on it with Reopen as a no-op.
        if (!GetParam().persistent) {
            if (!store_) store_ = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        // The store does not exist yet on the call from SetUp. Later a failed flush ends Reopen
        // here, with the old store still in place.
        if (store_) {
            ASSERT_TRUE(store_->Flush());
        }
        // Closes the old store before the new one opens, so the values read next come from the
        // file.
        store_.reset();
        store_ = OpenOrFail(folder_.path() / "prefs.db");
    }

    // Declared before store_ and so destroyed after it: the store closes its file before the
    // folder is removed.
    TempFolder folder_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PrefsContract, AbsentKeysGiveTheReadersDefault) {
    EXPECT_FALSE(store_->HasKey("missing"));
    EXPECT_EQ(store_->GetInt("missing"), 0);
    EXPECT_EQ(store_->GetInt("missing", 30), 30);
    EXPECT_EQ(store_->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store_->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("missing"), "");
    EXPECT_EQ(store_->GetString("missing", "{}"), "{}");
}

TEST_P(PrefsContract, OneKeyHoldsOneTypeAndOtherGettersGiveTheirDefault) {
    store_->SetInt("i", -42);
    store_->SetFloat("f", 1.5f);
    store_->SetString("s", "text");
    store_->SetInt("changed", 1);
    store_->SetString("changed", "now text");  // replaces the integer
    Reopen();

    // The defaults differ from the stored values, so a getter that converted between types would
    // be caught: GetFloat on the integer -42 must give 7, not -42.
    EXPECT_EQ(store_->GetInt("i", 7), -42);
    EXPECT_EQ(store_->GetFloat("i", 7.0f), 7.0f);
    EXPECT_EQ(store_->GetString("i", "d"), "d");
    EXPECT_EQ(store_->GetFloat("f", 7.0f), 1.5f);
    EXPECT_EQ(store_->GetInt("f", 7), 7);
    EXPECT_EQ(store_->GetString("s", "d"), "text");
    EXPECT_EQ(store_->GetInt("s", 7), 7);
    EXPECT_EQ(store_->GetString("changed"), "now text");
    EXPECT_EQ(store_->GetInt("changed", 9), 9);

    // Five sets on four keys: "changed" appears once, with its last type. The indexes below rely
    // on the entries being sorted by key.
    auto entries = store_->Entries();
    ASSERT_EQ(entries.size(), 4u);
    using T = PreferenceStore::Entry::Type;
    EXPECT_EQ(entries[0].key, "changed");
    EXPECT_EQ(entries[0].type, T::Text);
    EXPECT_EQ(entries[1].key, "f");
    EXPECT_EQ(entries[1].type, T::Float);
    EXPECT_EQ(entries[1].f, 1.5f);
    EXPECT_EQ(entries[2].key, "i");
    EXPECT_EQ(entries[2].i, -42);
    EXPECT_EQ(entries[3].key, "s");
    EXPECT_EQ(entries[3].s, "text");
}

TEST_P(PrefsContract, DeleteRemovesTheKey) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    // Puts both keys on disk first, so the delete must remove a stored value and not merely cancel
    // a pending one.
    Reopen();
    store_->DeleteKey("a");
    store_->DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", -1), -1);
    EXPECT_TRUE(store_->HasKey("b"));
    store_->SetInt("a", 3);  // a deleted key can come back
    Reopen();
    EXPECT_EQ(store_->GetInt("a"), 3);
}

TEST_P(PrefsContract, FloatsAndTextsComeBackBitForBit) {
    // Values that a detour through decimal text or a wider type could easily alter: a signed zero,
    // the smallest denormal, infinity and a NaN with its own bit pattern.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-7f,
                            3.4e38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};  // NaN with a payload
    for (size_t i = 0; i < std::size(floats); ++i) store_->SetFloat("f" + std::to_string(i), floats[i]);
    // The explicit length 10 keeps the text past the embedded zero byte; without it the string
    // would end after "nul".
    const std::string texts[] = {"", std::string("nul\0inside", 10), "Ünïcödé 🐰 兔子",
                                 std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(texts); ++i) store_->SetString("t" + std::to_string(i), texts[i]);
    store_->SetInt("min", std::numeric_limits<int32_t>::min());
    store_->SetInt("max", std::numeric_limits<int32_t>::max());
    Reopen();

    // Compared as bits, because == treats -0 and 0 as equal and a NaN as unequal to itself.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store_->GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store_->GetString("t" + std::to_string(i), "?"), texts[i]);
    EXPECT_EQ(store_->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store_->GetInt("max"), std::numeric_limits<int32_t>::max());
}

// Runs each contract test once per store. The lambda puts the store's name into the test's name
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsContract,
                         testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefsSqlite : public testing::Test {
  protected:
    void SetUp() override { log::SetStderrEnabled(false); }
    void TearDown() override { log::SetStderrEnabled(true); }
    // Only names the file; nothing exists there until a test opens a store or writes to it.
    fs::path File() const { return folder_.path() / "prefs.db"; }

    TempFolder folder_;
};

TEST_F(PrefsSqlite, ChangesReachDiskOnlyThroughFlushOrClose) {
    {
        // No Flush here: leaving the block destroys the store, and that alone has to write the
        // value.
        auto store = OpenOrFail(File());
        store->SetString("kept", "by the destructor");
    }
    auto a = OpenOrFail(File());
    EXPECT_EQ(a->GetString("kept"), "by the destructor");
    EXPECT_TRUE(a->Flush());  // nothing pending is not a failure
    a->SetInt("pending", 1);
    {
        auto b = OpenOrFail(File());  // a second reader sees only what was flushed
        EXPECT_FALSE(b->HasKey("pending"));
    }
    ASSERT_TRUE(a->Flush());
    // a is still open at this point, so the value can only have reached the file through its
    // Flush.
    auto c = OpenOrFail(File());
    EXPECT_EQ(c->GetInt("pending"), 1);
}

TEST_F(PrefsSqlite, FileUsesWriteAheadLogAndRecordsItsSchemaVersion) {
    // The store is a temporary, destroyed at the end of this statement, so the file is written and
    // closed before SQLite opens it directly below.
    OpenOrFail(File())->SetInt("x", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the first column of the first row as text. A statement that fails or finds no row
    // gives an empty string, which then fails the comparison.
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Releases the statement so that sqlite3_close can succeed; finalizing a null statement
        // does nothing.
        sqlite3_finalize(st);
        return value;
    };
    // Write-ahead logging is recorded in the database file, so this separate connection sees the
    // mode too.
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA user_version"), "1");
    EXPECT_EQ(pragma("SELECT ivalue FROM prefs WHERE key = 'x'"), "1");
    sqlite3_close(db);
}

TEST_F(PrefsSqlite, OpenFailsCleanlyWhereNoFileCanBe) {
    std::string error;
    // Open does not create missing parent folders.
    EXPECT_FALSE(SqlitePreferenceStore::Open(folder_.path() / "no such folder" / "prefs.db", &error));
    EXPECT_FALSE(error.empty());
    fs::create_directory(File());  // a folder where the file should be
    // Cleared so that a message left from the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(SqlitePreferenceStore::Open(File(), &error));
    EXPECT_FALSE(error.empty());
    // The folder stays where it was; it is not moved aside as a damaged file would be.
    EXPECT_TRUE(fs::is_directory(File()));
}

// Makes a real store file and then breaks it the way outside damage would.
using Damage = std::function<void(const fs::path&)>;

TEST_F(PrefsSqlite, DamagedFileIsMovedAsideNotLost) {
    struct Case {
        const char* what;
        Damage damage;
    };
    // Each damage function gets the path of a file that does not exist yet and leaves a broken one
    // there.
    const Case cases[] = {
        {"not a database at all",
         [](const fs::path& f) { WriteFile(f, "these are someone's notes, not a database"); }},
        {"table pages overwritten",
         [](const fs::path& f) {
             {
                 auto store = OpenOrFail(f);
                 // 200 values of 300 characters come to 60,000 bytes, well over the 12,288 the
                 // overwriting below needs.
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key" + std::to_string(i), std::string(300, 'v'));
             }  // closing checkpoints the log into the file
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 12287 and leaves the start alone. The file still begins
             // with SQLite's header, so the damage lies deeper than a check of the first bytes
             // would reach.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.path() / "prefs.db";
        c.damage(file);
        // Taken before the store opens, because opening moves the damaged file away.
        const std::string damagedBytes = ReadFile(file);

        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->RecoveredFromDamage());
        // The copy lies beside the original, with a number added to its name.
        EXPECT_EQ(store->DamagedCopy(), fs::path(file.string() + ".damaged-1"));
        EXPECT_EQ(ReadFile(store->DamagedCopy()), damagedBytes);
        EXPECT_TRUE(store->Entries().empty());

        // The fresh store works, and a second damage does not replace the first copy.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Flush());
        store.reset();
        // This store lives only for the statement, so the file is closed again before the next
        // line overwrites it.
        EXPECT_EQ(OpenOrFail(file)->GetInt("fresh"), 1);
        WriteFile(file, "damaged again");
        auto again = OpenOrFail(file);
        // The name ending in 1 is taken, so the second copy gets 2 and both sets of bytes survive.
        EXPECT_EQ(again->DamagedCopy(), fs::path(file.string() + ".damaged-2"));
        EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), damagedBytes);
        EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), "damaged again");
    }
}

// A file cut to nothing held the user's data once: it is set aside and reported like any damage, and
// a fresh store starts in its place.
TEST_F(PrefsSqlite, AnEmptyFileIsSetAsideAsDamageAndAFreshStoreStarts) {
    WriteFile(File(), "");
    auto store = OpenOrFail(File());
    EXPECT_TRUE(store->RecoveredFromDamage());
    EXPECT_TRUE(std::filesystem::exists(store->DamagedCopy()));
    store->SetInt("x", 5);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OpenOrFail(File())->GetInt("x"), 5);
}

// The durability promise: once Flush has returned, the value is on disk,
// whatever happens to the process next. Each child flushes and then dies
// without any cleanup; the parent waits for it and reads the file afresh.
class PrefsDurability : public PrefsSqlite {
  protected:
    // Runs body in a child process. body writes a byte to ackFd after each
    // successful flush; the child itself never returns.
    pid_t Spawn(const std::function<void(int ackFd)>& body, int* readFd) {
        // The pipe is made before the fork so that both processes have it. The parent then closes
        // its write end: once the child is dead, a read reports the end instead of waiting
        // forever.
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // If body returns, the child leaves by _exit, without running destructors or going on
            // with the remaining tests.
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        *readFd = fds[0];
        // The caller must wait for the process and close the read end.
        return pid;
    }
    // If the byte cannot be sent the child ends with code 3, distinct from the 2 used for a failed
    // open or flush.
    static void Ack(int fd) {
        char c = 1;
        if (::write(fd, &c, 1) != 1) ::_exit(3);
    }
    // Waits until a byte arrives. False means that the child's end is closed or the read failed.
    static bool AwaitAck(int fd) {
        char c;
        return ::read(fd, &c, 1) == 1;
    }
};

TEST_F(PrefsDurability, FlushedValueSurvivesExitAndKill) {
    const std::string big(200000, 'b');
    for (bool killFromOutside : {false, true}) {
        SCOPED_TRACE(killFromOutside ? "SIGKILL after Flush returned" : "_exit right after Flush");
        TempFolder folder;
        const fs::path file = folder.path() / "prefs.db";
        int ack = -1;
        pid_t child = Spawn(
            [&](int ackFd) {
                std::string error;
                auto store = SqlitePreferenceStore::Open(file, &error);
                // The child reports through its exit code, since a test failure recorded in its
                // own memory would never reach the parent.
                if (!store) ::_exit(2);
                store->SetString("STATE", big);
                store->SetFloat("f", -0.0f);
                store->SetInt("i", 77);
                if (!store->Flush()) ::_exit(2);
                if (!killFromOutside) ::_exit(0);  // no destructor, no close
                // Sent only after Flush has returned, so the kill cannot come before the promise
                // was made.
                Ack(ackFd);
                ::pause();  // wait to be killed
            },
            &ack);
        if (killFromOutside) {
            ASSERT_TRUE(AwaitAck(ack));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        // Waits until the child is gone, so the file is opened with no other process using it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ack);
        // Makes sure the child died in the intended way. An early exit with code 2 would otherwise
        // look like lost data.
        if (killFromOutside)
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        else
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        auto store = OpenOrFail(file);
        EXPECT_EQ(store->GetString("STATE"), big);
        // -0 equals 0, so only the sign bit tells them apart. The default is positive, so a
        // missing value fails as well.
        EXPECT_TRUE(std::signbit(store->GetFloat("f", 1.0f)));
        EXPECT_EQ(store->GetInt("i"), 77);
        EXPECT_FALSE(store->RecoveredFromDamage());
    }
}

TEST_F(PrefsDurability, KillDuringFlushLeavesOneWholeValue) {
    // The child keeps rewriting one key with ever-new large values; it is
    // killed at an arbitrary point, probably in the middle of a write. The
    // value read back must be a whole one, and no older than the last one
    // whose flush was acknowledged.
    auto valueFor = [](int n) {
        return std::to_string(n) + ":" + std::string(150000 + n % 7, char('a' + n % 26));
    };
    int ack = -1;
    const fs::path file = File();
    pid_t child = Spawn(
        [&](int ackFd) {
            std::string error;
            auto store = SqlitePreferenceStore::Open(file, &error);
            if (!store) ::_exit(2);
            // Never ends by itself; the child runs until it is killed or a step fails.
            for (int n = 0;; ++n) {
                store->SetString("STATE", valueFor(n));
                if (!store->Flush()) ::_exit(2);
                Ack(ackFd);
            }
        },
        &ack);
    constexpr int kAcked = 25;
    // Byte i arrives after value i was flushed, so 25 bytes confirm values 0 to 24. The child does
    // not wait for the parent and may be further ahead.
    for (int i = 0; i < kAcked; ++i) ASSERT_TRUE(AwaitAck(ack));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ack);

    auto store = OpenOrFail(file);
    std::string text = store->GetString("STATE");
    // atoi stops at the colon. An empty text gives 0, which the next check rejects because at
    // least 24 is needed.
    int n = std::atoi(text.c_str());
    EXPECT_GE(n, kAcked - 1);
    // Rebuilds the whole value from its number, so a cut or mixed text fails even if its number is
    // intact.
    EXPECT_EQ(text, valueFor(n));
}

// The tests change environment variables of the whole test process, so the old values are saved
// before and restored after each one.
class PrefsDataFolder : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // Copied into a string, because the pointer from getenv may not survive a later
            // setenv. An unset variable is kept as nullopt, apart from one set to empty.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // A variable that was unset before is removed again rather than set to an empty text.
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    TempFolder folder_;
};

TEST_F(PrefsDataFolder, FollowsXdgThenHome) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // The paths need not exist: only the name is worked out here, with "vantorel" added to the
    // base folder.
    EXPECT_EQ(DefaultDataFolder(), fs::path("/data/xdg/vantorel"));
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);  // not absolute: ignored
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/someone/.local/share/vantorel"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/someone/.local/share/vantorel"));
}

TEST_F(PrefsDataFolder, EnsureFolderCreatesPrivateFolders) {
    // Neither "a" nor "b" exists yet, so the whole chain has to be created.
    const fs::path target = folder_.path() / "a" / "b" / "vantorel";
    std::string error;
    ASSERT_TRUE(EnsureFolder(target, &error)) << error;
    // Checks the outermost new folder as well as the last one: a parent created on the way must be
    // closed to other users too.
    for (const fs::path& p : {folder_.path() / "a", target}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(EnsureFolder(target, &error)) << "an existing folder is fine";

    WriteFile(folder_.path() / "file", "x");
    // An existing path counts only if it is a folder; a plain file is refused, and so is a folder
    // below it.
    EXPECT_FALSE(EnsureFolder(folder_.path() / "file", &error));
    EXPECT_FALSE(EnsureFolder(folder_.path() / "file" / "below", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vt
