/*
 * Appends lines to a file and counts its bytes, shifting the files to higher numbers before a line
 * would take it past the limit. If the file cannot be opened, at first or after a rotation, later
 * writes and flushes do nothing.
 */
#include "platform/log/RotatingFile.h"

#include <system_error>

namespace vt::log {

RotatingFile::RotatingFile(std::filesystem::path file, std::size_t maxBytes, int keptFiles)
    : path_(std::move(file)), maxBytes_(maxBytes), keptFiles_(keptFiles) {
    file_ = std::fopen(path_.c_str(), "ae");
    if (!file_) return;
    std::error_code ec;
    // Counting goes on from what an earlier run left, so restarts do not put off the rotation.
    auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(size);
}

RotatingFile::~RotatingFile() {
    if (file_) std::fclose(file_);
}

std::filesystem::path RotatingFile::Numbered(int n) const {
    if (n == 0) return path_;
    std::filesystem::path p = path_.parent_path() / path_.stem();
    p += "." + std::to_string(n);
    p += path_.extension();
    return p;
}

void RotatingFile::Rotate() {
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(Numbered(keptFiles_), ec);
    // Highest number first, so that no file is overwritten before it has moved: with three kept,
    // .3 is removed, .2 becomes .3, .1 becomes .2 and the current file becomes .1.
    for (int n = keptFiles_ - 1; n >= 0; --n)
        if (std::filesystem::exists(Numbered(n), ec))
            std::filesystem::rename(Numbered(n), Numbered(n + 1), ec);
    // When the old file could not be moved, it is started again rather than grown without end.
    file_ = std::fopen(path_.c_str(), ec ? "we" : "ae");
    size_ = 0;
}

void RotatingFile::WriteLine(std::initializer_list<std::string_view> parts) {
    if (!file_) return;
    // Starts at 1 for the line end.
    std::size_t bytes = 1;
    for (std::string_view part : parts) bytes += part.size();
    // A line longer than a whole file gets a file of its own.
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        Rotate();
        if (!file_) return;
    }
    for (std::string_view part : parts)
        if (!part.empty()) std::fwrite(part.data(), 1, part.size(), file_);
    std::fputc('\n', file_);
    size_ += bytes;
}

void RotatingFile::Flush() {
    if (file_) std::fflush(file_);
}

}  // namespace vt::log
