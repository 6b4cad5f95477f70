#pragma once
// The statistics page's own files (server/web), built into the binary so that the page always
// matches the server that serves it and nothing needs installing. EmbedWebFiles.cmake writes
// their table, WebFiles.cpp, at build time.
#include <string_view>

namespace vtc {

struct WebFile {
    std::string_view name, contentType, body;
};

// The file of server/web with this name ("main.js"), or null.
const WebFile* FindWebFile(std::string_view name);

}  // namespace vtc
