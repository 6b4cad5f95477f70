#pragma once
// Driver commands that belong to one feature (what the music player is playing, the house ad's next
// load...), each kept in a file of its own beside the driver and listed once in FeatureCommands.cpp.
#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "app/driver/NodeInfo.h"

namespace vantorel {

class AppRuntime;

namespace driver {

// Thrown for a bad argument: the driver answers {"ok":false,"error":<message>}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command writes its answer's members after "ok":true.
using FeatureCommand = std::function<void(AppRuntime& app, const rapidjson::Value& args, JsonWriter& w)>;
using FeatureCommandTable = std::map<std::string, FeatureCommand, std::less<>>;

// Every feature's commands by name.
const FeatureCommandTable& FeatureCommands();

}  // namespace driver
}  // namespace vantorel
