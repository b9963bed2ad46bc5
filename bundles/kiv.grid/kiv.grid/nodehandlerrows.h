#pragma once
// The node handler's procedures in their fixed order, for the view grid's own declaration and
// for bundles whose handlers serve "kiv.grid.INodeHandler" as a foreign interface.

#include "kiv.grid/inodehandler.h"
#include "kiv/kit/builder.h"

namespace kiv::grid {

template <class I>
void declareNodeHandlerRows(kit::InterfaceBuilder<I> rows) {
    rows.template procedure<&I::hasContextMenu>("hasContextMenu")
        .template procedure<&I::fillRender>("fillRender")
        .template procedure<&I::canEdit>("canEdit")
        .template procedure<&I::commitEditor>("commitEditor")
        .template procedure<&I::loadEditor>("loadEditor")
        .template procedure<&I::isRowEnabled>("isRowEnabled")
        .template procedure<&I::childCount>("childCount")
        .template procedure<&I::editorChanged>("editorChanged")
        .template procedure<&I::activateCell>("activateCell")
        .template procedure<&I::nodeSelected>("nodeSelected")
        .template procedure<&I::cellText>("cellText")
        .template procedure<&I::assembleMenu>("assembleMenu");
}

}  // namespace kiv::grid
