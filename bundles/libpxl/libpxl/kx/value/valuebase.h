#pragma once
// The common frame of the value classes: payload storage, type code and form.

#include <vector>

#include "kivcommon/api.h"
#include "kx/value/ivalue.h"

namespace kx {

// A value whose payload is a P: a copy it owns, the caller's object it is bound to, or default
// storage it owns (made on a null pointer).
template <class P>
class ValueOf : public IValue {
public:
    using Payload = P;

    // The payload, reached without copying (for a bound value: the caller's object).
    P& payload() const { return *static_cast<P*>(payload_); }

protected:
    explicit ValueOf(const P& v) : IValue(ValueInput | ValueOwnStorage, new P(v)) {}
    explicit ValueOf(P* target)
        : IValue(target ? ValueOutput : ValueOutput | ValueOwnStorage, target ? target : new P()) {}
    ValueOf(int status, P* payload) : IValue(status, payload) {}
    ~ValueOf() override {
        if (status(ValueOwnStorage)) delete static_cast<P*>(payload_);
    }
};

// The frame of a scalar value class Self of type Code.
template <class P, ParameterTable::Type Code, class Self>
class KIV_API ScalarValue : public ValueOf<P> {
public:
    const char* typeName() const override;
    ParameterTable::Type type() const override { return Code; }
    bool copy(const IValue* source) override;
    IValue* clone() const override;
    bool equal(const IValue* other) const override;

    const P& value() const { return this->payload(); }

protected:
    using ValueOf<P>::ValueOf;
};

// The frame of a list value class Self of type Code: a std::vector of the scalar payload.
template <class P, ParameterTable::Type Code, class Self>
class KIV_API ListValue : public ValueOf<std::vector<P>> {
public:
    const char* typeName() const override;
    ParameterTable::Type type() const override { return Code; }
    bool isArray() const override { return true; }
    bool copy(const IValue* source) override;
    IValue* clone() const override;
    bool equal(const IValue* other) const override;

    const std::vector<P>& value() const { return this->payload(); }

protected:
    using ValueOf<std::vector<P>>::ValueOf;
};

}  // namespace kx
