#include "audio/AudioOutput.hpp"

#include "platform/audioDevice.hpp"

#include <cstdlib>

AudioOutput chooseAudioOutput()
{
    if (audioDeviceOpens())
        return AudioOutput::Device;
    // The player's own choice of drivers is theirs to keep, even when it does not work.
    if (std::getenv("ALSOFT_DRIVERS") != nullptr)
        return AudioOutput::None;
    chooseAudioDrivers("null");
    return AudioOutput::Silent;
}

std::string silentPlayNotice()
{
    return "No audio output device could be opened, so the game plays without sound";
}

bool isSilentOutput(const std::string& deviceName)
{
    // OpenAL Soft's builds for Windows put their name before every device's.
    const std::string silent = "No Output";
    const std::string onWindows = "OpenAL Soft on " + silent;
    return deviceName == silent || deviceName == onWindows;
}
