#pragma once
// The music player's 23 tracks, in the order of their rows: the title (which names the row and is what
// the saved state records), the kind, the file in assets/music/, the credit and the link. Read once from
// assets/data/music.json.
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

struct MusicTrack {
    enum class Kind { OwnRelease, Free, ForSale };
    std::string title;
    Kind kind = Kind::ForSale;
    std::string file;    // empty for the own releases, which are links and never loaded
    std::string credit;  // "" for none
    std::string link;    // the artist's page, or the own release's video page
    std::string icon;    // the picture on the row
};

class MusicCatalogue {
  public:
    // The installed table; throws std::runtime_error naming the file when it cannot be read.
    static const MusicCatalogue& Get();
    static MusicCatalogue Load(const std::string& jsonText, std::string_view source);

    const std::vector<MusicTrack>& Tracks() const { return tracks_; }
    const MusicTrack* Find(std::string_view title) const;

  private:
    std::vector<MusicTrack> tracks_;
};

}  // namespace vantorel
