#include "kiv.gui/navigation/navigationstylecolors.h"

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

QColor styleColor(uint32_t value) {
    return QColor(static_cast<int>(value & 0xffu), static_cast<int>((value >> 8) & 0xffu),
                  static_cast<int>((value >> 16) & 0xffu), static_cast<int>((value >> 24) & 0xffu));
}

uint32_t styleValue(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16 | static_cast<uint32_t>(color.alpha()) << 24;
}

bool readStyleColor(const data::Record& style, const char* key, QColor& out) {
    const data::Variant& value = style.getValueByName(key);
    switch (value.type()) {
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
            break;
        default:
            return false;
    }
    unsigned long long number = 0;
    if (!style.getValueByName(key, number)) return false;
    out = styleColor(static_cast<uint32_t>(number));
    return true;
}

}  // namespace kiv::gui
