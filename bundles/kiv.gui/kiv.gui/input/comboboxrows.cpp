/*
 * Binds the names callers use for the combo box's properties and procedures to the IComboBox
 * methods, in one chain on the builder it is given.
 */
#include "kiv.gui/input/comboboxrows.h"

namespace kiv::gui {

// "Count" and "MaxVisibleItems" share the key "_count".
void declareComboBoxRows(kit::InterfaceBuilder<IComboBox> combo) {
    using C = IComboBox;
    // The null setter makes Count read-only. Signature entries and keys follow the order of the
    // C++ parameters, so a changed parameter list needs its row changed too: IconSize has two
    // entries and two keys, width before height, and setCurrentText lists the text before the
    // index it gives back.
    combo.property<&C::count, nullptr>("Count", ")l", "", {"_count"})
        .property<&C::keyboard, &C::setKeyboard>("Keyboard", ")l", "!l", {"_keyboard"})
        .property<&C::iconSize, &C::setIconSize>("IconSize", ")l )l", "!l !l",
                                                 {"_width", "_height"})
        .property<&C::maxVisibleItems, &C::setMaxVisibleItems>("MaxVisibleItems", ")l", "!l",
                                                               {"_count"})
        .property<&C::isEditable, &C::setEditable>("Editable", ")7", "!7", {"_edit"})
        .property<&C::text, &C::setText>("Text", ")C", "#C", {"_text"})
        .property<&C::currentIndex, &C::setCurrentIndex>("CurrentIndex", ")l", "!l", {"_idx"})
        .property<&C::errorStatus, &C::setErrorStatus>("ErrorStatus", ")7", "!7", {"_bError"})
        .property<&C::requiredStatus, &C::setRequiredStatus>("RequiredStatus", ")7", "!7",
                                                             {"_bRequired"})
        .procedure<&C::addItem>("addItem", "#C @ZEkiv.IComponent")
        .procedure<&C::insertItem>("insertItem", "!l #C @ZEkiv.IComponent")
        .procedure<&C::setItemText>("setItemText", "!l #C")
        .procedure<&C::itemText>("itemText", "!l )C")
        .procedure<&C::removeItem>("removeItem", "!l")
        .procedure<&C::setCurrentText>("setCurrentText", "#C )l")
        .procedure<&C::showPopup>("showPopup", "");
}

}  // namespace kiv::gui
