// The text edit: its properties in the order names are compared (after the frame's) and its
// procedures.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/texteditimpl.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareTextEditInterfaces(kit::BundleBuilder& bundle) {
    using T = ITextEdit;
    bundle.interface<ITextEdit>(T::kInterfaceId, IFrame::kInterfaceId)
        .property<&T::text, &T::setText>("Text", ")C", "#C", {"_text"})
        .property<&T::keyboard, &T::setKeyboard>("Keyboard", ")l", "!l", {"_keyboard"})
        .property<&T::wordWrapMode, &T::setWordWrapMode>("WordWrapMode", ")l", "!l",
                                                         {"_wordWrapMode"})
        .property<&T::isReadOnly, &T::setReadOnly>("ReadOnly", ")7", "!7", {"_readOnly"})
        .procedure<&T::createWithText>("createWithText", "@ZEkiv.IComponent #C")
        .procedure<&T::append>("append", "#C")
        .procedure<&T::setTextColor>("setTextColor", "!m")
        .procedure<&T::clear>("clear", "")
        .procedure<&T::copy>("copy", "")
        .procedure<&T::cut>("cut", "")
        .procedure<&T::paste>("paste", "")
        .procedure<&T::redo>("redo", "")
        .procedure<&T::undo>("undo", "")
        .procedure<&T::selectAll>("selectAll", "");
}

void declareTextEditClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<TextEditImpl, ITextEdit>(bundle, "kiv.gui.TextEdit");
    declareSignals(component,
                   {kDataChangedSignal, kTextChangedSignal, kEndEditSignal, kCancelEditSignal});
}

}  // namespace kiv::gui
