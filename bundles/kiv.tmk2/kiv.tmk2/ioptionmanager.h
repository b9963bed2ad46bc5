#pragma once
// What the designer bundles include to reach the option manager "kiv.tmk2.OptionManager":
// its interface (operations in this order: setContentModule, getContentModule, hasOptionPages,
// addOptionPage, showOptionDialog, attachOptionModule) and the typed proxy that holds it.

#include "kiv.gui/widget/interfacehandle.h"
#include "projecttool/editions.h"
#include "projecttool/ioptionmanager.h"

namespace kiv::tmk2 {

using IOptionManager = projecttool::IOptionManager<projecttool::Edition2>;

// Binds only a component that answers "kiv.tmk2.IOptionManager".
using OptionManager = gui::InterfaceHandle<IOptionManager>;

}  // namespace kiv::tmk2
