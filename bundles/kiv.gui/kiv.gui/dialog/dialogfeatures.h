#pragma once
// The content providers of the dialogs, as typed feature handles: a provider plugged into a
// dialog's "dialogFeature" slot gives its content and decides whether the dialog may close.

#include "kiv/component/typedfeature.h"

namespace kiv::gui::feature {

inline constexpr char kDialogFeature[] = "kiv.gui.feature.DialogFeature";
inline constexpr char kTemplateDialogFeature[] = "kiv.gui.feature.TemplateDialogFeature";
inline constexpr char kTrayIconApp[] = "kiv.gui.feature.TrayIconApp";
inline constexpr char kModuleDialogInputOutput[] = "kiv.common.feature.ModuleDialogInputOutput";

// Plugs "contentWidget", "okAction", "cancelAction"; slot "DialogWidget"; procedures "accept"
// and "reject" (one bool out-argument that allows closing), "onShow".
using DialogFeature = TypedFeature<kDialogFeature>;
// Plug "contentWidget"; procedures "accept" and "reject" (3 allows closing), "onShow".
using TemplateDialogFeature = TypedFeature<kTemplateDialogFeature>;
// A module that wants its tray icon: slot "trayIcon".
using TrayIconApp = TypedFeature<kTrayIconApp>;
// A module run as a dialog: "setModuleDialogValue" and "getModuleDialogValue" (one record).
using ModuleDialogInputOutput = TypedFeature<kModuleDialogInputOutput>;

}  // namespace kiv::gui::feature
