#pragma once
// libcurl's functions as the HTTP client uses them, loaded on first use (platform/loader).
#include <curl/curl.h>

#include <string>

#include "platform/loader/SharedLibrary.h"

#define VT_CURL_FUNCTIONS(X)                         \
    X(global_init, curl_global_init)                 \
    X(free, curl_free)                               \
    X(url, curl_url)                                 \
    X(url_set, curl_url_set)                         \
    X(url_get, curl_url_get)                         \
    X(url_cleanup, curl_url_cleanup)                 \
    X(easy_init, curl_easy_init)                     \
    X(easy_setopt, curl_easy_setopt)                 \
    X(easy_getinfo, curl_easy_getinfo)               \
    X(easy_strerror, curl_easy_strerror)             \
    X(easy_cleanup, curl_easy_cleanup)               \
    X(slist_append, curl_slist_append)               \
    X(slist_free_all, curl_slist_free_all)           \
    X(multi_init, curl_multi_init)                   \
    X(multi_cleanup, curl_multi_cleanup)             \
    X(multi_wakeup, curl_multi_wakeup)               \
    X(multi_add_handle, curl_multi_add_handle)       \
    X(multi_remove_handle, curl_multi_remove_handle) \
    X(multi_perform, curl_multi_perform)             \
    X(multi_info_read, curl_multi_info_read)         \
    X(multi_poll, curl_multi_poll)

namespace vt {

struct CurlApi {
    VT_CURL_FUNCTIONS(VT_LIBRARY_FIELD)
};

// libcurl, globally initialised once; null (and `why`, when given) when it cannot be loaded.
const CurlApi* LoadCurl(std::string* why);

}  // namespace vt
