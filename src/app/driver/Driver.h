#pragma once
// The automation driver: one JSON command per line in, one JSON answer per line out (docs/automation.md).
#include <functional>
#include <iosfwd>
#include <string>

namespace vantorel {

class AppRuntime;

class Driver {
  public:
    explicit Driver(AppRuntime& app);
    // Answers one command line; sets `quit` when the app should end.
    std::string Handle(const std::string& line, bool& quit);
    // Reads commands until end of input or "quit"; returns the process exit code.
    int Run(std::istream& in, std::ostream& out);
    // What "kill" does; tests replace it so that they can watch it.
    std::function<void()> killNow;

  private:
    std::string Answer(const std::string& line, bool& quit);
    AppRuntime& app_;
};

}  // namespace vantorel
