/*
 * Gives a message its own deep copies of the arguments. The constructors that take arguments and
 * the assignment go through copyParams, which fills two lists together: owned_ keeps the variables
 * alive, params_ points at them in argument order. A null argument has a place only in params_, so
 * (a, null, b) gives three parameters and two owned variables.
 */
#include "kx/widget/kxmessage.h"

#include "kx/value/ivalue.h"
#include "kx/value/variable.h"

namespace {

// A variable that owns a copy of the source's value and shares nothing with it.
std::unique_ptr<kx::Variable> detachedCopy(const kx::Variable& source) {
    const kx::IValue* value = source.value();
    // A source without a value becomes an empty variable, not a null argument.
    if (!value) return std::make_unique<kx::Variable>();
    kx::IValue* copy = value->clone();
    auto variable = std::make_unique<kx::Variable>(copy);
    copy->dec();  // the variable holds the only reference now
    return variable;
}

}  // namespace

KxMessage::KxMessage() = default;

KxMessage::KxMessage(const KxMessage& other) : signalName_(other.signalName_) {
    copyParams(other.params_);
}

KxMessage::KxMessage(const std::string& name, const std::vector<kx::Variable*>& params)
    : signalName_(QString::fromUtf8(name.data(), static_cast<int>(name.size()))) {
    copyParams(QVector<kx::Variable*>(params.begin(), params.end()));
}

KxMessage::~KxMessage() = default;

KxMessage& KxMessage::operator=(const KxMessage& other) {
    if (this == &other) return *this;
    signalName_ = other.signalName_;
    copyParams(other.params_);
    return *this;
}

void KxMessage::copyParams(const QVector<kx::Variable*>& source) {
    std::vector<std::unique_ptr<kx::Variable>> owned;
    QVector<kx::Variable*> params;
    owned.reserve(source.size());
    params.reserve(source.size());
    for (const kx::Variable* variable : source) {
        if (!variable) {
            params.append(nullptr);
            continue;
        }
        owned.push_back(detachedCopy(*variable));
        params.append(owned.back().get());
    }
    // Swapped in only once both lists are complete; the previous variables die with the local list
    // on return.
    owned_.swap(owned);
    params_.swap(params);
}
