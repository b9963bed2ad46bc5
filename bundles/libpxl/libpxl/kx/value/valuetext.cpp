#include "kx/value/valuetext.h"

#include <charconv>

#include "kx/data/data.h"
#include "kx/data/number_text.h"

namespace kx::valuetext {

std::string general(double v, int precision) {
    char buf[64];
    auto [next, ec] =
        std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, precision);
    if (ec != std::errc()) return std::string();
    return std::string(buf, next);
}

double streamNumber(const std::string& text) {
    return numtext::atofDecimal(text.data(), text.data() + text.size());
}

int decimalInt(const std::string& text) {
    return numtext::atoiClamped(text.data(), text.data() + text.size());
}

long long decimalInt64(const std::string& text) {
    long long v = 0;
    if (!numtext::readInt64(text.data(), text.data() + text.size(), v)) return 0;
    return v;
}

std::string pointText(double x, double y) {
    return general(x, 10) + "," + general(y, 10);
}

bool hasKey(const Data& node, const char* key) {
    return node.getValue(key).isValid();
}

}  // namespace kx::valuetext
