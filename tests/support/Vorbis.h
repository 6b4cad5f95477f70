#pragma once
// Decoding a stretch of an Ogg Vorbis file, to compare with what was played.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vantorel::testing {

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::int64_t frames = 0;            // the whole track's length
    std::vector<std::int16_t> samples;  // interleaved, from the frame asked for
};

// `count` frames from `from` on (fewer at the end); rate 0 when the file does not open.
inline Decoded Decode(const std::filesystem::path& file, std::int64_t from, std::int64_t count) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.rate = info->rate;
    d.channels = info->channels;
    d.frames = ov_pcm_total(&vf, -1);
    if (ov_pcm_seek(&vf, from) == 0) {
        d.samples.resize(static_cast<std::size_t>(count * d.channels));
        std::size_t got = 0;
        int section = 0;
        while (got < d.samples.size()) {
            long n = ov_read(&vf, reinterpret_cast<char*>(d.samples.data() + got),
                             static_cast<int>((d.samples.size() - got) * 2), 0, 2, 1, &section);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n) / 2;
        }
        d.samples.resize(got);
    }
    ov_clear(&vf);
    return d;
}

}  // namespace vantorel::testing
