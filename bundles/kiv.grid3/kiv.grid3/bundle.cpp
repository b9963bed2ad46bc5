// The declaration of the bundle kiv.grid3: its 15 classes in the order of the factory table,
// the GUI interfaces they serve, the bundle's own interfaces and its features.

#include "kiv.grid3/bundle.h"

#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/entry.h"

namespace kiv::grid3 {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid3");
    bundle.known({"kiv.IComponent",
                  "kiv.common.feature.Action",
                  "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper",
                  "kiv.gui.IFont",
                  "kiv.gui.ILayout",
                  "kiv.gui.IImage",
                  "kiv.mvc3.IDataView",
                  gui::feature::kAutoComplete,
                  feature::kDBComponent,
                  gui::kActionExecSignal.id,
                  gui::kDataChangedSignal.id,
                  gui::kTextChangedSignal.id,
                  gui::kComboIndexChangedSignal.id,
                  gui::kComboTextChangedSignal.id,
                  "kiv.gui.IIcon",
                  "kiv.gui.IPopupMenuBlock",
                  kAfterSelectSignal.id,
                  kPrintBeginPageSignal.id,
                  kPrintEndSignal.id});
    bundle.known({kRequestEnterEditSignal.id, kRequestEditingSignal.id, kRequestExitEditSignal.id,
                  "kiv.gui.IFocusGroup", gui::kResizeEventSignal.id});
    bundle.feature(feature::kSheetContext);
    bundle.feature(feature::kFilterEdit);
    bundle.feature(feature::kGroupByDialog);
    bundle.feature(feature::kPopupEdit)
        .service("getResize", ")7 )7")
        .service("onInit", "#B #C #x")
        .service("onGetValue", ")B )x")
        .service("onTextFilter", "#C")
        .service("onEditorKeyPressed", "!l");
    for (const SignalDef& signal :
         {kPopupInitSignal, kPopupCloseSignal, kPopupValueChangedSignal, kPopupRequestCloseSignal,
          kFieldClickedSignal, kFieldContextMenuSignal}) {
        bundle.signal(signal.id, signal.key);
    }
    declareGuiInterfaces(bundle);
    declareLabelInterfaces(bundle);
    declareImageInterfaces(bundle);
    declareObjectEditInterfaces(bundle);
    declareLineEditInterfaces(bundle);
    declarePlainTextInterfaces(bundle);
    declareDateInterfaces(bundle);
    declareComboBoxInterfaces(bundle);
    declareFieldBoardInterfaces(bundle);
    declareGridInterfaces(bundle);
    declareRenderGroupInterfaces(bundle);

    // The class table in its fixed order.
    declareImageClass(bundle);         // 0
    declareRecordViewClass(bundle);    // 1
    declareSheetClass(bundle);         // 2
    declareObjectEditClass(bundle);    // 3
    declareLabelClass(bundle);         // 4
    declareDateEditClass(bundle);      // 5
    declarePlainTextClass(bundle);     // 6
    declareRenderDeviceClass(bundle);  // 7
    declareGridClass(bundle);          // 8
    declareFieldBoardClass(bundle);    // 9
    declareDateTimeEditClass(bundle);  // 10
    declarePrintClass(bundle);         // 11
    declareRenderGroupClass(bundle);   // 12
    declareLineEditClass(bundle);      // 13
    declareComboBoxClass(bundle);      // 14
}

}  // namespace

}  // namespace kiv::grid3

KIV_BUNDLE(kiv::grid3::declareBundle)
