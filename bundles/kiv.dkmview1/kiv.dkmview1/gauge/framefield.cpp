/*
 * Reads the bound field from a data frame as a double. The field name is looked up in the frame's
 * definition, which yields an index and a type; the type picks the frame reader, and readNumber
 * judges and converts its answer.
 */
#include "kiv.dkmview1/gauge/framefield.h"

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframe.h"

namespace kiv::dkmview1 {

namespace {

// Number must match the reader's output type. Unsigned fields need their own: 4294967295 arrives
// as that value, not as -1. A double holds each 32-bit integer exactly.
template <class Number, class Read>
bool readNumber(Read read, double& value) {
    Number number = 0;
    int status = 0;
    int tag = 0;
    // Status starts at 0, so a reader that leaves it unset counts as no reading. The tag is
    // ignored, and value is written only on success.
    if (read(number, status, tag) != RESULT_OK || status != 1) return false;
    value = static_cast<double>(number);
    return true;
}

}  // namespace

std::string FrameField::name() const {
    std::lock_guard<std::mutex> hold(lock_);
    // Returned as a copy made under the lock; a reference would let the caller read the name while
    // setName changes it.
    return name_;
}

void FrameField::setName(const std::string& name) {
    std::lock_guard<std::mutex> hold(lock_);
    name_ = name;
}

bool FrameField::read(IComponent* component, double& value) const {
    dkmcommon::IFrame* frame = dkmcommon::IFrame::cast(component);
    dkmcommon::IDataDefine* define = frame != nullptr ? frame->define() : nullptr;
    // One copy serves the whole read, so a rename on another thread cannot mix two names, and the
    // lock is not held during the calls into the frame.
    const std::string field = name();
    if (define == nullptr || field.empty()) return false;
    int index = -1;
    std::string type;
    if (define->fieldByName(field, index, type) != RESULT_OK) return false;
    if (type == "double" || type == "float") {
        return readNumber<double>([&](double& n, int& status,
                                      int& tag) { return frame->getDouble(index, n, status, tag); },
                                  value);
    }
    if (type == "int32" || type == "int16") {
        return readNumber<int>(
            [&](int& n, int& status, int& tag) { return frame->getInt32(index, n, status, tag); },
            value);
    }
    if (type == "uint32" || type == "uint16") {
        return readNumber<unsigned int>(
            [&](unsigned int& n, int& status, int& tag) {
                return frame->getUInt32(index, n, status, tag);
            },
            value);
    }
    return false;
}

}  // namespace kiv::dkmview1
