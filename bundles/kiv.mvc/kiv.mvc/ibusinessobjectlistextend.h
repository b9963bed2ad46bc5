#pragma once
// Published: an application's extension of a business-object list (loads, saves and checks
// its objects). Its operation order is an ABI: operations are appended, never reordered.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class IBusinessObjectListExtend : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectListExtend, "kiv.mvc.IBusinessObjectListExtend")

    virtual RESULT setBusinessObjectList(IComponent* list) = 0;
    // 3 when it filled the node with object records.
    virtual RESULT loadObjects(data::Record& node) = 0;
    virtual RESULT onCursorChanged(int cursor, bool rebuild) = 0;
    // operation is "new", "delete" or "modify"; 0 with an error text when not stored.
    virtual RESULT saveObject(const std::string& operation, data::Record& object,
                              std::wstring& error) = 0;
    virtual RESULT onActionFinished(const std::string& action, const data::Record& argument,
                                    const std::wstring& text) = 0;
    // 0 with an error text refuses the change.
    virtual RESULT validateChange(const data::Record& object, const std::string& path,
                                  const data::Variant& value, std::wstring& error) = 0;
    virtual RESULT queryEditable(const data::Record& row, const std::string& cell,
                                 bool& editable) = 0;
    virtual RESULT approveEdit(const data::Record& row, const std::string& cell,
                               const data::Variant& value, bool& accepted) = 0;
};

}  // namespace kiv::mvc
