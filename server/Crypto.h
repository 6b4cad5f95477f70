#pragma once
// Random tokens, their stored hashes, and argon2id password hashes (libsodium).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace vtc {

void InitCrypto();  // once, before any other call

// 256 random bits, unpadded base64url (43 characters).
std::string NewToken();
// Letters and digits, for ids.
std::string NewId(std::size_t length = 20);
// What the store keeps of a token: SHA-256, hex.
std::string TokenHash(std::string_view token);
bool LooksLikeToken(std::string_view token);

class PasswordHasher {
  public:
    PasswordHasher(std::uint32_t memoryKiB, std::uint32_t passes, int concurrency);
    // Both block, and at most `concurrency` run at once so that logins cannot exhaust memory.
    std::string Hash(std::string_view password);
    bool Verify(std::string_view stored, std::string_view password);
    bool Weak() const;

  private:
    class Slot;
    std::size_t memoryBytes_;
    unsigned long long passes_;
    int free_;
    std::mutex mutex_;
    std::condition_variable cv_;
};

}  // namespace vtc
