// The declaration of the bundle kiv.grid: its 33 classes in the order of the factory table,
// their interfaces and the type rows of the interfaces the MVC bundle's cells and views serve.

#include "kiv.grid/bundle.h"

#include "kiv.grid/gridids.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/entry.h"

namespace kiv::grid {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// One row of the factory table: the class name after "kiv.grid." and the function that
// declares it, or null for a class not built yet (pending, interface "kiv.grid.I" + name).
struct ClassRow {
    const char* name;
    ClassDeclaration declare;
};

const ClassRow kClasses[] = {
    {"Style", &declareStyleClass},                      // 0
    {"RecordTreeView", &declareRecordTreeViewClass},    // 1
    {"FixedLayout", &declareFixedLayoutClass},          // 2
    {"RecordTemplate", &declareRecordTemplateClass},    // 3
    {"Canvas", &declareCanvasClass},                    // 4
    {"DrawStatus", &declareDrawStatusClass},            // 5
    {"TextRender", &declareTextRenderClass},            // 6
    {"EditorEx", &declareEditorExClass},               // 7
    {"GridRender", &declareGridRenderClass},           // 8
    {"RecordTreeViewNodeHandler", &declareRecordTreeViewNodeHandlerClass},  // 9
    {"Explorer", &declareExplorerClass},                // 10
    {"ViewModel", &declareViewModelClass},              // 11
    {"NodeView", &declareNodeViewClass},                // 12
    {"VLayout", &declareVLayoutClass},                  // 13
    {"Grid", &declareGridClass},                        // 14
    {"ListView", &declareListViewClass},               // 15
    {"HLayout", &declareHLayoutClass},                  // 16
    {"GridView", &declareGridViewClass},                // 17
    {"RepeatAxis", &declareRepeatAxisClass},            // 18
    {"WidgetRender", &declareWidgetRenderClass},        // 19
    {"StyleTable", &declareStyleTableClass},            // 20
    {"RecordDataModel", &declareRecordDataModelClass},  // 21
    {"TextEditor", &declareTextEditorClass},            // 22
    {"TreeItemRender", &declareTreeItemRenderClass},    // 23
    {"Matrix2d", &declareMatrixClass},                  // 24
    {"ThumbnailRender", &declareThumbnailRenderClass},  // 25
    {"ExplorerNodeHandler", &declareExplorerNodeHandlerClass},  // 26
    {"ImageRender", &declareImageRenderClass},          // 27
    {"DBFactory", &declareFactoryClass},                // 28
    {"PathNodeHandler", &declarePathNodeHandlerClass},  // 29
    {"TreeNodeRender", &declareTreeNodeRenderClass},    // 30
    {"TreeNodeView", &declareTreeNodeViewClass},        // 31
    {"Axis", &declareAxisClass},                        // 32
};

}  // namespace

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid");
    bundle.known({"kiv.IComponent", "kiv.gui.IFormator", "kiv.gui.IValidator",
                  "kiv.gui.IResource", "kiv.gui.IFocusGroup", "kiv.gui.IUiDefine", "kiv.gui.IFont", "kiv.gui.ILayout", "kiv.gui.IUiView",
                  "kiv.gui.IImage", "kiv.common.feature.Action", "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper", gui::kActionExecSignal.id,
                  gui::kEndEditSignal.id, gui::kCancelEditSignal.id, gui::kNextEditSignal.id,
                  gui::kDataChangedSignal.id, "kiv.gui.signal.editor.hasFocus",
                  gui::kSliderValueChangedSignal.id, "kiv.gui.IWidget", "kiv.gui.KeyEvent",
                  "kiv.gui.MouseEvent", gui::kPaintEventSignal.id, gui::kMouseReleaseSignal.id,
                  gui::kKeyReleaseSignal.id, gui::kHideEventSignal.id, gui::kTimerEventSignal.id,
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

    for (const ClassRow& row : kClasses) {
        if (row.declare != nullptr) {
            row.declare(bundle);
        } else {
            bundle.pendingComponent(std::string("kiv.grid.") + row.name)
                .interface(std::string("kiv.grid.I") + row.name);
        }
    }
}

}  // namespace kiv::grid

KIV_BUNDLE(kiv::grid::declareBundle)
