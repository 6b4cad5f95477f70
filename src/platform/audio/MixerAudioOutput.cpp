#include "platform/audio/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/audio/MixerLibrary.h"
#include "platform/log/Log.h"

namespace vt {

MixerAudioOutput::MixerAudioOutput(std::filesystem::path soundFolder) : folder_(std::move(soundFolder)) {
    // Opening can block for a tenth of a second (SDL looking for ALSA devices where there are none):
    // the first sound waits for it, nothing else does. On a thread of SDL's, which frees what SDL keeps
    // for each thread when it ends.
    opening_ = SDL_CreateThread(
        [](void*) -> int {
            std::string missing;
            const MixerApi* mix = LoadMixer(&missing);
            if (!mix) {
                log::Warn("No sound: " + missing);
                return 0;
            }
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                log::Warn(std::string("No sound: ") + SDL_GetError());
                return 0;
            }
            if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                log::Warn(std::string("No sound: ") + SDL_GetError());
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return 0;
            }
            mix->AllocateChannels(16);
            return 1;
        },
        "vantorel-audio", nullptr);
    if (!opening_) log::Warn(std::string("No sound: ") + SDL_GetError());
}

bool MixerAudioOutput::Ok() {
    if (opening_) {
        int opened = 0;
        SDL_WaitThread(opening_, &opened);
        opening_ = nullptr;
        open_ = opened != 0;
        if (open_) mix_ = LoadMixer(nullptr);
    }
    return open_;
}

MixerAudioOutput::~MixerAudioOutput() {
    if (!Ok()) return;
    mix_->HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::PlayClip(const std::string& clip, float volume) {
    played_.push_back(clip);
    if (!Ok()) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        // Only plain clip names: a name never reaches outside the sounds folder.
        bool plain = !clip.empty() && std::all_of(clip.begin(), clip.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        Mix_Chunk* chunk = plain ? mix_->LoadWAV((folder_ / (clip + ".wav")).string().c_str()) : nullptr;
        if (!chunk) log::Warn("Sound \"" + clip + "\" could not be loaded");
        it = chunks_.emplace(clip, chunk).first;
    }
    if (!it->second) return;
    mix_->VolumeChunk(it->second, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    mix_->PlayChannel(-1, it->second, 0);
}

}  // namespace vt
