/*
 * Reads files into memory as raw bytes. ReadWholeFile takes whatever opens, whatever its size,
 * while ReadFileUpTo checks kind and size before it allocates and says why it failed.
 */
#include "platform/files/TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace vt {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

FileRead ReadFileUpTo(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileRead read;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        // A missing file can set ec too, so not_found is tested first.
        read.problem = status.type() == std::filesystem::file_type::not_found ? FileRead::Problem::Missing
                       : ec                                                   ? FileRead::Problem::Unreadable
                                                                              : FileRead::Problem::NotAFile;
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        read.problem = FileRead::Problem::Unreadable;
        return read;
    }
    // With maxBytes 1000, a file of 1000 bytes is read and one of 1001 refused.
    if (size > maxBytes) {
        read.problem = FileRead::Problem::TooLarge;
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    read.bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since it was measured fails here, and its partial bytes are dropped.
    if (!in || !in.read(read.bytes.data(), static_cast<std::streamsize>(read.bytes.size()))) {
        read.bytes.clear();
        read.problem = FileRead::Problem::Unreadable;
    }
    return read;
}

}  // namespace vt
