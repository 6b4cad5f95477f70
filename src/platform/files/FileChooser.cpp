/*
 * Keeps one current chooser for the process and turns its answers into plain callbacks. A Scope
 * installs a chooser and later puts back the previous one; the two free functions ask whichever is
 * current and take the caller's own route when it cannot be asked or gives no file.
 */
#include "platform/files/FileChooser.h"

namespace vt {
namespace {

FileChooser* gCurrent = nullptr;

}  // namespace

FileChooser* FileChooser::Current() {
    return gCurrent;
}

// Scopes must end in reverse order: with A and then B installed, ending B makes A current again.
FileChooser::Scope::Scope(FileChooser* chooser) : previous_(gCurrent) {
    gCurrent = chooser;
}

FileChooser::Scope::~Scope() {
    gCurrent = previous_;
}

void ChooseFileToOpen(const std::string& title, const FileChooser::Filter& filter,
                      std::function<void(const std::filesystem::path&)> chosen, std::function<void()> typed) {
    FileChooser* chooser = FileChooser::Current();
    const bool asked =
        chooser && chooser->ChooseToOpen(title, filter, [chosen, typed](const FileChooser::Answer& a) {
            if (a.cancelled) return;
            if (a.file.empty()) {
                typed();
            } else {
                chosen(a.file);
            }
        });
    // A refused request calls nothing, so typed runs here and cannot run twice.
    if (!asked) typed();
}

void ChooseFileToSave(const std::string& title, const std::string& suggestedName,
                      std::function<void(const std::filesystem::path&)> write,
                      std::function<std::filesystem::path()> fallback) {
    FileChooser* chooser = FileChooser::Current();
    const bool asked = chooser && chooser->ChooseToSave(title, suggestedName,
                                                        [write, fallback](const FileChooser::Answer& a) {
                                                            if (a.cancelled) return;
                                                            write(a.file.empty() ? fallback() : a.file);
                                                        });
    if (!asked) write(fallback());
}

}  // namespace vt
