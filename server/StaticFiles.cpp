/*
 * Finds a requested file under a folder and reads it if it is small enough. The path is checked
 * first as text, segment by segment, and then as a resolved location on disk.
 */
#include "StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vtc {
namespace fs = std::filesystem;
namespace {

// "a-1.png" passes; an empty segment, "..", ".env" and "a b" fail. The explicit ranges do not
// depend on the locale.
bool PlainSegment(std::string_view s) {
    if (s.empty() || s.front() == '.') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// Compares whole components, not characters: the root /a/b accepts /a/b/c but refuses /a/bc, and
// also /a/b itself.
bool Inside(const fs::path& root, const fs::path& file) {
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return r == root.end() && f != file.end();
}

}  // namespace

std::optional<fs::path> FileUnder(const fs::path& root, std::string_view relative) {
    if (root.empty()) return std::nullopt;
    std::size_t start = 0;
    while (true) {
        auto slash = relative.find('/', start);
        // "img/a.png" is checked as "img" and "a.png". A leading, doubled or trailing slash makes
        // an empty segment and is refused.
        if (!PlainSegment(relative.substr(start, slash == std::string_view::npos ? slash : slash - start)))
            return std::nullopt;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    std::error_code ec;
    auto realRoot = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // The real path: a link inside the folder that points out of it is refused like "..".
    auto real = fs::canonical(realRoot / fs::path(std::string(relative)), ec);
    if (ec || !Inside(realRoot, real) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out(std::istreambuf_iterator<char>(in), {});
    // Checked again because the file may have grown since its size was read.
    if (in.bad() || out.size() > maxBytes) return std::nullopt;
    return out;
}

}  // namespace vtc
