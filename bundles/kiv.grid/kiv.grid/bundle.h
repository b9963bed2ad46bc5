#pragma once
// The families of the view grid's declaration, each declared beside its classes.

#include "kiv/kit/builder.h"

namespace kiv::grid {

void declareStyleInterface(kit::BundleBuilder& bundle);
void declareStyleClass(kit::BundleBuilder& bundle);
void declareStyleTableInterface(kit::BundleBuilder& bundle);
void declareStyleTableClass(kit::BundleBuilder& bundle);
void declareDrawStatusInterface(kit::BundleBuilder& bundle);
void declareCanvasInterface(kit::BundleBuilder& bundle);
void declareRepeatAxisInterface(kit::BundleBuilder& bundle);
void declareMatrixInterface(kit::BundleBuilder& bundle);
void declareAxisInterface(kit::BundleBuilder& bundle);
void declareAxisClass(kit::BundleBuilder& bundle);
void declareRepeatAxisClass(kit::BundleBuilder& bundle);
void declareMatrixClass(kit::BundleBuilder& bundle);
void declareRecordTemplateInterface(kit::BundleBuilder& bundle);
void declareRecordTemplateClass(kit::BundleBuilder& bundle);
void declareCanvasClass(kit::BundleBuilder& bundle);
void declareDrawStatusClass(kit::BundleBuilder& bundle);
void declareFactoryInterface(kit::BundleBuilder& bundle);
void declareFactoryClass(kit::BundleBuilder& bundle);
// The renders, with the type rows of the interfaces other bundles' cells and views serve.
void declareHelperInterface(kit::BundleBuilder& bundle);
void declareRenderInterfaces(kit::BundleBuilder& bundle);
void declareNestedRenderInterfaces(kit::BundleBuilder& bundle);
void declareTreeRenderInterfaces(kit::BundleBuilder& bundle);
void declareImageRenderInterface(kit::BundleBuilder& bundle);
void declareTreeNodeRenderInterface(kit::BundleBuilder& bundle);
void declareThumbnailInterface(kit::BundleBuilder& bundle);
void declareTextRenderClass(kit::BundleBuilder& bundle);
void declareThumbnailRenderClass(kit::BundleBuilder& bundle);
void declareTreeItemRenderClass(kit::BundleBuilder& bundle);
void declareTreeNodeRenderClass(kit::BundleBuilder& bundle);
void declareImageRenderClass(kit::BundleBuilder& bundle);
void declareWidgetRenderClass(kit::BundleBuilder& bundle);
void declareGridRenderClass(kit::BundleBuilder& bundle);
void declareTextEditorClass(kit::BundleBuilder& bundle);
void declareEditorExInterface(kit::BundleBuilder& bundle);
void declareEditorExClass(kit::BundleBuilder& bundle);

// The layout items: the grid component.
void declareLayoutItemInterface(kit::BundleBuilder& bundle);
void declareGridInterface(kit::BundleBuilder& bundle);
void declareGridClass(kit::BundleBuilder& bundle);
void declareLayoutInterfaces(kit::BundleBuilder& bundle);
void declareFixedLayoutClass(kit::BundleBuilder& bundle);
void declareVLayoutClass(kit::BundleBuilder& bundle);
void declareHLayoutClass(kit::BundleBuilder& bundle);
void declareViewModelInterface(kit::BundleBuilder& bundle);
void declareViewModelClass(kit::BundleBuilder& bundle);
void declareGridViewInterface(kit::BundleBuilder& bundle);
void declareGridViewClass(kit::BundleBuilder& bundle);
void declareRecordDataModelInterface(kit::BundleBuilder& bundle);
void declareRecordDataModelClass(kit::BundleBuilder& bundle);
void declareListViewInterfaces(kit::BundleBuilder& bundle);
void declareListViewClass(kit::BundleBuilder& bundle);
void declareNodeHandlerInterfaces(kit::BundleBuilder& bundle);
void declarePathNodeHandlerClass(kit::BundleBuilder& bundle);
void declareTreeViewInterfaces(kit::BundleBuilder& bundle);
void declareTreeNodeViewClass(kit::BundleBuilder& bundle);
void declareNodeViewInterface(kit::BundleBuilder& bundle);
void declareNodeViewClass(kit::BundleBuilder& bundle);
void declareExplorerInterfaces(kit::BundleBuilder& bundle);
void declareExplorerClass(kit::BundleBuilder& bundle);
void declareExplorerNodeHandlerClass(kit::BundleBuilder& bundle);
void declareRecordTreeViewClass(kit::BundleBuilder& bundle);
void declareRecordTreeViewNodeHandlerClass(kit::BundleBuilder& bundle);
}  // namespace kiv::grid
