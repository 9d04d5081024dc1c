// MessageBeep: a short tone through SDL's audio, only where the program is
// shown in an SDL window (headless and X runs open no audio device). The
// tone is queued on the device and plays while the program goes on; a
// machine without sound stays quiet and opens no audio at all.
#include <windows.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kRate = 22050;

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A sound server's socket or a sound card's playback device. Without one,
// opening audio only fills stderr with the sound libraries' complaints.
bool HaveSoundOutput() {
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server)
        return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        if (Exists(std::string(run) + "/pulse/native") || Exists(std::string(run) + "/pipewire-0"))
            return true;
    DIR* dir = opendir("/dev/snd");
    if (!dir)
        return false;
    bool playback = false;
    while (dirent* e = readdir(dir))
        if (std::strncmp(e->d_name, "pcmC", 4) == 0 && e->d_name[std::strlen(e->d_name) - 1] == 'p')
            playback = true;
    closedir(dir);
    return playback;
}

SDL_AudioDeviceID OpenBeepDevice() {
    static SDL_AudioDeviceID device = 0;
    static bool tried = false;
    if (tried)
        return device;
    tried = true;
    if (!HaveSoundOutput() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device)
        SDL_PauseAudioDevice(device, 0);
    return device;
}

// Errors sound lower than the other notices.
int FrequencyOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return 440;
    case MB_ICONEXCLAMATION:
        return 660;
    case MB_ICONQUESTION:
        return 990;
    default:
        return 880;
    }
}

} // namespace

void WINAPI MessageBeep(UINT type) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return; // not an SDL display
    SDL_AudioDeviceID device = OpenBeepDevice();
    if (!device || SDL_GetQueuedAudioSize(device) > 0)
        return; // a beep still sounding is not stacked up
    const int samples = kRate * 150 / 1000;
    std::vector<int16_t> tone(size_t(samples), 0);
    double step = 2.0 * M_PI * FrequencyOf(type) / kRate;
    for (int i = 0; i < samples; ++i) {
        // A short fade at both ends keeps the speaker from clicking.
        double fade = std::min(1.0, std::min(i, samples - i) / (kRate * 0.005));
        tone[size_t(i)] = int16_t(std::sin(step * i) * 6000 * fade);
    }
    SDL_QueueAudio(device, tone.data(), Uint32(tone.size() * sizeof(int16_t)));
}
