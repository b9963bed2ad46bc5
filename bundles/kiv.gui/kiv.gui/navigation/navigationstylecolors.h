#pragma once
// Navigation style colours kept as integers: red in bits 0-7, green 8-15, blue 16-23, alpha
// 24-31.

#include <QColor>
#include <cstdint>

namespace kiv::data {
class Record;
}

namespace kiv::gui {

QColor styleColor(uint32_t value);
uint32_t styleValue(const QColor& color);
// The colour under `key` when the record holds an integer there.
bool readStyleColor(const data::Record& style, const char* key, QColor& out);

}  // namespace kiv::gui
