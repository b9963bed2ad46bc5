#pragma once
// The JSON text of a frame: {"_time_stamp_":<stamp>,"<index>":<value>,...}.

#include <string>
#include <vector>

namespace kiv::dkmcommon {

struct FrameField;

// Every field in list order, whatever its status: doubles with `precision` decimals (0 to 30;
// non-finite values as null), bools as 1 or 0, any other kind as a 64-bit integer. Numbers
// are written in the C locale, with no spaces.
std::string frameJson(long long stamp, const std::vector<FrameField>& fields, int precision);

}  // namespace kiv::dkmcommon
