// The view grid's editors: the text editor with its line edit's signal slots, and the editor
// host with its interface and its widgets' signal slots.

#include "kiv.grid/bundle.h"
#include "kiv.grid/editor/editoreximpl.h"
#include "kiv.grid/editor/texteditorimpl.h"
#include "kiv.grid/gridids.h"
#include "kiv.gui/signals.h"
#include "kiv/data/record.h"

namespace kiv::grid {

// Each slot name is bound to a member function and to the id of the signal it hears. The handler
// slot takes a component with the editor event handler feature, the one the drop-down editor's
// class declares, which lets that editor act as handler for a text editor it hosts.
void declareTextEditorClass(kit::BundleBuilder& bundle) {
    using T = TextEditorImpl;
    // One key serves all five slots below; only the signal ids tell them apart.
    const char* widgetKey = "@ZEkiv.gui.IWidget";
    bundle.component<TextEditorImpl>(kTextEditorClass)
        .implements<ITextEditor>()
        .plug("helper", kit::componentType("kiv.IComponent"))
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("validator", kit::componentType("kiv.IComponent"))
        .plugSlot(T::kHandlerSlot, kit::featureType(feature::kEditorEventHandler), true)
        .signalSlot<&T::onEndEdit>("onEndEdit", "kiv.gui.signal.editor.endEdit", widgetKey)
        .signalSlot<&T::onCancelEdit>("onCancelEdit", "kiv.gui.signal.editor.cancelEdit", widgetKey)
        .signalSlot<&T::onNextEdit>("onNextEdit", "kiv.gui.signal.editor.nextEdit", widgetKey)
        .signalSlot<&T::onDataChanged>("onDataChanged", "kiv.gui.signal.editor.dataChanged",
                                       widgetKey)
        .signalSlot<&T::onHasFocus>("onHasFocus", "kiv.gui.signal.editor.hasFocus", widgetKey);
}

void declareEditorExInterface(kit::BundleBuilder& bundle) {
    using X = IEditorEx;
    // The second id names IEditor as the base interface. Each property joins a getter and a
    // setter, in that order, while the four procedures are the calls a hosted editor's events
    // arrive by.
    bundle.interface<X>(X::kInterfaceId, IEditor::kInterfaceId)
        .property<&X::popupInfo, &X::setPopupInfo>("PopupInfo", {"_info"})
        .property<&X::editorInfo, &X::setEditorInfo>("EditorInfo", {"_info"})
        .property<&X::popupStyle, &X::setPopupStyle>("PopupStyle", {"_style"})
        .procedure<&X::endEdit>("endEdit")
        .procedure<&X::cancelEdit>("cancelEdit")
        .procedure<&X::nextEdit>("nextEdit")
        .procedure<&X::onEditorDataChanged>("onEditorDataChanged");
}

// The signal slot names here are the strings the drop-down signal tables connect by, and both
// sides take id and key from the same signal definitions. Renaming a slot means changing both
// places.
void declareEditorExClass(kit::BundleBuilder& bundle) {
    using T = EditorExImpl;
    using gui::kHideEventSignal;
    using gui::kKeyReleaseSignal;
    using gui::kMouseReleaseSignal;
    using gui::kPaintEventSignal;
    using gui::kResizeEventSignal;
    using gui::kTimerEventSignal;
    // Mouse and key release use raw slots because their second argument is a pointer to an event
    // structure, which the static functions unpack themselves; the other signals have plain
    // arguments that fit a typed member. The two paint slots share one id and key, so the editor
    // tells host from popup window by the sender.
    bundle.component<EditorExImpl>(kEditorExClass)
        .implements<IEditorEx>()
        .feature(feature::kEditorEventHandler)
        .plug("helper", kit::componentType("kiv.IComponent"))
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("validator", kit::componentType("kiv.IComponent"))
        .plugSlot(T::kHandlerSlot, kit::featureType(feature::kEditorEventHandler), true)
        .signalSlot<&T::onEditorPaint>("onEditorPaint", kPaintEventSignal.id, kPaintEventSignal.key)
        .rawSignalSlot("onEditorMouseReleaseEvent", kMouseReleaseSignal.id, kMouseReleaseSignal.key,
                       &T::mouseReleaseSlot)
        .rawSignalSlot("onEditorKeyReleaseEvent", kKeyReleaseSignal.id, kKeyReleaseSignal.key,
                       &T::keyReleaseSlot)
        .signalSlot<&T::onEditorHideEvent>("onEditorHideEvent", kHideEventSignal.id,
                                           kHideEventSignal.key)
        .signalSlot<&T::onEditorTimeEvent>("onEditorTimeEvent", kTimerEventSignal.id,
                                           kTimerEventSignal.key)
        .signalSlot<&T::onPopupPaint>("onPopupPaint", kPaintEventSignal.id, kPaintEventSignal.key)
        .signalSlot<&T::onPopupResizeEvent>("onPopupResizeEvent", kResizeEventSignal.id,
                                            kResizeEventSignal.key);
}

}  // namespace kiv::grid
