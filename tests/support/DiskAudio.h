#pragma once
// The real mixer with SDL's file-writing audio driver in place of a sound card, mixing as fast as the
// processor goes: what a listener would hear lands in a file, and a minute of music takes a moment.
#include <SDL_mixer.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudioOutput.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps its own heap; this is its count (declared here: GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vantorel::testing {

class DiskAudio {
  public:
    explicit DiskAudio(const std::filesystem::path& output) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        mixer_ = std::make_unique<vt::MixerAudioOutput>(std::filesystem::path(VT_ASSET_DIR) / "sounds");
    }
    ~DiskAudio() { Close(); }
    bool Ok() const { return mixer_ && mixer_->Ok(); }
    // Stops the device, so that the file holds everything mixed.
    void Close() {
        mixer_.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::unique_ptr<vt::MixerAudioOutput> mixer_;
};

// Spins until `done` holds (the audio thread moves things on); false when it never did.
inline bool MixUntil(const std::function<bool()>& done, double giveUpSeconds = 60) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(giveUpSeconds);
    while (!done())
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::yield();
    return true;
}

// Bytes the process holds on its heap now.
inline std::int64_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
#endif
}

// Interleaved 16-bit stereo samples of a raw file.
inline std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

}  // namespace vantorel::testing
