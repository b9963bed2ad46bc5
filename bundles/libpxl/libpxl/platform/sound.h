#pragma once
// Sound output of the host: sound files and tones. Without an audio backend files do not play
// and tones are silent (they still take their time).

#include <string>

namespace kx::platform {

// Starts playing the file and returns at once; a new sound replaces one still playing. False
// when playing cannot start.
bool playSoundFile(const std::wstring& path);
// Sounds a tone and returns after it.
void playTone(int hertz, int milliseconds);

}  // namespace kx::platform
