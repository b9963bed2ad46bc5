// The view grid's editors: the text editor with its line edit's signal slots.

#include "kiv.grid/bundle.h"
#include "kiv.grid/editor/texteditorimpl.h"
#include "kiv.grid/gridids.h"

namespace kiv::grid {

void declareTextEditorClass(kit::BundleBuilder& bundle) {
    using T = TextEditorImpl;
    const char* widgetKey = "@ZEkiv.gui.IWidget";
    bundle.component<TextEditorImpl>(kTextEditorClass)
        .implements<ITextEditor>()
        .plug("helper", kit::componentType("kiv.IComponent"))
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("validator", kit::componentType("kiv.IComponent"))
        .plugSlot(T::kHandlerSlot, kit::featureType(feature::kEditorEventHandler), true)
        .signalSlot<&T::onEndEdit>("onEndEdit", "kiv.gui.signal.editor.endEdit", widgetKey)
        .signalSlot<&T::onCancelEdit>("onCancelEdit", "kiv.gui.signal.editor.cancelEdit",
                                      widgetKey)
        .signalSlot<&T::onNextEdit>("onNextEdit", "kiv.gui.signal.editor.nextEdit", widgetKey)
        .signalSlot<&T::onDataChanged>("onDataChanged", "kiv.gui.signal.editor.dataChanged",
                                       widgetKey)
        .signalSlot<&T::onHasFocus>("onHasFocus", "kiv.gui.signal.editor.hasFocus", widgetKey);
}

}  // namespace kiv::grid
