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
    if (verdict != Acceptable || handler_.isRefreshing()) return verdict;
    validating_ = true;
    const bool taken = handler_.onChange(input);
    validating_ = false;
    if (!taken) return Invalid;
    lastAccepted_ = input;
    return Acceptable;
}

void DbValidator::fixup(QString& input) const {
    if (inner_ != nullptr) {
        inner_->fixup(input);
    } else {
        input = lastAccepted_;
    }
}

}  // namespace kiv::grid3
