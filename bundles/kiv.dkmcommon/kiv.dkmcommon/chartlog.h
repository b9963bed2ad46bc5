#pragma once
// Log records of the chart views: the origin prefix "[<source> , <line>] " before the text.

#include <string>

namespace kiv::dkmcommon {

constexpr const wchar_t* kSyncChannel = L"SYNC";
constexpr const wchar_t* kSliceChannel = L"SyncChartView";
constexpr const wchar_t* kChartViewChannel = L"ChartView";

// `unit` names the source unit (`SyncChartViewImpl`, `ChartViewSlice`).
void logChart(const wchar_t* channel, float level, const char* unit, int line,
              const std::string& text);

}  // namespace kiv::dkmcommon
