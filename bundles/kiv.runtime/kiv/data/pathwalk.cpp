// Record members that resolve and produce record paths.

#include <climits>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/numbertext.h"
#include "kiv/data/path.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::data {

namespace {

// What a walk does at a child step whose keyword is missing.
enum class Missing {
    Fail,        // answer the nil record
    Create,      // append a child with the keyword and go on
    CreateLast,  // create only at the last step; fail before it
};

// One step of a path, taken off its front.
struct Step {
    enum Kind { Root, Stay, Parent, Child } kind = Stay;
    unsigned int flags = 0;  // Path::parse flags of a child step
    bool last = false;       // no steps follow
    std::string keyword;
    std::string name;
    int index = -1;

    void takeFrom(Path& path) {
        const std::string& text = path.at(0);
        flags = 0;
        if (text.empty()) {
            kind = Root;
        } else if (text == ".") {
            kind = Stay;
        } else if (text == "..") {
            kind = Parent;
        } else {
            kind = Child;
            flags = Path::parse(text, keyword, index, name);
        }
        last = path.count() == 1;
        path.remove(0);
    }

    bool hasKeyword() const { return (flags & (Path::KEYWORD | Path::KEYWORD_INDEX)) != 0; }
    bool hasIndex() const { return (flags & Path::KEYWORD_INDEX) != 0; }
    bool hasName() const { return (flags & Path::PROPERTY_NAME) != 0; }
};

// The child a step designates: the keyword's child, or that child's child at the index.
Record& childOf(Record& r, const Step& step) {
    Record& child = r.at(step.keyword);
    if (!child.isValid() || !step.hasIndex()) return child;
    return child.at(static_cast<unsigned int>(step.index));
}

// Walks the steps from `start`, taking each off the front of the path. Only a walk with
// Missing::Fail may be given a record that must not change.
Record& walk(Record& start, Path& path, Missing missing) {
    Record* r = &start;
    Step step;
    while (r->isValid() && !path.empty()) {
        step.takeFrom(path);
        switch (step.kind) {
            case Step::Root:
                r = &r->root();
                break;
            case Step::Stay:
                break;
            case Step::Parent:
                r = &r->parent();
                break;
            case Step::Child:
                if (step.flags == 0) return Record::nil();
                if (r->at(step.keyword).isValid()) {
                    // An indexed child that does not exist is never created.
                    r = &childOf(*r, step);
                } else if (missing == Missing::Create ||
                           (missing == Missing::CreateLast && step.last)) {
                    r = &r->push(step.keyword);  // the index part is not applied
                } else {
                    return Record::nil();
                }
                break;
        }
    }
    return *r;
}

// The single-valued property named by the last step; the steps before it walk read-only and
// property-only steps among them are passed over. `owner`, when given, is set to the record
// holding the property (`start` where there is none).
const Variant& valueAt(const Record& start, Path& path, const Record** owner = nullptr) {
    Record* r = &const_cast<Record&>(start);  // read only
    if (owner != nullptr) *owner = &start;
    Step step;
    while (r->isValid() && !path.empty()) {
        step.takeFrom(path);
        if (step.last) {
            if (step.kind != Step::Child || step.flags == 0) return Variant::nil();
            if (step.hasKeyword()) r = &childOf(*r, step);
            if (!step.hasName()) return Variant::nil();
            if (owner != nullptr) *owner = r;
            return static_cast<const Record*>(r)->getValueByName(step.name);  // counts nothing
        }
        switch (step.kind) {
            case Step::Root:
                r = &r->root();
                break;
            case Step::Stay:
                break;
            case Step::Parent:
                r = &r->parent();
                break;
            case Step::Child:
                if (step.flags == 0) return Variant::nil();
                if (step.hasKeyword()) r = &childOf(*r, step);
                break;
        }
    }
    return Variant::nil();
}

// The keyword-only walk with a caller-chosen separator.
const Record& walkBy(const Record& start, const std::string& text, char separator) {
    if (!start.isValid()) return Record::nil();
    if (text.empty()) return start;
    const Record* r = &start;
    size_t begin = 0;
    // A separator at the very first position belongs to the first step.
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != separator) continue;
        if (r->count() == 0) return Record::nil();
        r = &r->const_at(text.substr(begin, i - begin));
        if (!r->isValid()) return Record::nil();
        begin = i + 1;
    }
    if (begin >= text.size() || r->count() == 0) return Record::nil();
    return r->const_at(text.substr(begin));
}

// The walk by child positions; `strict` fails on a piece that is not a whole number.
const Record& walkByIndex(const Record& start, const std::string& text, bool strict) {
    std::vector<std::string> pieces;
    splitString(text, '.', pieces);
    const Record* r = &start;
    for (const std::string& piece : pieces) {
        long long n = 0;
        if (strict) {
            if (!numbertext::extractSigned(piece, INT_MIN, INT_MAX, n)) return Record::nil();
        } else {
            numbertext::scanDecimal(piece, n);  // no digits read as 0
        }
        r = n < 0 || n > UINT_MAX ? &Record::nil() : &r->const_at(static_cast<unsigned int>(n));
    }
    return *r;
}

// This record or its first descendant with the keyword, depth first.
const Record& findFrom(const Record& top, const std::string& keyword) {
    if (top.keyword() == keyword) return top;
    std::vector<std::pair<const Record*, unsigned int>> stack{{&top, 0u}};
    while (!stack.empty()) {
        const Record* r = stack.back().first;
        const unsigned int next = stack.back().second++;
        if (next >= r->count()) {
            stack.pop_back();
            continue;
        }
        const Record& child = r->const_at(next);
        if (child.keyword() == keyword) return child;
        if (child.count() > 0) stack.emplace_back(&child, 0u);
    }
    return Record::nil();
}

}  // namespace

Record& Record::atPath(const std::string& path, bool create) {
    Path steps(path);
    return atPath(steps, create);
}

Record& Record::atPath(Path& path, bool create) {
    return walk(*this, path, create ? Missing::Create : Missing::Fail);
}

const Record& Record::const_atPath(const std::string& path) const {
    Path steps(path);
    return const_atPath(steps);
}

const Record& Record::const_atPath(Path& path) const {
    return walk(const_cast<Record&>(*this), path, Missing::Fail);
}

Record& Record::createPath(const std::string& path, bool createAll) {
    Path steps(path);
    return createPath(steps, createAll);
}

Record& Record::createPath(Path& path, bool createAll) {
    return walk(*this, path, createAll ? Missing::Create : Missing::CreateLast);
}

Variant& Record::value(const std::string& path) {
    Path steps(path);
    return value(steps);
}

Variant& Record::value(Path& path) {
    const Record* owner = nullptr;
    const Variant& found = valueAt(*this, path, &owner);
    if (&found != &Variant::nil()) owner->changed();  // the value is written in its own record
    return const_cast<Variant&>(found);
}

const Variant& Record::const_value(const std::string& path) const {
    Path steps(path);
    return valueAt(*this, steps);
}

const Variant& Record::const_value(Path& path) const {
    return valueAt(*this, path);
}

Record& Record::atPathBy(const std::string& path, char separator) {
    return const_cast<Record&>(walkBy(*this, path, separator));
}

const Record& Record::const_atPathBy(const std::string& path, char separator) const {
    return walkBy(*this, path, separator);
}

Record& Record::atIndexPath(const std::string& path) {
    return const_cast<Record&>(walkByIndex(*this, path, true));
}

const Record& Record::const_atIndexPath(const std::string& path) const {
    return walkByIndex(*this, path, false);
}

Record& Record::find(const std::string& keyword) {
    return const_cast<Record&>(findFrom(*this, keyword));
}

const Record& Record::find(const std::string& keyword) const {
    return findFrom(*this, keyword);
}

Path* Record::makePath() const {
    auto path = std::make_unique<Path>();
    for (const Record* r = this;; r = &r->const_parent()) {
        path->push_front(r->keyword());
        if (!r->const_parent().isValid()) break;
    }
    return path.release();
}

std::string Record::path(char separator) const {
    std::vector<const std::string*> keywords;
    for (const Record* r = this; r->isValid() && !r->keyword().empty(); r = &r->const_parent()) {
        keywords.push_back(&r->keyword());
    }
    std::string text;
    for (auto it = keywords.rbegin(); it != keywords.rend(); ++it) {
        if (it != keywords.rbegin()) text += separator;
        text += **it;
    }
    return text;
}

// Measured, then written from the descendant up into the one string: no list of the keywords.
bool Record::pathTo(const Record& descendant, std::string& out) const {
    std::size_t length = 0;
    bool met = false;
    for (const Record* r = &descendant; r->isValid(); r = &r->const_parent()) {
        if (r == this) {
            met = true;
            break;
        }
        length += r->keyword().size() + 1;
    }
    out.assign(length == 0 ? 0 : length - 1, '.');
    std::size_t end = out.size();
    for (const Record* r = &descendant; r->isValid() && r != this; r = &r->const_parent()) {
        const std::string& keyword = r->keyword();
        end -= keyword.size();
        keyword.copy(&out[end], keyword.size());
        if (end > 0) --end;
    }
    return met;
}

std::string Record::indexPath() const {
    std::vector<int> positions;
    for (const Record* r = this; r->const_parent().isValid(); r = &r->const_parent()) {
        positions.push_back(r->index());
    }
    std::string text;
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (it != positions.rbegin()) text += '.';
        numbertext::appendDecimal(text, *it);
    }
    return text;
}

}  // namespace kiv::data
