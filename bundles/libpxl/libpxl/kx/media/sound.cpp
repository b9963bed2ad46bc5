/*
 * Resolves and plays wave files, and turns a note and octave into a checked frequency for the
 * platform's tone player.
 */
#include "kx/media/sound.h"

#include <cmath>

#include "kx/base/resource.h"
#include "platform/sound.h"

namespace kx {

namespace {
const double kNoteHertz[] = {587.33, 659.25, 698.46, 783.99, 880.0, 987.76};
}  // namespace

bool playWav(const std::wstring& url) {
    std::wstring path;
    if (!getResourceUrl(url, path)) return false;
    return platform::playSoundFile(path);
}

int toneFrequency(int64_t note, int64_t octave) {
    if (note < 1 || note > 6 || octave < -2 || octave > 2) return 0;
    // Each octave doubles or halves the pitch: note 5 at octave -1 is 880 × 0.5 = 440, and note 1
    // at octave 1 is 1174.66, cut to 1174.
    return static_cast<int>(kNoteHertz[note - 1] * std::pow(2.0, static_cast<double>(octave)));
}

bool sound(int64_t note, int64_t octave, float duration) {
    const int hertz = toneFrequency(note, octave);
    // Written as a negated range so that a NaN duration is refused too.
    if (hertz == 0 || !(duration > 0.0f && duration < 1000.0f)) return false;
    platform::playTone(hertz, static_cast<int>(duration));
    return true;
}

}  // namespace kx
