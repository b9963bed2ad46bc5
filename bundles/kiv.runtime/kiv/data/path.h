#pragma once
// Record paths: step lists that address nested records and values, such as
// 'window/toolbar[2]@visible'.

#include <deque>
#include <string>

#include "kivcommon/api.h"

namespace kiv::data {

// The step list shared by the narrow and the wide path. A step is "" (the root), "." (stay),
// ".." (the parent) or keyword[index]@name with each part optional.
template <class String>
class KIV_API BasicPath {
public:
    // Flags answered by parse.
    enum StepFlags : unsigned int {
        KEYWORD = 1,        // a keyword without an index (or with a negative one)
        KEYWORD_INDEX = 2,  // a keyword with an index of 0 or more
        PROPERTY_NAME = 4,  // a property name after '@'
    };

    void clear() { steps_.clear(); }
    void push_back(const String& step) { steps_.push_back(step); }
    void push_front(const String& step) { steps_.push_front(step); }
    // Removes step i; nothing when i is out of range.
    void remove(unsigned int i);

    unsigned int count() const { return static_cast<unsigned int>(steps_.size()); }
    bool empty() const { return steps_.empty(); }
    // Copies step i into out; false (out untouched) when i is out of range.
    bool at(unsigned int i, String& out) const;
    // Step i, or a shared empty string when i is out of range.
    const String& at(unsigned int i) const;

    // Every step followed by '/': the steps a and b give "a/b/".
    String makeString() const;

    // Splits one step into keyword, index (-1 when none) and property name; answers the flags.
    static unsigned int parse(const String& step, String& keyword, int& index, String& name);

protected:
    std::deque<String> steps_;
};

extern template class BasicPath<std::string>;
extern template class BasicPath<std::wstring>;

// A narrow record path; the record walks take this form.
class KIV_API Path : public BasicPath<std::string> {
public:
    Path() = default;
    explicit Path(const std::string& text) { set(text); }

    // Replaces the steps by those of text, split at '.' and '/'; an empty piece between
    // separators (or before the first) becomes ".". Always true.
    bool set(const std::string& text);
};

// A wide record path.
class KIV_API WPath : public BasicPath<std::wstring> {
public:
    WPath() = default;
    explicit WPath(const std::wstring& text) { set(text); }

    // As Path::set, except that an empty piece before a separator becomes the empty step.
    bool set(const std::wstring& text);
};

}  // namespace kiv::data
