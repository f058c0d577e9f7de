// The beep: a short square-wave tone through SDL audio, opened when the program first beeps and
// closed again once the tone has played; the terminal's bell when there is no sound.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "backend/sdl_backend.h"

namespace backend {

namespace {

constexpr int kRate = 22050;
constexpr int kToneHz = 880;
constexpr int kToneMs = 100;
constexpr std::uint32_t kCloseAfterMs = 400;

void RingTerminalBell()
{
    int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    int fd = tty >= 0 ? tty : isatty(STDERR_FILENO) ? STDERR_FILENO : -1;
    if (fd >= 0 && write(fd, "\a", 1) < 0) {
        // nothing more to try
    }
    if (tty >= 0)
        close(tty);
}

// Runs on SDL's timer thread: the device is closed on the program's thread, at this event.
std::uint32_t PostBeepDone(std::uint32_t, void* eventType)
{
    SDL_Event e{};
    e.type = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(eventType));
    SDL_PushEvent(&e);
    return 0;
}

void ArmCloseTimer(std::uint32_t eventType)
{
    SDL_AddTimer(kCloseAfterMs, PostBeepDone, reinterpret_cast<void*>(static_cast<std::uintptr_t>(eventType)));
}

// 0 when there is no sound.
SDL_AudioDeviceID OpenToneDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

std::vector<std::int16_t> Tone()
{
    std::vector<std::int16_t> samples(kRate * kToneMs / 1000);
    const int halfPeriod = kRate / kToneHz / 2;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / halfPeriod) % 2 ? -6000 : 6000;
    return samples;
}

}  // namespace

void SdlBackend::beep()
{
    // Looking for a sound device again at every beep would cost time (and the sound library's
    // complaints) each time.
    if (!beepDevice_ && !beepSilent_) {
        beepDevice_ = OpenToneDevice();
        beepSilent_ = !beepDevice_;
    }
    if (!beepDevice_) {
        RingTerminalBell();
        return;
    }
    if (SDL_GetQueuedAudioSize(beepDevice_) == 0) {  // beeps while one sounds are one beep
        std::vector<std::int16_t> tone = Tone();
        SDL_QueueAudio(beepDevice_, tone.data(), static_cast<std::uint32_t>(tone.size() * sizeof tone[0]));
    }
    ArmCloseTimer(beepDoneEventType_);
}

void SdlBackend::beepTimerExpired()
{
    if (beepDevice_ && SDL_GetQueuedAudioSize(beepDevice_) > 0)  // still sounding: look again later
        ArmCloseTimer(beepDoneEventType_);
    else
        closeBeepDevice();
}

void SdlBackend::closeBeepDevice()
{
    if (!beepDevice_)
        return;
    SDL_CloseAudioDevice(beepDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    beepDevice_ = 0;
}

}  // namespace backend
