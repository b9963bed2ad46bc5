#include "kiv.grid3/editor/ieditor.h"

#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"

namespace G3 {

IEditor::IEditor(int reason, IController* controller, const std::wstring& field,
                 const std::string& record, const kiv::BField& cell)
    : listener(controller),
      startReason(reason),
      startValue(cell),
      fieldName(field),
      recordId(record) {}

bool IEditor::commit() {
    DBObject* binding = listener != nullptr ? listener->dbObject() : nullptr;
    if (binding == nullptr || !isModified() || !binding->hasData()) return false;
    const kiv::BField* edited = value();
    if (edited == nullptr || !edited->isValid()) return false;
    if (binding->isViewReadOnly()) return false;
    const kiv::BField written(*edited);
    kiv::data::Record values;
    if (written.isValueValid()) {
        kiv::data::Variant converted;
        if (!written.get(converted)) return false;
        values.setValueByName("", converted);
    }
    const auto generation = binding->dataGeneration();
    kiv::mvc3::IDBView* view = binding->boundView();
    const bool stored =
        view != nullptr
            ? view->commitEdit(recordId, fieldName, values) == kiv::RESULT_OK
            : binding->localSource().setFieldValue(recordId, fieldName, values) == kiv::RESULT_OK;
    if (!stored) return false;
    if (binding->dataGeneration() != generation) {
        const wchar_t* origin = written.isValueValid() ? L"46" : L"63";
        kiv::logWriteRecord(L"Grid3",
                            std::wstring(L"[bundles/kiv.grid3/kiv.grid3/GEditor , ") + origin +
                                L"] 数据提交过程中被重置",
                            3.0f, true);
        return false;
    }
    startValue = written;
    startValue.clone();
    return true;
}

void IEditor::endOnFocusLoss(bool keepsFocus) {
    if (closed_ || keepsFocus || listener == nullptr) return;
    listener->onEditorCommit(false);
}

}  // namespace G3
