#pragma once
// SDL_mixer's functions as the clips and the music player use them, loaded on first use
// (platform/loader). It reports its errors through SDL_GetError, as SDL itself does.
#include <SDL_mixer.h>

#include <string>

#include "platform/loader/SharedLibrary.h"

#define VT_MIXER_FUNCTIONS(X)                 \
    X(OpenAudio, Mix_OpenAudio)               \
    X(CloseAudio, Mix_CloseAudio)             \
    X(AllocateChannels, Mix_AllocateChannels) \
    X(LoadWAV, Mix_LoadWAV)                   \
    X(FreeChunk, Mix_FreeChunk)               \
    X(VolumeChunk, Mix_VolumeChunk)           \
    X(PlayChannel, Mix_PlayChannel)           \
    X(HaltChannel, Mix_HaltChannel)           \
    X(LoadMUS, Mix_LoadMUS)                   \
    X(FreeMusic, Mix_FreeMusic)               \
    X(MusicDuration, Mix_MusicDuration)       \
    X(PlayMusic, Mix_PlayMusic)               \
    X(SetMusicPosition, Mix_SetMusicPosition) \
    X(GetMusicPosition, Mix_GetMusicPosition) \
    X(PauseMusic, Mix_PauseMusic)             \
    X(ResumeMusic, Mix_ResumeMusic)           \
    X(HaltMusic, Mix_HaltMusic)               \
    X(PlayingMusic, Mix_PlayingMusic)

namespace vt {

struct MixerApi {
    VT_MIXER_FUNCTIONS(VT_LIBRARY_FIELD)
};

// Null (and `why`, when given) when SDL_mixer cannot be loaded.
const MixerApi* LoadMixer(std::string* why);

}  // namespace vt
