#pragma once
// The cloud server's JSON tree, read and written as the current user: a node is named by its path of
// keys ("users/<uid>/gameData", "multiplayer/<room key>"), and its value is raw JSON text.
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AuthService.h"
#include "platform/services/CloudTask.h"

namespace vt {

class CloudDatabase {
  public:
    explicit CloudDatabase(AuthService& auth) : auth_(auth) {}

    // Replaces the node at `path` with the JSON text.
    std::shared_ptr<CloudTask> SetRawJsonValue(std::string_view path, std::string json);
    // Sets the node at `path` to a boolean.
    std::shared_ptr<CloudTask> SetValue(std::string_view path, bool value);
    // Reads the node at `path`: the task's RawJson() is the stored text, absent when nothing is stored.
    std::shared_ptr<CloudTask> GetValue(std::string_view path);

    // Whether a key can name a node: not empty, valid UTF-8, at most 768 bytes, and none of
    // . $ # [ ] / or a control character. A path of such keys is sent; any other is refused unsent.
    static bool IsValidKey(std::string_view key);

  private:
    std::shared_ptr<CloudTask> Send(std::string method, std::string_view path, std::string body);
    AuthService& auth_;
};

}  // namespace vt
