// Rasterised pictures kept on disk: read back exactly, never from a file that does not match its
// key, and the pictures drawn from the cache are the pictures drawn without it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/PictureCache.h"
#include "platform/render/RenderSystem.h"
#include "support/AppFixture.h"
#include "support/Pictures.h"

namespace vt {
namespace {
namespace fs = std::filesystem;

// The circle is half transparent, so some pixels are blended colours rather than plain fills.
// "#f80" occurs once, which lets the last test recolour the rectangle by replacing just those four
// characters.
const char* kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20">
<rect width="30" height="20" fill="#f80"/><circle cx="15" cy="10" r="7" fill="#08f" fill-opacity="0.5"/></svg>)svg";

// Each test starts with a fresh folder and deletes it at the end. The cache itself always lives in
// its "cache" subfolder, which OnlyFile relies on.
class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetStderrEnabled(false);
        dir = vantorel::testing::FreshFolder("picture-cache");
    }
    void TearDown() override {
        fs::remove_all(dir);
        log::SetStderrEnabled(true);
    }
    static render::SurfacePtr Raster() {
        render::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ABGR8888));
        // Pixel i holds i times 0x01020304, so all 35 values differ: pixel 1 is 0x01020304, pixel
        // 34 is 0x22446688. A swapped, shifted or lost pixel therefore shows up in the comparison.
        for (int i = 0; i < 7 * 5; ++i)
            static_cast<Uint32*>(s->pixels)[i] = 0x01020304u * static_cast<Uint32>(i);
        return s;
    }
    // Size and format are compared first, so memcmp runs only on buffers of equal shape. The
    // length assumes four bytes per pixel and rows without padding, e.g. 7 * 5 * 4 = 140 bytes for
    // Raster.
    static bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
        return a.w == b.w && a.h == b.h && a.format->format == b.format->format &&
               std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.w) * a.h * 4) == 0;
    }
    // Gives the first entry, or an empty path for an empty folder. Directory order is unspecified,
    // so call it only while the cache holds a single file.
    fs::path OnlyFile() const {
        for (const auto& e : fs::directory_iterator(dir / "cache")) return e.path();
        return {};
    }
    RenderSystem system;
    fs::path dir;
};

TEST_F(PictureCacheTest, AKeptRasterComesBackExactlyAndOnlyForItsKeyAndSize) {
    render::PictureCache cache(dir / "cache");
    ASSERT_TRUE(cache.Enabled());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "cache").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    render::SurfacePtr raster = Raster();
    const std::uint64_t key = render::PictureCache::KeyOf("<svg/>");
    cache.Store(key, 8, 5, *raster);  // asked for 8 x 5, came out 7 x 5
    render::SurfacePtr back = cache.Load(key, 8, 5);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, *raster));
    // The lookup goes by the size asked for, not the size that came out, so 7 x 5 finds nothing.
    EXPECT_FALSE(cache.Load(key, 7, 5));
    EXPECT_FALSE(cache.Load(render::PictureCache::KeyOf("<svg />"), 8, 5));
    EXPECT_FALSE(render::PictureCache().Load(key, 8, 5)) << "no folder, nothing kept";
}

TEST_F(PictureCacheTest, ACutShortForeignOrMisnamedFileIsAbsent) {
    render::PictureCache cache(dir / "cache");
    const std::uint64_t key = render::PictureCache::KeyOf("<svg/>"), other = key + 1;
    cache.Store(key, 7, 5, *Raster());
    const fs::path file = OnlyFile();
    const std::uintmax_t size = fs::file_size(file);
    // Cut short.
    fs::resize_file(file, size - 1);
    EXPECT_FALSE(cache.Load(key, 7, 5));
    // Grown.
    fs::resize_file(file, size + 4);
    EXPECT_FALSE(cache.Load(key, 7, 5));
    // Another picture's file under this one's name.
    cache.Store(other, 7, 5, *Raster());
    // The key's own file has to go first: OnlyFile must find just the other picture's file before
    // it is renamed.
    fs::remove(file);
    fs::rename(OnlyFile(), file);
    EXPECT_FALSE(cache.Load(key, 7, 5));
    // Anything else of the right length.
    std::ofstream(file, std::ios::trunc) << std::string(size, 'x');
    EXPECT_FALSE(cache.Load(key, 7, 5));
    // A link is not followed.
    fs::remove(file);
    cache.Store(other, 7, 5, *Raster());
    fs::create_symlink(OnlyFile(), file);
    EXPECT_FALSE(cache.Load(key, 7, 5));
}

TEST_F(PictureCacheTest, PicturesDrawnFromTheCacheAreThePicturesDrawnWithout) {
    vantorel::testing::TempPictures pictures("vt-picture-cache");
    pictures.Write("card", kPicture);
    // Builds a new library for each call, so a later cached call depends on what an earlier one
    // left in the folder.
    auto drawn = [&](bool cached) {
        AssetLibrary assets(pictures.Dir());
        if (cached) assets.UseDiskCache(dir / "cache");
        return assets.LoadSurface("card", 90);
    };
    // The order matters: the plain drawing is made before any cache exists, and the first cached
    // call then fills the folder.
    render::SurfacePtr plain = drawn(false), stored = drawn(true);
    // Without this check the comparisons below would also pass if the cache were never written.
    ASSERT_TRUE(fs::exists(dir / "cache") && !fs::is_empty(dir / "cache"));
    render::SurfacePtr loaded = drawn(true);
    ASSERT_TRUE(plain && stored && loaded);
    EXPECT_TRUE(SamePixels(*plain, *stored));
    EXPECT_TRUE(SamePixels(*plain, *loaded));
    // A changed picture is a new key: its old raster is not used.
    pictures.Write("card", std::string(kPicture).replace(std::string(kPicture).find("#f80"), 4, "#0f0"));
    render::SurfacePtr changed = drawn(true);
    ASSERT_TRUE(changed);
    // The old raster is still in the folder, so equal pixels here would mean it had been served
    // for the new picture.
    EXPECT_FALSE(SamePixels(*plain, *changed));
}

}  // namespace
}  // namespace vt
