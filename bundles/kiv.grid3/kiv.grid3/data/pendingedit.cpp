/*
 * Lets a bound field be written while the user types, and closes those writes together by one
 * commit or one cancel.
 */
#include "kiv.grid3/data/pendingedit.h"

#include "kiv.grid3/data/dbobject.h"
#include "kiv/store/bfield.h"

namespace G3 {

void PendingEdit::begin(DBObject& object, const std::string& key, const std::wstring& field) {
    if (open_) return;
    open_ = true;
    key_ = key;
    field_ = field;
    original_ = kiv::data::Variant();
    object.readStoredValue(key, field, original_);
}

PendingEdit::Write PendingEdit::write(DBObject& object, const std::wstring& field,
                                      const kiv::data::Variant& value) {
    kiv::BField current;
    std::string key;
    if (!object.readBoundField(field, current, key)) return Write::NotTaken;
    if (!value.isValueValid()) {
        if (!current.isValueValid()) return Write::NotTaken;
    } else if (kiv::BField probe(current); !probe.set(value)) {
        return Write::NotTaken;
    }
    // Tells whether this call opened the edit: a refused first write drops it again, while a later
    // refusal leaves the earlier writes open for commit or cancel.
    const bool opening = !open_;
    begin(object, key, field);
    if (object.writeBoundField(key, field, current, value, false)) return Write::Written;
    if (opening) abandon();
    return Write::Refused;
}

bool PendingEdit::commit(DBObject& object) {
    if (!open_) return false;
    // Closed before the request goes out, so that a call back into this object finds no open edit.
    open_ = false;
    return object.commitStoredValue(key_, field_);
}

bool PendingEdit::cancel(DBObject& object) {
    if (!open_) return false;
    open_ = false;
    object.storeValue(key_, field_, original_);
    return true;
}

}  // namespace G3
