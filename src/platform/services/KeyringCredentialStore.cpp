// The desktop keyring (the Secret Service, through libsecret). Each secret is one item with the data
// folder and its key as attributes. Reads are made once and kept; writes go to the keyring on a thread
// of their own, in order, so that a keyring asking the user to unlock it never holds up a frame.
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/log/Log.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/SecretLibrary.h"
#include "platform/services/WorkQueue.h"

namespace vt {
namespace {

constexpr const char* kProbe = "probe";

// The entry with the null name ends the attribute list. Stored items are found by the schema name
// and these attributes, so changing either would leave earlier secrets unfound.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.vantorel.Vantorel.Credential",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"data-folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Copies the message before freeing the error, and leaves the caller's pointer null.
std::string TakeError(GError*& error) {
    std::string text = error && error->message ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// Looks for a bus without connecting to it: a set address variable is enough, otherwise there must
// be a "bus" entry in the runtime folder, such as /run/user/1000/bus.
bool SessionBusAround() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus");
}

// Set and Erase change cache_ first and then queue the write, so a Get that follows sees the new
// state before the keyring does. cache_ has no lock, and the queued jobs do not touch it: they
// carry their own copies of folder, key and value.
class KeyringCredentialStore final : public CredentialStore {
  public:
    KeyringCredentialStore(const SecretApi& secret, std::string folder)
        : secret_(secret), folder_(std::move(folder)) {}

    // Whether the keyring answers and keeps a secret: a lookup, and a trial secret stored and cleared.
    bool Probe(std::string* why) {
        GError* error = nullptr;
        gchar* secret = secret_.password_lookup_sync(Schema(), nullptr, &error, "data-folder",
                                                     folder_.c_str(), "key", kProbe, nullptr);
        // A missing probe is not an error, so the result is freed unread; the lookup matters only
        // for its error.
        secret_.password_free(secret);
        // Each step runs only while error is still null, as a GLib call must not be given an error
        // already set.
        if (!error)
            secret_.password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Vantorel", "probe", nullptr,
                                        &error, "data-folder", folder_.c_str(), "key", kProbe, nullptr);
        if (!error)
            secret_.password_clear_sync(Schema(), nullptr, &error, "data-folder", folder_.c_str(), "key",
                                        kProbe, nullptr);
        if (error) {
            *why = TakeError(error);
            return false;
        }
        return true;
    }

    // Waits for the queued writes, then tells whether one has failed since the last Flush. The
    // exchange resets the count, so a failure is reported once.
    bool Flush() override {
        writes_.Flush();
        return failures_->exchange(0) == 0;
    }

    std::optional<std::string> Get(std::string_view key) override {
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        GError* error = nullptr;
        gchar* secret =
            secret_.password_lookup_sync(Schema(), nullptr, &error, "data-folder", folder_.c_str(), "key",
                                         std::string(key).c_str(), nullptr);
        // A failed read is not cached, so the next Get for this key asks the keyring again.
        if (error) {
            log::Error("The desktop keyring could not be read: " + TakeError(error));
            return std::nullopt;
        }
        return Remember(key, secret);
    }

    // True means the write is queued, not that the keyring took it; a failure shows in the log and
    // in the next Flush.
    bool Set(std::string_view key, std::string_view value) override {
        cache_[std::string(key)] = std::string(value);
        writes_.Post([api = &secret_, folder = folder_, key = std::string(key), value = std::string(value),
                      failures = failures_] {
            GError* error = nullptr;
            std::string label = "Vantorel sign-in (" + folder + ")";
            api->password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                     nullptr, &error, "data-folder", folder.c_str(), "key", key.c_str(),
                                     nullptr);
            if (error) {
                ++*failures;
                log::Error("The desktop keyring could not keep a secret: " + TakeError(error));
            }
        });
        return true;
    }

    bool Erase(std::string_view key) override {
        // An empty entry means known to be absent, so Get does not ask the keyring while the clear
        // is still queued.
        cache_[std::string(key)] = std::nullopt;
        writes_.Post([api = &secret_, folder = folder_, key = std::string(key), failures = failures_] {
            GError* error = nullptr;
            api->password_clear_sync(Schema(), nullptr, &error, "data-folder", folder.c_str(), "key",
                                     key.c_str(), nullptr);
            if (error) {
                ++*failures;
                log::Error("The desktop keyring could not forget a secret: " + TakeError(error));
            }
        });
        return true;
    }

    std::string Where() const override { return "the desktop keyring"; }

  private:
    // Caches a missing secret as well as a found one. The text is copied before password_free
    // releases libsecret's buffer.
    std::optional<std::string> Remember(std::string_view key, gchar* secret) {
        std::optional<std::string> value;
        if (secret) value = std::string(secret);
        secret_.password_free(secret);
        cache_[std::string(key)] = value;
        return value;
    }

    const SecretApi& secret_;
    std::string folder_;
    std::map<std::string, std::optional<std::string>, std::less<>> cache_;
    // Shared with each queued job, which counts its failure here while the owner reads it in
    // Flush.
    std::shared_ptr<std::atomic<int>> failures_ = std::make_shared<std::atomic<int>>(0);
    WorkQueue writes_;
};

}  // namespace

// Returns null, with the reason in *why, when there is no bus, no libsecret or no keyring that
// passes the probe.
std::unique_ptr<CredentialStore> OpenKeyringCredentialStore(const std::filesystem::path& dataFolder,
                                                            std::string* why) {
    if (!SessionBusAround()) {
        *why = "no desktop session bus";
        return nullptr;
    }
    const SecretApi* secret = LoadSecret(why);
    if (!secret) return nullptr;
    std::error_code ec;
    // The path is made canonical so that two spellings of one folder, such as /data/./app and
    // /data/app, find the same items. If that fails, the path is used as given.
    auto folder = std::filesystem::weakly_canonical(dataFolder, ec);
    auto store = std::make_unique<KeyringCredentialStore>(*secret, (ec ? dataFolder : folder).string());
    if (!store->Probe(why)) return nullptr;
    log::Info("Secrets are kept in the desktop keyring");
    return store;
}

}  // namespace vt
