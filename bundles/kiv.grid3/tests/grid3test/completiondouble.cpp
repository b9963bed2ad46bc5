/*
 * Plays both sides of a completion request: asked for a provider, it attaches itself to the
 * feature it was handed, and asked for completions, it hands out a stored list. Both calls leave a
 * line in the journal, so a test sets the list with offer, triggers the request and then reads the
 * journal.
 */
#include "completiondouble.h"

#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "viewdoubles.h"

namespace grid3test {

CompletionDouble::CompletionDouble(kiv::MetaObject* meta, kiv::IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

CompletionDouble::~CompletionDouble() {
    runtimeData().release();
}

kiv::RESULT CompletionDouble::journal(std::vector<std::string>& out) {
    out = journal_;
    return kiv::RESULT_OK;
}

// Replaces the whole list instead of adding to it; until the first call the list is empty and
// onInputChanged pushes nothing.
kiv::RESULT CompletionDouble::offer(const std::vector<std::string>& candidates) {
    candidates_ = candidates;
    return kiv::RESULT_OK;
}

kiv::RESULT CompletionDouble::onRequestAutoComplete(const std::string& key,
                                                    const std::wstring& field,
                                                    kiv::Feature& provider) {
    // Key r1 and field name give the line "requestAutoComplete r1 name".
    note(journal_, "requestAutoComplete " + key + " " + std::string(field.begin(), field.end()));
    provider.____attach(this);
    return kiv::RESULT_OK;
}

kiv::RESULT CompletionDouble::onInputChanged(kiv::IComponent*, const std::wstring& text,
                                             kiv::data::Record& out) {
    note(journal_, "onInputChanged " + std::string(text.begin(), text.end()));
    // The typed text is not used as a filter: with a and b on offer, the input x still gets both,
    // in the order they were offered.
    for (const std::string& candidate : candidates_) out.push(candidate);
    return kiv::RESULT_OK;
}

}  // namespace grid3test
