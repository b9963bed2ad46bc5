/*
 * Publishes the line edit's operations by name, so that each name leads to a member function of
 * ILineEdit. A property row binds a getter and a setter together, while a procedure row binds a
 * single method.
 */
#include "kiv.gui/input/lineeditrows.h"

namespace kiv::gui {

// The reserved procedures are not added here; declareLineEditInterfaces appends them after this
// call.
void declareLineEditRows(kit::InterfaceBuilder<ILineEdit> edit) {
    using L = ILineEdit;
    // Rows whose accessors take the same type share the same pair of key strings, as ReadOnly and
    // ErrorStatus do for bool, so a changed parameter type needs its strings changed with it.
    edit.property<&L::isReadOnly, &L::setReadOnly>("ReadOnly", ")7", "!7", {"_readOnly"})
        .property<&L::keyboard, &L::setKeyboard>("Keyboard", ")l", "!l", {"_keyboard"})
        .property<&L::inputMask, &L::setInputMask>("InputMask", ")C", "#C", {"_mask"})
        .property<&L::text, &L::setText>("Text", ")C", "#C", {"_text"})
        .property<&L::errorStatus, &L::setErrorStatus>("ErrorStatus", ")7", "!7", {"_bError"})
        .property<&L::requiredStatus, &L::setRequiredStatus>("RequiredStatus", ")7", "!7",
                                                             {"_bRequired"})
        .property<&L::echoMode, &L::setEchoMode>("EchoMode", ")l", "!l", {"_echoMode"})
        .property<&L::autoComplete, &L::setAutoComplete>("AutoComplete", ")7", "!7",
                                                         {"_autoComplete"})
        .property<&L::alignment, &L::setAlignment>("Alignment", ")l", "!l", {"_halignment"})
        .procedure<&L::setAutoCompleteComponent>("setAutoCompleteComponent", "@ZEkiv.IComponent")
        .procedure<&L::clearAutoCompleteComponent>("clearAutoCompleteComponent", "")
        .procedure<&L::selectAll>("selectAll", "")
        .procedure<&L::clear>("clear", "")
        .procedure<&L::selectedText>("selectedText", ")C")
        .procedure<&L::hasSelectedText>("hasSelectedText", ")7")
        .procedure<&L::deselect>("deselect", "")
        .procedure<&L::isModified>("isModified", ")7")
        .procedure<&L::setValidator>("setValidator", "@ZEkiv.IComponent")
        .procedure<&L::setFrame>("setFrame", "!7");
}

}  // namespace kiv::gui
