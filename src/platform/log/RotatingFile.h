#pragma once
// The log file: lines appended to one file that is moved aside as name.1.ext (and older ones on, up
// to a count) once it has grown past a size. A line is written from its parts as they are, so that
// a save's line, which carries the whole state, is never copied to be logged.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace vt::log {

class RotatingFile {
  public:
    // Appends to `file`; Ok() tells whether it could be opened.
    RotatingFile(std::filesystem::path file, std::size_t maxBytes, int keptFiles);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    bool Ok() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // Writes the parts one after the other, then a line end.
    void WriteLine(std::initializer_list<std::string_view> parts);
    void Flush();

  private:
    void Rotate();
    std::filesystem::path Numbered(int n) const;

    std::filesystem::path path_;
    std::size_t maxBytes_;
    int keptFiles_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace vt::log
