#pragma once
// Log channels of the chart views (records go through kit::logOrigin).

namespace kiv::dkmcommon {

constexpr const wchar_t* kSyncChannel = L"SYNC";
constexpr const wchar_t* kSliceChannel = L"SyncChartView";
constexpr const wchar_t* kChartViewChannel = L"ChartView";

}  // namespace kiv::dkmcommon
