/*
 * Decides from cheap evidence whether OpenGL would run on the CPU, and stores what a real probe
 * found. KnownOpenGlVerdict tries the environment, then the device list, then the stored file, and
 * leaves onCpu empty when none of them settles it. RememberOpenGlVerdict writes the file that the
 * lookup reads. Both build the key with SetupKey, so a changed display, driver name or device
 * makes the stored line stop matching.
 */
#include "app/OpenGlVerdict.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/TextFile.h"

namespace vantorel {
namespace fs = std::filesystem;
namespace {

constexpr const char* kVerdictFile = "opengl-verdict";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The GPU devices a driver could draw with: DRM render nodes and NVIDIA's own device.
std::vector<std::string> GpuDevices() {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("renderD")) continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0) found.push_back(name + "=" + std::to_string(st.st_rdev));
    }
    if (fs::exists("/dev/nvidiactl", ec)) found.push_back("nvidiactl");
    // A directory is listed in no fixed order; sorting keeps the key the same from one start to
    // the next.
    std::sort(found.begin(), found.end());
    return found;
}

// What the verdict depends on: the display the window opens on and the devices behind it.
std::string SetupKey(const char* videoDriver, const std::vector<std::string>& devices) {
    // With one render node this gives, for instance, "video=x11 display=:0 wayland=
    // devices=renderD128=57984,". A null driver name counts as empty.
    std::string key = std::string("video=") + (videoDriver ? videoDriver : "") +
                      " display=" + Env("DISPLAY") + " wayland=" + Env("WAYLAND_DISPLAY") + " devices=";
    for (const std::string& d : devices) key += d + ",";
    return key;
}

}  // namespace

OpenGlVerdict KnownOpenGlVerdict(const fs::path& cacheFolder, const char* videoDriver) {
    if (Env("LIBGL_ALWAYS_SOFTWARE") == "1" || Env("LIBGL_ALWAYS_SOFTWARE") == "true")
        return {true, "LIBGL_ALWAYS_SOFTWARE is set"};
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast"})
        if (Env("GALLIUM_DRIVER") == cpu) return {true, "GALLIUM_DRIVER is " + std::string(cpu)};
    std::vector<std::string> devices = GpuDevices();
    if (devices.empty()) return {true, "no GPU device"};
    if (cacheFolder.empty()) return {};
    // A file that is not exactly a verdict for this setup is no verdict.
    std::optional<std::string> kept = vt::ReadWholeFile(cacheFolder / kVerdictFile);
    const std::string key = SetupKey(videoDriver, devices);
    // The whole text is compared, newline included; a file that could not be read is an empty
    // optional and equals neither string.
    if (kept == "cpu " + key + "\n") return {true, "the last probe here found OpenGL on the CPU"};
    if (kept == "gpu " + key + "\n") return {false, "the last probe here found a GPU"};
    return {};
}

void RememberOpenGlVerdict(const fs::path& cacheFolder, const char* videoDriver, bool onCpu) {
    if (cacheFolder.empty()) return;
    vt::WriteFileAtomically(cacheFolder / kVerdictFile,
                            (onCpu ? "cpu " : "gpu ") + SetupKey(videoDriver, GpuDevices()) + "\n");
}

}  // namespace vantorel
