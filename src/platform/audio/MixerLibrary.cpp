/*
 * Generates LoadMixer, which fills a MixerApi from the SDL_mixer shared library.
 */
#include "platform/audio/MixerLibrary.h"

namespace vt {

VT_LIBRARY_LOADER(LoadMixer, MixerApi, "libSDL2_mixer-2.0.so.0", VT_MIXER_FUNCTIONS)

}  // namespace vt
