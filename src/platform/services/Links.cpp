#include "platform/services/Links.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace vt {
namespace {
bool SafeToOpen(const std::string& target) {
    // Only web links and our own files; xdg-open would also take options if a target began with '-'.
    return !target.empty() && target[0] != '-' &&
           (target.rfind("https://", 0) == 0 || target.rfind("http://", 0) == 0 || target[0] == '/');
}
void XdgOpen(const std::string& target) {
    if (!SafeToOpen(target)) {
        log::Warn("Refused to open a link that is not a web address or a file: " + target);
        return;
    }
    pid_t pid;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(target.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::Warn("Could not start xdg-open for " + target);
        return;
    }
    // Reaped off the main thread, so that no frame waits and no zombie stays behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
}  // namespace

void RecordingLinks::Open(const std::string& url) {
    history_.push_back({"open", url});
    log::Info("Open link: " + url);
}
void RecordingLinks::Share(const std::string& file, const std::string& text) {
    history_.push_back({"share", file});
    log::Info("Share: " + file + " " + text);
}
void RecordingLinks::RequestReview() {
    history_.push_back({"review", ""});
    log::Info("Store review requested");
}

void DesktopLinks::Open(const std::string& url) {
    history_.push_back({"open", url});
    XdgOpen(url);
}
void DesktopLinks::Share(const std::string& file, const std::string& text) {
    history_.push_back({"share", file});
    log::Info("Share: " + text);
    XdgOpen(file);
    // The desktop has no share sheet: the picture opens, and its path is ready to paste anywhere.
    if (SDL_SetClipboardText(file.c_str()) != 0)
        log::Warn(std::string("Could not copy the shared picture's path to the clipboard: ") +
                  SDL_GetError());
}
void DesktopLinks::RequestReview() {
    history_.push_back({"review", ""});
    log::Info("Store review requested");
}

}  // namespace vt
