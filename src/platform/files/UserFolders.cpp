/*
 * Asks the xdg-user-dir tool for the documents folder, falls back to HOME, and works out file
 * names not yet taken. A folder is returned only when it is absolute and exists, so a failed run
 * of the tool or a stale answer leads on to HOME.
 */
#include "platform/files/UserFolders.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/services/Spawn.h"

namespace vt {
namespace {

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return p.is_absolute() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path DocumentsFolder() {
    const std::filesystem::path tool = FindExecutable("xdg-user-dir", ExecutableFolders());
    if (!tool.empty()) {
        ProcessResult r = RunProcess({tool.string(), "DOCUMENTS"}, std::chrono::seconds(3));
        if (r.Succeeded()) {
            std::string out = r.output;
            while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
            if (IsFolder(out)) return out;
        }
    }
    if (const char* home = std::getenv("HOME"); home && IsFolder(home)) return home;
    return {};
}

std::filesystem::path FreeFileName(const std::filesystem::path& folder, const std::string& stem,
                                   const std::string& extension) {
    std::filesystem::path p = folder / (stem + extension);
    std::error_code ec;
    // Each pass tests the name the pass before it made: with report.txt and report-2.txt present,
    // p ends as report-3.txt.
    for (int n = 2; std::filesystem::exists(p, ec) && n < 10000; ++n)
        p = folder / (stem + "-" + std::to_string(n) + extension);
    return p;
}

}  // namespace vt
