#pragma once
// libsecret's functions as the keyring credential store uses them, loaded on first use
// (platform/loader).
#include <libsecret/secret.h>

#include <string>

#include "platform/loader/SharedLibrary.h"

#define VT_SECRET_FUNCTIONS(X)                           \
    X(password_lookup_sync, secret_password_lookup_sync) \
    X(password_store_sync, secret_password_store_sync)   \
    X(password_clear_sync, secret_password_clear_sync)   \
    X(password_free, secret_password_free)

namespace vt {

struct SecretApi {
    VT_SECRET_FUNCTIONS(VT_LIBRARY_FIELD)
};

// Null (and `why`, when given) when libsecret cannot be loaded.
const SecretApi* LoadSecret(std::string* why);

}  // namespace vt
