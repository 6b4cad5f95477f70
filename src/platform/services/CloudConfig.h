#pragma once
// Where the cloud is and how the app speaks to it: the shipped defaults (assets/data/cloud.json),
// then the user's own file, then an address given on the command line or in VANTOREL_CLOUD_URL.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CredentialStore.h"
#include "platform/services/HttpClient.h"

namespace vt {

struct CloudConfig {
    // The cloud server ("https://…"; plain http only on this computer), and the account server of the
    // older basic login, the cloud server's own when not set.
    std::string server;
    std::string accountServer;
    // Addresses with rights of their own (lower case), and addresses that cannot be added as friends.
    std::vector<std::string> developers;
    std::vector<std::string> blocked;
    // Help pages and videos by name.
    std::map<std::string, std::string> links;
    HttpTimeouts timeouts;
    // Certificates to trust besides the system's (a server of one's own with a private authority).
    std::string caFile;
    CredentialBackend credentials = CredentialBackend::Auto;

    const std::string& AccountServer() const { return accountServer.empty() ? server : accountServer; }
    std::string Link(const std::string& name) const;
};

// Each file that exists is read over what came before; a file that cannot be read, or a value of the
// wrong kind, is named in `problems` and the rest is taken. `url`, when given, names the server.
CloudConfig LoadCloudConfig(const std::vector<std::filesystem::path>& files,
                            const std::optional<std::string>& url, std::vector<std::string>* problems);

}  // namespace vt
