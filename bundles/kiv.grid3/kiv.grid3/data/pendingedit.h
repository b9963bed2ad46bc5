#pragma once
// PendingEdit: an edit of one bound field that wrote while the user typed and is not final yet.
// It remembers the value stored before its first write; committing hands the value now stored
// to the view's exit-edit request once, cancelling puts the remembered value back.

#include <string>

#include "kiv/data/variant.h"

namespace G3 {

class DBObject;

class PendingEdit {
public:
    enum class Write { Written, NotTaken, Refused };

    // Writes a value the user gave into the bound field of the cursor record, opening the edit
    // first: NotTaken when there is no such field or the value is not of its kind (nothing is
    // written), Refused when the view refused it. An empty value leaves the field without one
    // (NotTaken when it has none already).
    Write write(DBObject& object, const std::wstring& field, const kiv::data::Variant& value);
    // Opens the edit before a write of the field at the key; nothing when one is open.
    void begin(DBObject& object, const std::string& key, const std::wstring& field);
    bool isOpen() const { return open_; }
    // False when none was open or the view refused; the edit is closed either way.
    bool commit(DBObject& object);
    // False when none was open.
    bool cancel(DBObject& object);
    // Closes the edit without a word to the view (its first write was refused).
    void abandon() { open_ = false; }

private:
    bool open_ = false;
    std::string key_;
    std::wstring field_;
    kiv::data::Variant original_;
};

}  // namespace G3
