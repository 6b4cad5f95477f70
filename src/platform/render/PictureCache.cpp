/*
 * Keeps rasterised pictures between runs as files, each a header followed by raw 4-byte pixels.
 * KeyOf hashes a picture's source, and that key with the asked size names the file for both Load
 * and Store. Load answers null for a file that is absent or doesn't match, so a damaged length
 * costs only a new raster. When the constructor doesn't accept the folder, folder_ stays empty and
 * Load and Store do nothing.
 */
#include "platform/render/PictureCache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/prefs/DataFolder.h"

namespace vt::render {
namespace {

// Load refuses files that start otherwise, so a change to the file layout needs a new value here.
constexpr char kMagic[8] = {'V', 'T', 'P', 'I', 'C', 'T', '0', '1'};

// Written and read as raw memory, so field order, padding and byte order are part of the file
// format.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t askedWidth, askedHeight;  // the key's size
    std::uint32_t width, height, format;    // the raster's
};

// Reads exactly `size` bytes.
bool ReadAll(int fd, void* into, std::size_t size) {
    auto* p = static_cast<char*>(into);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        // read may deliver less than asked, hence the loop. Zero means the file ended early and
        // fails like an error.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder) {
    // Only a folder of this user's own, which nobody else can write to: its files are read as pixels.
    if (!folder.empty() && vt::EnsurePrivateFolder(folder, nullptr)) folder_ = std::move(folder);
}

std::uint64_t PictureCache::KeyOf(std::string_view source) {
    // Another rasteriser may draw the same text otherwise.
    const SDL_version* v = IMG_Linked_Version();
    // Major 1, minor 2, patch 3 pack to 0x010203.
    std::uint64_t version = (std::uint64_t{v->major} << 16) | (std::uint64_t{v->minor} << 8) | v->patch;
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : source) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Multiplying by an odd constant spreads the version over all 64 bits and never maps two
    // versions to one value, so the same source gets a different key under each.
    return h ^ (version * 0x9E3779B97F4A7C15ull);
}

std::filesystem::path PictureCache::FileFor(std::uint64_t key, int w, int h) const {
    char name[64];
    // Key 0x2a at 64 x 32 gives 000000000000002a-64x32.px.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key), w, h);
    return folder_ / name;
}

SurfacePtr PictureCache::Load(std::uint64_t key, int w, int h) const {
    if (folder_.empty() || w <= 0 || h <= 0) return nullptr;
    // O_NOFOLLOW refuses a symbolic link as the file itself. The checks below use the open
    // descriptor, so they concern the very file that is read.
    int fd = ::open(FileFor(key, w, h).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    SurfacePtr out;
    Header header{};
    struct stat st {};
    bool matches = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, &header, sizeof header) &&
                   std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key &&
                   header.askedWidth == static_cast<std::uint32_t>(w) &&
                   header.askedHeight == static_cast<std::uint32_t>(h) && header.width > 0 &&
                   header.height > 0 && header.width <= 16384 && header.height <= 16384 &&
                   SDL_BYTESPERPIXEL(header.format) == 4;
    // Only used when matches holds; the side limit of 16384 then keeps it within 1 GiB.
    const std::size_t pixels = std::size_t{header.width} * header.height * 4;
    // The exact length is checked before allocating: a 10 x 10 raster must have 400 bytes after
    // the header.
    if (matches && static_cast<std::size_t>(st.st_size) == sizeof header + pixels) {
        out.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                 static_cast<int>(header.height), 32, header.format));
        // The pixels are read in one piece, which is right only if the surface's rows have no
        // padding. A short read drops the half-filled surface.
        if (out && (out->pitch != static_cast<int>(header.width) * 4 || !ReadAll(fd, out->pixels, pixels)))
            out.reset();
    }
    ::close(fd);
    return out;
}

void PictureCache::Store(std::uint64_t key, int w, int h, const SDL_Surface& raster) {
    if (folder_.empty() || raster.format->BytesPerPixel != 4 || raster.w <= 0 || raster.h <= 0) return;
    if (!pruned_) Prune();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.askedWidth = static_cast<std::uint32_t>(w);
    header.askedHeight = static_cast<std::uint32_t>(h);
    header.width = static_cast<std::uint32_t>(raster.w);
    header.height = static_cast<std::uint32_t>(raster.h);
    header.format = raster.format->format;
    // Rows are stored without the padding that the raster's pitch may include, as Load expects.
    const std::size_t row = std::size_t{header.width} * 4;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.reserve(sizeof header + row * header.height);
    for (int y = 0; y < raster.h; ++y)
        bytes.append(static_cast<const char*>(raster.pixels) + static_cast<std::ptrdiff_t>(y) * raster.pitch,
                     row);
    vt::WriteFileAtomically(FileFor(key, w, h), bytes);
}

void PictureCache::Prune() {
    // Once a run, before its first new file: the oldest go until the folder is within a budget.
    pruned_ = true;
    struct Kept {
        std::filesystem::file_time_type when;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Kept> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        Kept k{entry.last_write_time(ec), entry.file_size(ec), entry.path()};
        total += k.bytes;
        files.push_back(std::move(k));
    }
    if (total <= kBudgetBytes) return;
    // Age is the time of writing; Load doesn't renew it, so a picture in frequent use can go too.
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.when < b.when; });
    for (const Kept& k : files) {
        // Stops at three quarters to leave room for new files: with a budget of 100, a total of
        // 101 shrinks to 75 or less, while 100 is left alone.
        if (total <= kBudgetBytes * 3 / 4) break;
        // Only a file that was really removed lowers the total.
        if (std::filesystem::remove(k.path, ec)) total -= k.bytes;
    }
}

}  // namespace vt::render
