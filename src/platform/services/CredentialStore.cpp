/*
 * Keeps named secrets in a private JSON file and chooses between that file and the desktop
 * keyring. FileCredentialStore loads the file into values_ on first use and answers from there; a
 * change is saved by writing the whole map anew. OpenCredentialStore tries the keyring first
 * unless the file is asked for, moves secrets left in the file over to it, and otherwise falls
 * back to the file.
 */
#include "platform/services/CredentialStore.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"

namespace vt {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // One write may take only part of the text: if 60 of 100 bytes go out, done is 60 and the next
    // round offers the other 40. An interrupted call is repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder) / "credentials.json") {}

bool FileCredentialStore::Load() {
    // Set only after a load that worked. After a failure Set and Erase give up, so a file that
    // could not be read is not overwritten, and the next call tries to load again.
    if (loaded_) return true;
    int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is the normal first run and counts as an empty store. A symbolic link at
        // this name fails to open because of O_NOFOLLOW and ends here as an error.
        if (errno != ENOENT) {
            log::Error("The credentials file " + file_.string() + " cannot be read: " + std::strerror(errno));
            return false;
        }
        loaded_ = true;
        return true;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer concerns the very file that is
    // read below, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        log::Error("The credentials file " + file_.string() + " is not a file of this user; it is not used");
        return false;
    }
    // The mask picks the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0 and
    // passes.
    if ((st.st_mode & 077) != 0) {
        ::fchmod(fd, 0600);
        log::Warn("The credentials file " + file_.string() + " was readable by others; it is private again");
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    if (d.HasParseError() || !d.IsObject()) {
        // Kept for the user to look at; the sign-ins in it are asked for again.
        auto aside = file_;
        // Moved to another name because the store goes on empty, and the next Write would
        // otherwise replace the damaged file.
        aside += ".damaged";
        std::filesystem::rename(file_, aside);
        log::Error("The credentials file could not be read and was kept as " + aside.string());
    } else {
        for (auto& m : d.GetObject())
            if (m.value.IsString()) values_[m.name.GetString()] = m.value.GetString();
    }
    loaded_ = true;
    return true;
}

bool FileCredentialStore::Write() {
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    for (const auto& [k, v] : values_) {
        w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        w.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
    }
    w.EndObject();
    auto tmp = file_;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    // The leftover of an interrupted run is unlinked first, since O_EXCL fails on a name that
    // exists. Creating the file with 0600 means it is at no moment open to others.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("The credentials file cannot be written: " + std::string(std::strerror(errno)));
        return false;
    }
    // Flushed to disk before the rename, so that a crash cannot leave the real name pointing at
    // contents that were never written.
    bool ok = WriteAll(fd, sb.GetString()) && ::fsync(fd) == 0;
    // The close stands first in the expression so that it runs even when the write has failed.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        log::Error("The credentials file cannot be written: " + std::string(std::strerror(errno)));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is an entry in the folder, so the folder is flushed as well for it to last
    // through a power loss. Failing to open it does not undo the write.
    if (int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) {
    if (!Load()) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::Set(std::string_view key, std::string_view secret) {
    if (!Load()) return false;
    // The copy is put back when Write fails, so Get does not hand out a secret that would be gone
    // after a restart.
    auto before = values_;
    values_[std::string(key)] = std::string(secret);
    if (Write()) return true;
    values_ = std::move(before);
    return false;
}

bool FileCredentialStore::Erase(std::string_view key) {
    if (!Load()) return false;
    auto it = values_.find(key);
    // A key that is not there counts as erased, and the file is not touched.
    if (it == values_.end()) return true;
    auto before = values_;
    values_.erase(it);
    // Erasing the last secret removes the file instead of leaving an empty object behind.
    if (values_.empty()) {
        Remove();
        return true;
    }
    if (Write()) return true;
    values_ = std::move(before);
    return false;
}

std::map<std::string, std::string, std::less<>> FileCredentialStore::All() {
    Load();
    return values_;
}

void FileCredentialStore::Remove() {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    values_.clear();
}

std::unique_ptr<CredentialStore> OpenCredentialStore(const std::filesystem::path& dataFolder,
                                                     CredentialBackend backend) {
    if (backend != CredentialBackend::File) {
        std::string why;
        if (auto keyring = OpenKeyringCredentialStore(dataFolder, &why)) {
            FileCredentialStore file(dataFolder);
            auto left = file.All();
            // The results of the single calls are not looked at, because Flush below reports for
            // all of them together.
            for (const auto& [k, v] : left) keyring->Set(k, v);
            // The file goes only once the keyring holds all of it.
            if (keyring->Flush()) {
                if (!left.empty()) {
                    file.Remove();
                    log::Info("Secrets moved from the credentials file into the desktop keyring");
                }
                return keyring;
            }
            // The file has not been removed at this point, so the store opened below still finds
            // the secrets in it. The reason is logged only when the keyring was asked for by name;
            // Auto falls back without a warning.
            why = "it did not keep the secrets of the credentials file";
        }
        if (backend == CredentialBackend::Keyring)
            log::Warn("The desktop keyring cannot be used (" + why + "); secrets go to the credentials file");
    }
    auto file = std::make_unique<FileCredentialStore>(dataFolder);
    log::Info("Secrets are kept in " + file->Where());
    return file;
}

}  // namespace vt
