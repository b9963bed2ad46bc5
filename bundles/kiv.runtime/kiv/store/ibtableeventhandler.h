#pragma once
// Told by a table before it logs an edit and after the edit; the table never deletes it.

#include <string>

#include "kiv/store/fieldhandle.h"
#include "kivcommon/api.h"

namespace kiv {

class KIV_API IBTableEventHandler {
public:
    // Bulk changes: 0 read, 1 readData, 2 appendData, 3 copyFrom, 4 createByIdArray.
    virtual void onChanged(int reason) = 0;
    virtual void onReset(int count) = 0;
    virtual void onObjectAppended(const std::string& id) = 0;
    virtual void onObjectRemoved(const std::string& id) = 0;
    virtual void onValueChanged(const std::string& id, const std::wstring& field) = 0;
    virtual void onDestroyed() = 0;
    virtual void logNewObject(const std::string& id) = 0;
    virtual void logRemoveObject(const std::string& id) = 0;
    virtual void logDeleteObject(const std::string& id) = 0;
    virtual void logModifyObject(const std::string& id, const std::wstring& field) = 0;
    // As logModifyObject, with the object's present index in the table; `id` may be the table's
    // own, valid while the handler leaves the table's objects as they are.
    virtual void logModifyObjectAt(int index, const std::string& id, const std::wstring& field) {
        (void)index;
        logModifyObject(id, field);
    }
    // As logModifyObjectAt, with the written column as the table's store resolved it, so that a
    // log can tell the field without its name's look-up.
    // The table calls only this one: override it (the default forwards to logModifyObjectAt).
    virtual void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                                   const FieldHandle& column) {
        (void)column;
        logModifyObjectAt(index, id, field);
    }
    virtual void clearLog() = 0;

protected:
    ~IBTableEventHandler() = default;
};

}  // namespace kiv
