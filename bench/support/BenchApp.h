#pragma once
// The real app, headless, on its main screen in a fresh data folder: the common start of the benchmarks.
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppRuntime.h"

namespace bench {

class BenchApp {
  public:
    // Starts the app in its own folder named by `tag`; Ok() tells whether it reached the main screen.
    explicit BenchApp(const std::string& tag);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    bool Ok() const { return ok_; }
    vantorel::AppRuntime& App() { return *app_; }
    const std::filesystem::path& Folder() const { return dir_; }

    static vantorel::Options HeadlessOptions(const std::filesystem::path& dir);
    // Runs frames until the main scene has started (at most a few seconds of frames).
    static void RunToMainScene(vantorel::AppRuntime& app);

  private:
    std::filesystem::path dir_;
    std::unique_ptr<vantorel::AppRuntime> app_;
    bool ok_ = false;
};

}  // namespace bench
