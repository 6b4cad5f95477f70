#pragma once
// The desktop's file chooser, asked for a file to write or to read. The answer comes later, on the
// main thread, from Poll. Where no chooser is installed (headless runs, tests), or the desktop offers
// none, the caller picks a file itself (the documents folder) and says so.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class FileChooser {
  public:
    struct Answer {
        std::filesystem::path file;  // empty when nothing was chosen
        bool cancelled = false;      // the user closed the chooser
        std::string problem;         // the chooser failed: the caller falls back
    };
    using Done = std::function<void(const Answer&)>;
    // What the chooser lists first: a name and its patterns ("Card files", {"*.txt", "*.csv"}); every file
    // stays a choice.
    struct Filter {
        std::string name;
        std::vector<std::string> patterns;
    };

    virtual ~FileChooser() = default;
    // Each returns false, calling nothing, when the chooser cannot be asked now (none on the desktop, or
    // one request still open).
    virtual bool ChooseToSave(const std::string& title, const std::string& suggestedName, Done done) = 0;
    virtual bool ChooseToOpen(const std::string& title, const Filter& filter, Done done) = 0;
    // Delivers the answers that came in; call once a frame.
    virtual void Poll() = 0;

    // The chooser installed for this run, or null.
    static FileChooser* Current();
    class Scope {
      public:
        explicit Scope(FileChooser* chooser);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        FileChooser* previous_;
    };
};

// The installed chooser's pick of a file to read: `chosen` gets it; `typed` runs instead where there is no
// chooser or it gave no file, for the caller to let the path be typed. A cancel runs neither.
void ChooseFileToOpen(const std::string& title, const FileChooser::Filter& filter,
                      std::function<void(const std::filesystem::path&)> chosen, std::function<void()> typed);
// The installed chooser's pick of a file to write: `write` gets it, or `fallback()` where there is no
// chooser or it gave no file. A cancel writes nothing.
void ChooseFileToSave(const std::string& title, const std::string& suggestedName,
                      std::function<void(const std::filesystem::path&)> write,
                      std::function<std::filesystem::path()> fallback);

// The XDG desktop portal's FileChooser on the bus at `address` (the session bus when empty); null without
// a bus or a portal running on it.
std::unique_ptr<FileChooser> MakePortalFileChooser(const std::string& address = {});

}  // namespace vt
