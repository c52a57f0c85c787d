#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "engine/log/Log.h"

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA writes its own lines to stderr for every device it cannot find (eight on a machine without a
// sound card) before SDL reports the failure; the one line the game logs then says it all. SDL loads
// ALSA at run time, so the handler is set the same way, on the library SDL will use.
void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
        // Kept loaded: the handler must stay in place for as long as SDL uses the library.
#endif
}

}  // namespace

AudioOutput& AudioOutput::Instance() {
    static AudioOutput output;
    return output;
}

void AudioOutput::NoteSilent(const char* reason, bool warn) {
    if (silentLogged) return;
    silentLogged = true;
    const std::string line = std::string("Audio: ") + reason + "; sounds play silently";
    if (warn) {
        Log::Warning(line);
    } else {
        Log::Info(line);
    }
}

bool AudioOutput::Open() {
    if (device != 0) return true;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoteSilent((std::string("no audio subsystem (") + SDL_GetError() + ")").c_str(), true);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        NoteSilent((std::string("no audio device (") + SDL_GetError() + ")").c_str(), true);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate = have.freq;
    channels = have.channels;
    // Room for a long frame hitch without allocating while playing.
    scratch.assign(static_cast<std::size_t>(rate / 4 * channels), 0.0f);
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
    return true;
}

void AudioOutput::Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    mixer.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetCapture(bool on) {
    capture = on;
    if (!on && device == 0) mixer.StopAll();
}

AudioMixer::VoiceId AudioOutput::Start(const AudioClip& clip, float volume, bool loop) {
    if (device == 0 && !capture) {
        NoteSilent("no output device open", false);
        return {};
    }
    return mixer.Start(clip, volume, loop);
}

void AudioOutput::Pump(float latencySeconds) {
    if (device == 0) return;
    const int frameBytes = channels * static_cast<int>(sizeof(float));
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device)) / frameBytes;
    const int target = static_cast<int>(latencySeconds * static_cast<float>(rate));
    const int frames = std::min(target - queued, static_cast<int>(scratch.size()) / channels);
    if (frames <= 0) return;
    std::fill(scratch.begin(), scratch.begin() + frames * channels, 0.0f);
    mixer.Mix(scratch.data(), frames, channels, rate);
    SDL_QueueAudio(device, scratch.data(), static_cast<Uint32>(frames * frameBytes));
}

}  // namespace engine
