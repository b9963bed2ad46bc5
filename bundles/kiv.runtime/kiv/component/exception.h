#pragma once
// The exception the component model raises.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// A typed failure with a text.
class KIV_API Exception {
public:
    enum Type : int32_t {
        TYPE_NONE = 0,
        TYPE_KEYWORD = 4,  // a child keyword clashes with a sibling's
    };

    Exception() = default;
    Exception(Type type, const std::wstring& text) : type_(type), text_(text) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception() = default;

    Type type() const { return type_; }
    std::wstring text() const { return text_; }

private:
    Type type_ = TYPE_NONE;
    std::wstring text_;
};

}  // namespace kiv
