#pragma once
// Test pictures: a throwaway asset folder of SVGs, and comparing two drawn pictures.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vantorel::testing {

// <temp>/<tag>-<pid>-<n>/pictures/<name>.svg for each picture written; removed when done.
class TempPictures {
  public:
    explicit TempPictures(const std::string& tag) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "pictures");
    }
    ~TempPictures() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempPictures(const TempPictures&) = delete;
    TempPictures& operator=(const TempPictures&) = delete;

    void Write(const std::string& name, const std::string& svg) const {
        std::ofstream(dir_ / "pictures" / (name + ".svg")) << svg;
    }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// Pixels whose colour differs (alpha ignored) between two ARGB8888 surfaces of the same size.
inline int DifferentPixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return a.w * a.h;
    int differ = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch);
        const auto* pb =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) differ += (pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF);
    }
    return differ;
}

}  // namespace vantorel::testing
