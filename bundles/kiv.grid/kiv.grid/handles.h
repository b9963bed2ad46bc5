#pragma once
// Typed handles on the view grid's components: each binds only a component answering its
// interface.

#include "kiv.grid/idbfactory.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/widget/interfacehandle.h"

namespace kiv::grid {

using StyleTable = gui::InterfaceHandle<IStyleTable>;
using ViewModel = gui::InterfaceHandle<IViewModel>;
using DBFactory = gui::InterfaceHandle<IDBFactory>;
using GridView = gui::InterfaceHandle<IGridView>;
using Style = gui::InterfaceHandle<IStyle>;

}  // namespace kiv::grid
