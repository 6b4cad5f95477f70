#pragma once
// Where secrets live (a sign-in's renewal token, a remembered password): the desktop keyring where
// one runs, else a file only the user can read in the data folder. Both are keyed by the data
// folder, so that two data folders are two users. Never the preference store, never a log line.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // False when the secret could not be kept (it is then not kept anywhere).
    virtual bool Set(std::string_view key, std::string_view secret) = 0;
    virtual bool Erase(std::string_view key) = 0;
    // Waits until everything given so far is kept; false when something could not be.
    virtual bool Flush() { return true; }
    // Where the secrets are, for the log: "the desktop keyring" or the file's path.
    virtual std::string Where() const = 0;
};

// "credentials.json" in the data folder, mode 0600, written whole through a temporary file and a
// rename. A file that is a link, or another user's, is never read or written.
class FileCredentialStore final : public CredentialStore {
  public:
    explicit FileCredentialStore(std::filesystem::path dataFolder);
    std::optional<std::string> Get(std::string_view key) override;
    bool Set(std::string_view key, std::string_view secret) override;
    bool Erase(std::string_view key) override;
    std::string Where() const override { return file_.string(); }
    // Every secret in the file (to move them into the keyring).
    std::map<std::string, std::string, std::less<>> All();
    // Removes the file.
    void Remove();

  private:
    bool Load();
    bool Write();

    std::filesystem::path file_;
    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> values_;
};

enum class CredentialBackend { Auto, Keyring, File };

// Auto takes the keyring when a session bus answers for it, else the file. Secrets left in the file by
// a run without a keyring move into the keyring once it is there.
std::unique_ptr<CredentialStore> OpenCredentialStore(const std::filesystem::path& dataFolder,
                                                     CredentialBackend backend);

// The keyring alone, or null when no keyring answers or keeps a secret (`why` says what happened). Its
// writes go on a thread of their own: Flush waits for them.
std::unique_ptr<CredentialStore> OpenKeyringCredentialStore(const std::filesystem::path& dataFolder,
                                                            std::string* why);

}  // namespace vt
