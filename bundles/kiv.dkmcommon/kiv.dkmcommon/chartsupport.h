#pragma once
// What the chart views and their slices share: field buffers for frame fields and the
// chart's view notice.

#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::dkmcommon {

class IChartView;
class IDataDefine;
class IFrame;
class SimpleFieldBuffer;

// The value-buffer code a field of the type text is charted with: 2 double, 3 bool, 4 int32,
// 5 uint32; 0 for any other text ("int16", "uint16" and "string" included).
int chartValueType(const std::string& typeText);

// A new field buffer with date-time axis and the value type; false when one cannot be made.
bool makeChartFieldBuffer(SimpleFieldBuffer& out, int valueType, const std::string& name);

// Reads the named field of the frame in the type of the buffer's value buffer and appends it
// with the axis value; false when the frame has no current value for it.
bool appendFrameValue(IComponent* fieldBuffer, IFrame& frame, const std::string& name,
                      long long axisValue);

// Calls the chart's "setChartView" with the view (null when the chart leaves the view).
void tellChartOfView(IComponent* chart, IChartView* view);

}  // namespace kiv::dkmcommon
