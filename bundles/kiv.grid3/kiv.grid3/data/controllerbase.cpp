/*
 * Makes a field's display text from the table's field formats or the field's metameta, with
 * formatField as fallback.
 */
#include "kiv.grid3/data/icontroller.h"

#include "kiv/base/textutils.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetametadefine.h"

namespace G3 {

bool IController::fieldText(kiv::BField& field, std::wstring& text) {
    // The first bound field with a valid source fixes the key for later calls.
    if (tableKey.empty() && field.isBound() && field.source().isValid()) {
        tableKey = kiv::toString(field.source().metaId());
    }
    const bool made = tableKey.empty() ? field.metameta().toString(field, text)
                                       : fieldFormats.format(tableKey, field, text);
    return made || formatField(field, &text);
}

}  // namespace G3
