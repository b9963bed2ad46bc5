#include "kx/data/path.h"

#include "kx/data/datatype.h"
#include "kx/data/number_text.h"

namespace kx {

Path::Path(const std::string& text) {
    set(text);
}

bool Path::set(const std::string& text) {
    items_.clear();
    std::string collected;
    for (char c : text) {
        if (c == '.' || c == '/') {
            items_.push_back(collected.empty() ? std::string(".") : collected);
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (!collected.empty()) items_.push_back(collected);
    return true;
}

const std::string& Path::at(int i) const {
    if (i < 0 || i >= count()) return nil_string();
    return items_[i];
}

bool Path::at(int i, std::string& out) const {
    if (i < 0 || i >= count()) return false;
    out = items_[i];
    return true;
}

void Path::remove(int i) {
    if (i < 0 || i >= count()) return;
    items_.erase(items_.begin() + i);
}

std::string Path::makeString() const {
    std::string out;
    for (const std::string& item : items_) {
        out += item;
        out += '/';
    }
    return out;
}

int Path::parse(const std::string& item, std::string& name, int& index, std::string& member) {
    name.clear();
    member.clear();
    index = -1;
    bool memberMode = false;
    bool inBracket = false;
    std::string bracket;
    for (char c : item) {
        if (c == '@') {
            memberMode = true;
        } else if (c == '[') {
            inBracket = true;
        } else if (c == ']') {
            if (!memberMode)
                index = numtext::atoiClamped(bracket.data(), bracket.data() + bracket.size());
            bracket.clear();
            inBracket = false;
            memberMode = true;
        } else if (inBracket) {
            bracket += c;
        } else if (memberMode) {
            member += c;
        } else {
            name += c;
        }
    }
    if (name.empty()) return member.empty() ? 0 : PF_MEMBER;
    int flags = index < 0 ? PF_NAME : PF_INDEX;
    if (!member.empty()) flags |= PF_MEMBER;
    return flags;
}

}  // namespace kx
