#pragma once

// Whether OpenAL Soft opens an audio device with the environment as it is. OpenAL Soft reads its driver list once,
// at its first use, and keeps the first driver that starts for good, even when it opens no device: so the question
// is asked in a short-lived child process, and this process still reads the list afresh at its own first use.
bool audioDeviceOpens();

// Names OpenAL Soft's drivers for this process (ALSOFT_DRIVERS), before its first use.
void chooseAudioDrivers(const char* drivers);
