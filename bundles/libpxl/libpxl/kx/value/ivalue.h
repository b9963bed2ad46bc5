#pragma once
// The reference-counted, typed payload holder behind variables and attributes.

#include "kivcommon/api.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"

namespace kx {

class DataVar;

// Bits of a value's status word.
enum ValueStatus : int {
    ValueInput = 1,
    ValueOutput = 2,
    // The payload was allocated by the value object and is freed with it.
    ValueOwnStorage = 4,
};

// A typed payload, owned or bound to somebody else's storage, shared by reference count without
// atomics: a new value carries one reference for its maker, and the last dec deletes it.
class KIV_API IValue {
public:
    virtual ~IValue() = default;
    IValue(const IValue&) = delete;
    IValue& operator=(const IValue&) = delete;

    virtual const char* typeName() const = 0;
    virtual ParameterTable::Type type() const = 0;
    virtual bool isArray() const { return false; }
    // Assigns the payload of an object of this very class; false for any other.
    virtual bool copy(const IValue* source) = 0;
    // A new value with one reference that owns a copy of the payload.
    virtual IValue* clone() const = 0;
    // Replaces the variant's content with the encoding of the payload.
    virtual void write(DataVar& var) const = 0;
    virtual Variable::ReadResult read(const DataVar& var) = 0;
    virtual bool equal(const IValue* other) const = 0;

    void inc() { ++refCount_; }
    void dec() {
        if (refCount_ <= 1) {
            delete this;
        } else {
            --refCount_;
        }
    }
    unsigned refCount() const { return refCount_; }

    // True when any bit of the mask is set in the status word.
    bool status(int mask) const { return (status_ & mask) != 0; }
    // Switches an owning value between input and output; false for a bound value.
    bool setOutput(bool output);

protected:
    IValue(int status, void* payload) : status_(status), payload_(payload) {}

    // True when other is an object of exactly this value's class.
    bool sameClass(const IValue* other) const;

    int status_;
    unsigned refCount_ = 1;
    void* payload_;
};

}  // namespace kx
