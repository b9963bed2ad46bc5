/*
 * Judges typed text with an optional Qt validator and passes what is not invalid on to a change
 * handler, whose refusal overrides the verdict.
 */
#include "kiv.grid3/data/dbvalidator.h"

#include <QDoubleValidator>
#include <QIntValidator>

namespace kiv::grid3 {

QValidator* DbValidator::innerFor(int valueKind, QObject* parent) {
    if (valueKind >= 0 && valueKind <= 7) return new QIntValidator(parent);
    if (valueKind == 9 || valueKind == 10) return new QDoubleValidator(parent);
    return nullptr;
}

DbValidator::DbValidator(int valueKind, IChangHandler& handler, QObject* parent)
    : QValidator(parent), inner_(innerFor(valueKind, this)), handler_(handler) {}

QValidator::State DbValidator::validate(QString& input, int& pos) const {
    const State verdict = inner_ != nullptr ? inner_->validate(input, pos) : Acceptable;
    if (verdict == Invalid || handler_.isRefreshing()) return verdict;
    // Set around the handler call alone, so that code reached from it can tell through
    // isValidating() that a typed text is being written.
    validating_ = true;
    const bool taken = verdict == Acceptable ? handler_.onChange(input) : handler_.onNoValue();
    validating_ = false;
    if (!taken) return Invalid;
    // An Intermediate text, such as a lone minus sign, is not kept for fixup.
    if (verdict == Acceptable) lastAccepted_ = input;
    return verdict;
}

void DbValidator::fixup(QString& input) const {
    if (inner_ != nullptr) {
        inner_->fixup(input);
    } else {
        input = lastAccepted_;
    }
}

}  // namespace kiv::grid3
