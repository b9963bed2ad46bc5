#pragma once
// Reading and writing numbers in text, always in the C locale, for the data tree's text forms.

#include <string>

namespace kx::numtext {

// Stream-extraction style: skips leading white space, takes an optional sign and the longest
// number at the start; false when no number starts there or it is out of range.
bool readInt64(const char* begin, const char* end, long long& out);
bool readReal(const char* begin, const char* end, double& out);

// C atoi: the leading decimal integer clamped to the 32-bit range; 0 when there is none.
int atoiClamped(const char* begin, const char* end);
// C atof on decimal text: the leading real number; 0 when there is none.
double atofDecimal(const char* begin, const char* end);

// Appends the shortest text that reads back as the same double ("0.1", "1e-05", "3").
void appendReal(std::string& out, double v);
// Appends the integer in decimal.
void appendInt(std::string& out, long long v);
// The real with six decimals, as printf's "%f" in the C locale.
std::string formatFixed(double v);

}  // namespace kx::numtext
