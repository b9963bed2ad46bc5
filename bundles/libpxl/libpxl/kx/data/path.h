#pragma once
// A path into a data tree: an ordered list of components such as "grid", "item[2]@size".

#include <deque>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// Ordered list of path components, consumed from the front by the data tree's path walk.
class KIV_API Path {
public:
    // Flags answered by parse.
    enum ParseFlag { PF_NAME = 1, PF_INDEX = 2, PF_MEMBER = 4 };

    Path() = default;
    Path(const std::string& text);
    Path(const Path&) = default;
    Path(Path&&) noexcept = default;
    Path& operator=(const Path&) = default;
    Path& operator=(Path&&) noexcept = default;

    // Replaces the components by those of text ('.' and '/' separate); always true.
    bool set(const std::string& text);

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    const std::string& at(int i) const;
    bool at(int i, std::string& out) const;
    void push_back(const std::string& item) { items_.push_back(item); }
    void push_front(const std::string& item) { items_.push_front(item); }
    void remove(int i);

    // Every component followed by "/".
    std::string makeString() const;

    // Splits one component into name, bracket index (-1 when none) and member (after '@' or
    // ']'); answers 0 for an empty name, else 1 or 2 (index given) plus 4 for a member.
    static int parse(const std::string& item, std::string& name, int& index, std::string& member);

private:
    std::deque<std::string> items_;
};

}  // namespace kx
