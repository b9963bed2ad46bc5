// The declaration of the bundle kiv.grid: its 33 classes in the order of the factory table,
// their interfaces and the type rows of the interfaces the MVC bundle's cells and views serve.

#include "kiv.grid/bundle.h"

#include "kiv.grid/gridids.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/entry.h"

namespace kiv::grid {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// The classes in the order of the factory table, each by the function that declares it; the
// comments give the class name after "kiv.grid." and the position.
const ClassDeclaration kClasses[] = {
    &declareStyleClass,                      // Style 0
    &declareRecordTreeViewClass,             // RecordTreeView 1
    &declareFixedLayoutClass,                // FixedLayout 2
    &declareRecordTemplateClass,             // RecordTemplate 3
    &declareCanvasClass,                     // Canvas 4
    &declareDrawStatusClass,                 // DrawStatus 5
    &declareTextRenderClass,                 // TextRender 6
    &declareEditorExClass,                   // EditorEx 7
    &declareGridRenderClass,                 // GridRender 8
    &declareRecordTreeViewNodeHandlerClass,  // RecordTreeViewNodeHandler 9
    &declareExplorerClass,                   // Explorer 10
    &declareViewModelClass,                  // ViewModel 11
    &declareNodeViewClass,                   // NodeView 12
    &declareVLayoutClass,                    // VLayout 13
    &declareGridClass,                       // Grid 14
    &declareListViewClass,                   // ListView 15
    &declareHLayoutClass,                    // HLayout 16
    &declareGridViewClass,                   // GridView 17
    &declareRepeatAxisClass,                 // RepeatAxis 18
    &declareWidgetRenderClass,               // WidgetRender 19
    &declareStyleTableClass,                 // StyleTable 20
    &declareRecordDataModelClass,            // RecordDataModel 21
    &declareTextEditorClass,                 // TextEditor 22
    &declareTreeItemRenderClass,             // TreeItemRender 23
    &declareMatrixClass,                     // Matrix2d 24
    &declareThumbnailRenderClass,            // ThumbnailRender 25
    &declareExplorerNodeHandlerClass,        // ExplorerNodeHandler 26
    &declareImageRenderClass,                // ImageRender 27
    &declareFactoryClass,                    // DBFactory 28
    &declarePathNodeHandlerClass,            // PathNodeHandler 29
    &declareTreeNodeRenderClass,             // TreeNodeRender 30
    &declareTreeNodeViewClass,               // TreeNodeView 31
    &declareAxisClass,                       // Axis 32
};

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid");
    bundle.known({"kiv.IComponent",
                  "kiv.gui.IFormator",
                  "kiv.gui.IValidator",
                  "kiv.gui.IResource",
                  "kiv.gui.IFocusGroup",
                  "kiv.gui.IUiDefine",
                  "kiv.gui.IFont",
                  "kiv.gui.ILayout",
                  "kiv.gui.IUiView",
                  "kiv.gui.IImage",
                  "kiv.common.feature.Action",
                  "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper",
                  gui::kActionExecSignal.id,
                  gui::kEndEditSignal.id,
                  gui::kCancelEditSignal.id,
                  gui::kNextEditSignal.id,
                  gui::kDataChangedSignal.id,
                  "kiv.gui.signal.editor.hasFocus",
                  gui::kSliderValueChangedSignal.id,
                  "kiv.gui.IWidget",
                  "kiv.gui.KeyEvent",
                  "kiv.gui.MouseEvent",
                  gui::kPaintEventSignal.id,
                  gui::kMouseReleaseSignal.id,
                  gui::kKeyReleaseSignal.id,
                  gui::kHideEventSignal.id,
                  gui::kTimerEventSignal.id,
                  gui::kResizeEventSignal.id});
    bundle.feature(feature::kEditorEventHandler)
        .service("endEdit", "!ZEkiv.IComponent")
        .service("cancelEdit", "!ZEkiv.IComponent")
        .service("nextEdit", "!ZEkiv.IComponent")
        .service("onEditorDataChanged", "!ZEkiv.IComponent");
    // Interfaces in the order of their procedure groups.
    declareStyleInterface(bundle);
    declareHelperInterface(bundle);
    declareCanvasInterface(bundle);
    declareDrawStatusInterface(bundle);
    declareRenderInterfaces(bundle);
    declareNestedRenderInterfaces(bundle);
    declareRepeatAxisInterface(bundle);
    declareStyleTableInterface(bundle);
    declareTreeRenderInterfaces(bundle);
    declareMatrixInterface(bundle);
    declareThumbnailInterface(bundle);
    declareImageRenderInterface(bundle);
    declareFactoryInterface(bundle);
    declareTreeNodeRenderInterface(bundle);
    declareAxisInterface(bundle);
    declareRecordTemplateInterface(bundle);
    declareLayoutItemInterface(bundle);
    declareGridInterface(bundle);
    declareLayoutInterfaces(bundle);
    declareRecordDataModelInterface(bundle);
    declareEditorExInterface(bundle);
    declareListViewInterfaces(bundle);
    declareNodeHandlerInterfaces(bundle);
    declareTreeViewInterfaces(bundle);
    declareNodeViewInterface(bundle);
    declareExplorerInterfaces(bundle);

    for (ClassDeclaration declare : kClasses) declare(bundle);
}

}  // namespace

}  // namespace kiv::grid

KIV_BUNDLE(kiv::grid::declareBundle)
