/*
 * Looks up path completions for the typed text and remembers the returned "condition" for the next
 * call. A record without "same" gives RESULT_NONE, just as one where it is true.
 */
#include "kiv.gui/input/urlautocomplete.h"

#include "kiv/data/record.h"
#include "kiv/resources/resourcealias.h"

namespace kiv::gui {

RESULT UrlAutoCompleteImpl::onInputChanged(IComponent*, const std::wstring& text,
                                           data::Record& candidates) {
    candidates.setValueByName("condition", condition_);
    if (text.empty() || !getPathAutoComplete(text, L"*.*", candidates)) return RESULT_NONE;
    std::string condition;
    if (candidates.getValueByName("condition", condition)) condition_ = condition;
    bool same = true;
    return candidates.getValueByName("same", same) && !same ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::gui
