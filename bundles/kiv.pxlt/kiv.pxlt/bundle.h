#pragma once
// The declaring functions of the bundle's families, called by bundle.cpp in table order.

#include "kiv/kit/builder.h"

namespace kiv::pxlt {

// kiv.gui.IWidget and kiv.gui.IFocusWidget as this bundle's widgets serve them, the document
// widgets and the edit widgets.
void declareWidgetInterfaces(kit::BundleBuilder& bundle);
// The dock views: explorer, undo/redo, and the four document views.
void declareViewInterfaces(kit::BundleBuilder& bundle);
// The document, the library browser and the editor.
void declareDocumentInterfaces(kit::BundleBuilder& bundle);
// The workbench's application contract, the designer's application and the two utilities.
void declareApplicationInterfaces(kit::BundleBuilder& bundle);

}  // namespace kiv::pxlt
