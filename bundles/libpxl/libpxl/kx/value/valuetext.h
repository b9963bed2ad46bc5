#pragma once
// Number spellings of the value encodings, always in the C locale.

#include <string>

namespace kx {
class Data;
}

namespace kx::valuetext {

// printf "%.<precision>g": at most that many significant digits, trailing zeros dropped.
std::string general(double v, int precision);
// The leading decimal floating-point number after blanks; 0 when there is none.
double streamNumber(const std::string& text);
// Leading blanks, a sign and decimal digits as a 32-bit number; 0 when there are no digits.
int decimalInt(const std::string& text);
// The same as a signed 64-bit number.
long long decimalInt64(const std::string& text);
// "x,y" in general-10.
std::string pointText(double x, double y);

// True when the node has a property of that name.
bool hasKey(const Data& node, const char* key);

}  // namespace kx::valuetext
