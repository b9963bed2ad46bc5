/*
 * Collects the strings by which components, events and notifications are looked up at run time.
 * PerspectiveImpl, for example, passes a class id to createComponent and builds an EventId from a
 * signal name and a key. A misspelt id still compiles, so use these constants instead of repeating
 * the text.
 */
#pragma once
// The ids of the design workbench: its classes, feature types, signals and notifications.

namespace kiv::workbench {

// A constexpr pointer at namespace scope is separate in each source file, so compare ids as text
// and not by address.
constexpr const char* kBundleName = "kiv.workbench";

constexpr const char* kWorkbenchClass = "kiv.workbench.Workbench";
constexpr const char* kSharedRegistryClass = "kiv.workbench.SharedRegistry";
constexpr const char* kPerspectiveClass = "kiv.workbench.Perspective";
constexpr const char* kLogViewClass = "kiv.workbench.LogView";
constexpr const char* kDesktopUiClass = "kiv.workbench.DesktopUi";

constexpr const char* kEditorChangedSignal = "kiv.workbench.signal.editor.changed";
constexpr const char* kAddViewSignal = "kiv.workbench.signal.perspective.addView";
constexpr const char* kRemoveViewSignal = "kiv.workbench.signal.perspective.removeView";
constexpr const char* kMenuChangedSignal = "kiv.workbench.signal.perspective.menuChanged";
constexpr const char* kToolbarChangedSignal = "kiv.workbench.signal.perspective.toolbarChanged";
constexpr const char* kActionChangedSignal = "kiv.workbench.signal.perspective.actionChanged";
// Second half of the EventId that notifyActionChanged builds; the event carries one argument, the
// perspective.
constexpr const char* kPerspectiveSignalKey = "~ZEkiv.workbench.IPerspective";
constexpr const char* kPerspectiveViewSignalKey =
    "~ZEkiv.workbench.IPerspective ~ZDkiv.workbench.feature.View";

constexpr const char* kEditorCreateNotify = "kiv.workbench.notify.editor.create";
constexpr const char* kEditorActivateNotify = "kiv.workbench.notify.editor.activate";
constexpr const char* kEditorDestroyNotify = "kiv.workbench.notify.editor.destroy";
constexpr const char* kViewCreateNotify = "kiv.workbench.notify.view.create";
constexpr const char* kShutdownNotify = "kiv.workbench.notify.workbench.shutdown";

// The log channel of the workbench's failures.
constexpr const wchar_t* kLogChannel = L"workbench";

}  // namespace kiv::workbench
