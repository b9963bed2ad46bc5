/*
 * Gathers the strings by which the bundle's code names classes, interfaces, features,
 * notifications and signals, so that each is spelled once for its users here. They are plain
 * pointers to literals; compare them by content, not by address.
 */
#pragma once
// Ids of the application designer bundle: its classes, interfaces, features and notifications.

namespace kiv::designer {

constexpr const char* kBundleName = "kiv.designer";

constexpr const char* kProjectManagerClass = "kiv.designer.ProjectManager";
constexpr const char* kProjectManagerInterface = "kiv.designer.IProjectManager";
// The same text is declared by KIV_INTERFACE in IDesignerApplication; the two spellings have to
// change together.
constexpr const char* kDesignerApplicationInterface = "kiv.designer.IDesignerApplication";
// The class the manager makes projects of unless a test or module names another.
constexpr const char* kDefaultProjectClass = "kiv.designer.JaskoProject";

constexpr const char* kProjectFeature = "kiv.designer.feature.Project";
constexpr const char* kProjectViewModuleFeature = "kiv.designer.feature.ProjectViewModule";
constexpr const char* kScanTemplateCallbackFeature = "kiv.designer.feature.ScanTemplateCallback";

// This id has a "feature" segment that the three application notifications below lack, so the
// names cannot be built from one common prefix.
constexpr const char* kProjectOpenNotify = "kiv.designer.feature.notify.project.projectOpen";
constexpr const char* kApplicationStartNotify = "kiv.designer.notify.designer.ApplicationStart";
constexpr const char* kApplicationQuitNotify = "kiv.designer.notify.designer.ApplicationQuit";
constexpr const char* kApplicationChangedNotify = "kiv.designer.notify.designer.ApplicationChanged";

constexpr const char* kRecordViewInterface = "kiv.grid3.IRecordView";
// The key carries the feature id behind a prefix, so it is not interchangeable with the plain id.
constexpr const char* kActionFeatureKey = "~ZCkiv.common.feature.Action";
constexpr const char* kActionExecSignal = "kiv.common.feature.signal.action.exec";

// The debugger's signals the manager's slots hear.
constexpr const char* kDebugRequestSignal = "kiv.debug.feature.signal.debugger.request";
constexpr const char* kDebugRequestKey = "!ZCkiv.debug.feature.RequestFromExecuter";
constexpr const char* kDebugConnectSignal = "kiv.debug.feature.signal.debugger.connect";
constexpr const char* kDebugDisconnectSignal = "kiv.debug.feature.signal.debugger.disconnect";
// The connect error and goto line signals have no "feature" segment, unlike the request, connect
// and disconnect signals.
constexpr const char* kDebugConnectErrorSignal = "kiv.debug.signal.debugger.connectError";
constexpr const char* kDebugGotoLineSignal = "kiv.debug.signal.debugger.gotoline";
constexpr const char* kDebugGotoLineKey = "#C !l";

}  // namespace kiv::designer
