/*
 * Makes random tokens and ids, hashes tokens for storage and hashes passwords, all with libsodium.
 * NewToken produces the 43-character form that LooksLikeToken accepts. Hash and Verify each hold a
 * Slot while they work, and the slots share one counter, which caps how many run together.
 */
#include "Crypto.h"

#include <sodium.h>

#include <stdexcept>

namespace vtc {

void InitCrypto() {
    // sodium_init gives 1 when it has run before, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}

std::string NewToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // The length includes the closing NUL (43 + 1), which lets out be returned as a C string.
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return out;
}

std::string NewId(std::size_t length) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id(length, ' ');
    // sizeof counts the closing NUL, hence the - 1: 62 characters, picked without modulo bias.
    for (char& c : id) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return id;
}

std::string TokenHash(std::string_view token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool LooksLikeToken(std::string_view token) {
    // 256 bits at 6 per character round up to 43. This checks the form only, not whether such a
    // token was issued.
    if (token.size() != 43) return false;
    for (char c : token) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

// Takes a slot for its lifetime; the destructor gives it back even when Hash throws.
class PasswordHasher::Slot {
  public:
    explicit Slot(PasswordHasher& h) : h_(h) {
        std::unique_lock lock(h_.mutex_);
        h_.cv_.wait(lock, [&] { return h_.free_ > 0; });
        --h_.free_;
    }
    ~Slot() {
        {
            std::lock_guard lock(h_.mutex_);
            ++h_.free_;
        }
        h_.cv_.notify_one();
    }

  private:
    PasswordHasher& h_;
};

PasswordHasher::PasswordHasher(std::uint32_t memoryKiB, std::uint32_t passes, int concurrency)
    : memoryBytes_(static_cast<std::size_t>(memoryKiB) * 1024), passes_(passes), free_(concurrency) {
    // Values below libsodium's minimum are raised to it, not refused.
    if (memoryBytes_ < crypto_pwhash_argon2id_MEMLIMIT_MIN)
        memoryBytes_ = crypto_pwhash_argon2id_MEMLIMIT_MIN;
    if (passes_ < crypto_pwhash_argon2id_OPSLIMIT_MIN) passes_ = crypto_pwhash_argon2id_OPSLIMIT_MIN;
}

bool PasswordHasher::Weak() const {
    return memoryBytes_ < 19u * 1024 * 1024 || passes_ < 2;
}

std::string PasswordHasher::Hash(std::string_view password) {
    Slot slot(*this);
    char out[crypto_pwhash_argon2id_STRBYTES];
    // The result string carries salt, memory and passes, so Verify still works for older hashes
    // after the settings change.
    if (crypto_pwhash_argon2id_str(out, password.data(), password.size(), passes_, memoryBytes_) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::Verify(std::string_view stored, std::string_view password) {
    Slot slot(*this);
    std::string s(stored);  // the stored form must be NUL-terminated
    return crypto_pwhash_argon2id_str_verify(s.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vtc
