/*
 * Stores one completion request and computes its answer on the worker thread. setRequest and run
 * share the request fields under request_, and run holds that lock for the whole computation, so a
 * setRequest made meanwhile would wait for it to end.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/document/autocompletethread.h"

#include <utility>

#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::pxlt {

void PXLFileImpl::AutoCompleteThread::setRequest(CompletionSnapshot snapshot,
                                                 const std::string& expression, int line,
                                                 int position, int argumentIndex) {
    const std::lock_guard<std::mutex> lock(request_);
    snapshot_ = std::move(snapshot);
    expression_ = expression;
    line_ = line;
    position_ = position;
    argumentIndex_ = argumentIndex;
}

void PXLFileImpl::AutoCompleteThread::run() {
    const std::lock_guard<std::mutex> lock(request_);
    // An argument index of 0 or more makes this a tooltip answer, -1 a member list.
    data::Record answer(argumentIndex_ < 0 ? kAutocompleteRequest : kTooltipRequest);
    if (!pxlt::computeCompletion(snapshot_, expression_, answer)) return;
    answer.setValueByName("codes", expression_);
    answer.setValueByName("line", line_);
    answer.setValueByName("pos", position_);
    const data::Variant posted(answer);
    add_runlater(document_, &posted);
}

}  // namespace kiv::pxlt
