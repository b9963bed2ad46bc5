#pragma once
// The ids of the gauges bundle: its classes, interfaces and the signal of the drawing views.

namespace kiv::dkmview1 {

constexpr const char* kBundleName = "kiv.dkmview1";

constexpr const char* kGaugePanelClass = "kiv.dkmview1.GaugePanel";
constexpr const char* kLinearMeterClass = "kiv.dkmview1.VLinearMeter";
constexpr const char* kScrollAreaClass = "kiv.dkmview1.PxlScrollArea";
constexpr const char* kDataSourceClass = "kiv.dkmview1.PxlDataSource";
constexpr const char* kDrawingWidgetClass = "kiv.dkmview1.PXLWidget";
constexpr const char* kGaugeWatchClass = "kiv.dkmview1.GaugeWatch";
constexpr const char* kSceneClass = "kiv.dkmview1.PXLScene";
constexpr const char* kAlarmSourceClass = "kiv.dkmview1.AlarmSource";

constexpr const char* kDataSourceInterface = "kiv.dkmview1.IPxlDataSource";
constexpr const char* kSceneInterface = "kiv.dkmview1.IPXLScene";
constexpr const char* kAlarmSourceInterface = "kiv.dkmview1.IAlarmSource";

// The alarm source's name: its data definition's name followed by this.
constexpr const char* kAlarmSourceSuffix = ".报警";

// A drawing's message entity, re-sent by the drawing views: the code and the data as a record.
constexpr const char* kPxlMessageSignal = "kiv.dkmview1.signal.pxl.pxlMessage";
constexpr const char* kPxlMessageKey = "!l #x";

// The message entity a drawing names for its host.
constexpr const char* kMessageEntityName = "dbMessage1";

}  // namespace kiv::dkmview1
