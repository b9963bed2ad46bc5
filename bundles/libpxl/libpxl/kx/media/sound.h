#pragma once
// Acoustic feedback for scripts: wave files and tones of a fixed scale.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// Plays the wave file a resource URL names, asynchronously; false when the URL does not resolve
// or playing cannot start.
KIV_API bool playWav(const std::wstring& url);
// Sounds note 1..6 (D to B of the fifth octave) shifted by octave -2..2 for 0 < duration < 1000
// milliseconds and returns after it; false (silent) for values out of range.
KIV_API bool sound(int64_t note, int64_t octave, float duration);
// The whole-hertz frequency sound() uses, 0 for a note out of range.
KIV_API int toneFrequency(int64_t note, int64_t octave);

}  // namespace kx
