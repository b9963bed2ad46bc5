/*
 * Holds the three colours of a warning style, each as four byte-sized components. The numbered
 * setters and getters pass a fixed slot, 0 to 2, to one shared pair of helpers, which write to and
 * read from the same array. Each call replaces or returns a whole colour, and each of them reports
 * success.
 */
#pragma once
// The warning style component: every component of every colour starts at 255.

#include <array>
#include <cstdint>

#include "kiv.dkmcommon/iwarningstyle.h"

namespace kiv::dkmcommon {

class WarningStyleImpl : public IWarningStyle {
public:
    // Neither write nor read touches its record, so a colour set here stays in this object.
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setColor1(int c0, int c1, int c2, int c3) override { return store(0, c0, c1, c2, c3); }
    RESULT setColor2(int c0, int c1, int c2, int c3) override { return store(1, c0, c1, c2, c3); }
    RESULT setColor3(int c0, int c1, int c2, int c3) override { return store(2, c0, c1, c2, c3); }
    RESULT color1(int& c0, int& c1, int& c2, int& c3) override { return load(0, c0, c1, c2, c3); }
    RESULT color2(int& c0, int& c1, int& c2, int& c3) override { return load(1, c0, c1, c2, c3); }
    RESULT color3(int& c0, int& c1, int& c2, int& c3) override { return load(2, c0, c1, c2, c3); }

private:
    using Colour = std::array<uint8_t, 4>;

    // The casts keep the low eight bits of a component: 300 is stored as 44 and -1 as 255, so load
    // answers values from 0 to 255.
    RESULT store(int colour, int c0, int c1, int c2, int c3) {
        colours_[colour] = {static_cast<uint8_t>(c0), static_cast<uint8_t>(c1),
                            static_cast<uint8_t>(c2), static_cast<uint8_t>(c3)};
        return RESULT_OK;
    }
    RESULT load(int colour, int& c0, int& c1, int& c2, int& c3) const {
        const Colour& c = colours_[colour];
        c0 = c[0];
        c1 = c[1];
        c2 = c[2];
        c3 = c[3];
        return RESULT_OK;
    }

    std::array<Colour, 3> colours_{
        {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}};
};

}  // namespace kiv::dkmcommon
