#pragma once
// The unit a field's label names in its trailing parentheses: "进水流量 (m³/h)" -> "m³/h".

#include <string>

namespace kiv::chart {

// The text inside the label's last pair of parentheses (ASCII or full-width) when the label
// ends with it, trimmed; empty otherwise.
std::wstring unitOfLabel(const std::wstring& label);

}  // namespace kiv::chart
