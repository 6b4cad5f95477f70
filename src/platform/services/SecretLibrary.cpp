/*
 * Defines LoadSecret, which ties the SecretApi table to libsecret-1.so.0.
 */
#include "platform/services/SecretLibrary.h"

namespace vt {

VT_LIBRARY_LOADER(LoadSecret, SecretApi, "libsecret-1.so.0", VT_SECRET_FUNCTIONS)

}  // namespace vt
