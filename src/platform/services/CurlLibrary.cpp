#include "platform/services/CurlLibrary.h"

namespace vt {

const CurlApi* LoadCurl(std::string* why) {
    static LibraryTable<CurlApi> table("libcurl.so.4", [](SharedLibrary& library, CurlApi& api) {
        VT_CURL_FUNCTIONS(VT_LIBRARY_BIND)
        // Before any other call, once per process, as libcurl asks.
        if (library.Error().empty()) api.global_init(CURL_GLOBAL_DEFAULT);
    });
    return table.Get(why);
}

}  // namespace vt
