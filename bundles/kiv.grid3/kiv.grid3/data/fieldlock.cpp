/*
 * Decides from the binding, the action and the cursor record's field definition whether an input
 * is locked, and keeps a widget disabled while no object is shown.
 */
#include "kiv.grid3/data/fieldlock.h"

#include <QWidget>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"

namespace kiv::grid3 {

bool isFieldLocked(const gui::Wrapper& input, G3::DBObject& object, const std::wstring& field) {
    if (!object.isBound()) return true;
    const Action* action = gui::boundAction(input);
    if (action != nullptr && !action->enabled()) return true;
    BTree record;
    // The empty key asks for the cursor record: without one there is no definition to check, so
    // the input counts as locked.
    if (object.getRecord(std::string(), record) != RESULT_OK) return true;
    const BFieldDefine& definition = record.metaDefine().findWithRef(field);
    return !definition.isValid() || !definition.define().editable() || object.isViewReadOnly();
}

void NoObjectLock::update(QWidget& widget, G3::DBObject& object, const std::wstring& field) {
    if (!field.empty() && object.showsNoObject()) {
        held_ = true;
        widget.setEnabled(false);
        return;
    }
    // Without a hold the widget is not touched at all.
    if (!held_) return;
    held_ = false;
    widget.setEnabled(wanted_);
}

void NoObjectLock::setEnabled(QWidget& widget, bool enabled) {
    wanted_ = enabled;
    widget.setEnabled(enabled && !held_);
}

}  // namespace kiv::grid3
