#pragma once
// The unit a field's label names in its trailing parentheses: "进水流量 (m³/h)" -> "m³/h", and
// the label's name before them: "进水流量".

#include <string>

namespace kiv::chart {

// The text inside the label's last pair of parentheses (ASCII or full-width) when the label
// ends with it, trimmed; empty otherwise.
std::wstring unitOfLabel(const std::wstring& label);
// The label without those parentheses, trimmed; the trimmed label itself when it names no unit.
std::wstring nameOfLabel(const std::wstring& label);

}  // namespace kiv::chart
