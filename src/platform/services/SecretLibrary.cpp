#include "platform/services/SecretLibrary.h"

namespace vt {

const SecretApi* LoadSecret(std::string* why) {
    static LibraryTable<SecretApi> table("libsecret-1.so.0", [](SharedLibrary& library, SecretApi& api) {
        VT_SECRET_FUNCTIONS(VT_LIBRARY_BIND)
    });
    return table.Get(why);
}

}  // namespace vt
