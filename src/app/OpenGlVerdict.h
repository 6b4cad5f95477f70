#pragma once
// Whether OpenGL would be drawn by the CPU here, told without making a context where that can be
// known: a make-believe GPU (llvmpipe) costs the window 50-70 ms to find out and keeps libLLVM loaded.
#include <filesystem>
#include <optional>
#include <string>

namespace vantorel {

struct OpenGlVerdict {
    // True: on the CPU; false: a GPU; empty: only a probe can tell.
    std::optional<bool> onCpu;
    std::string why;  // for the log
};

// From the environment (a software GL asked for), the machine (no GPU render node), or the verdict of
// the last probe on the same display and devices, kept in `cacheFolder` (empty: none kept).
OpenGlVerdict KnownOpenGlVerdict(const std::filesystem::path& cacheFolder, const char* videoDriver);
// Keeps a probe's verdict for the next start.
void RememberOpenGlVerdict(const std::filesystem::path& cacheFolder, const char* videoDriver, bool onCpu);

}  // namespace vantorel
