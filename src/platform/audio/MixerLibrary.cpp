#include "platform/audio/MixerLibrary.h"

namespace vt {

const MixerApi* LoadMixer(std::string* why) {
    static LibraryTable<MixerApi> table("libSDL2_mixer-2.0.so.0", [](SharedLibrary& library, MixerApi& api) {
        VT_MIXER_FUNCTIONS(VT_LIBRARY_BIND)
    });
    return table.Get(why);
}

}  // namespace vt
