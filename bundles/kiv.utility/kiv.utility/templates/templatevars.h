#pragma once
// The values a template is filled from: a tree of variable lists and named loops whose rows
// are lists again, and the caller's list of format functions. A list owns its variables, its
// loops and their rows; a row owns the rows after it; freeing the top list frees the tree.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::utility {

class TemplateLoop;

struct TemplateVariable {
    std::string name;
    std::string value;
};

// A top-level list, or one row of a loop.
class TemplateVarList {
public:
    TemplateVarList() = default;
    ~TemplateVarList();
    TemplateVarList(const TemplateVarList&) = delete;
    TemplateVarList& operator=(const TemplateVarList&) = delete;

    // The first visible variable or loop of the name: this list's own (most recent first),
    // then those of the list that owns the loop this list is a row of, and so on up; or null.
    const TemplateVariable* findVariable(std::string_view name) const;
    const TemplateLoop* findLoop(std::string_view name) const;

private:
    friend TemplateVarList* addTemplateVars(
        TemplateVarList*, std::initializer_list<std::pair<const char*, const char*>>);
    friend TemplateVarList* attachTemplateLoop(TemplateVarList*, const char*, TemplateLoop*);
    friend TemplateLoop* appendTemplateRow(TemplateLoop*, TemplateVarList*);
    friend void freeTemplateVarList(TemplateVarList*);
    friend class TemplateLoop;

    const TemplateVarList* enclosingList() const;

    TemplateVarList* next_ = nullptr;          // the next row of the loop
    std::vector<TemplateVariable> variables_;  // oldest first; searched from the back
    std::vector<TemplateLoop*> loops_;         // oldest first; searched from the back
    TemplateLoop* enclosing_ = nullptr;        // the loop this list is a row of
};

class TemplateLoop {
public:
    TemplateLoop() = default;
    ~TemplateLoop();
    TemplateLoop(const TemplateLoop&) = delete;
    TemplateLoop& operator=(const TemplateLoop&) = delete;

    const std::string& name() const { return name_; }
    const TemplateVarList* firstRow() const { return first_; }
    static const TemplateVarList* nextRow(const TemplateVarList* row) { return row->next_; }

private:
    friend class TemplateVarList;
    friend TemplateVarList* attachTemplateLoop(TemplateVarList*, const char*, TemplateLoop*);
    friend TemplateLoop* appendTemplateRow(TemplateLoop*, TemplateVarList*);

    std::string name_;
    TemplateVarList* first_ = nullptr;
    TemplateVarList* last_ = nullptr;
    TemplateVarList* owner_ = nullptr;  // the list the loop is attached to
};

// Adds the pairs in order, each in front of the earlier ones, up to the first pair with a null
// name or value. A null list is made when a pair is added.
TemplateVarList* addTemplateVars(TemplateVarList* list,
                                 std::initializer_list<std::pair<const char*, const char*>> pairs);
// Attaches the loop under the name, in front of the list's loops. Nothing for a null name or
// loop, a loop attached already, or a loop that encloses the list (it would own itself).
TemplateVarList* attachTemplateLoop(TemplateVarList* list, const char* name, TemplateLoop* loop);
// Appends the list as the loop's last row. Nothing for a null list, a list that is a row
// already, or a list that encloses the loop.
TemplateLoop* appendTemplateRow(TemplateLoop* loop, TemplateVarList* list);
// Frees the list, and the rows after it when it is a row.
void freeTemplateVarList(TemplateVarList* list);

// Writes a value in its own form instead of the plain text.
using TemplateFormatFunction = void (*)(std::string_view value, std::ostream& out);

struct TemplateFormatList {
    std::vector<std::pair<std::string, TemplateFormatFunction>> entries;

    // The first entry of the name; null when there is none or it has no function.
    TemplateFormatFunction find(std::string_view name) const;
};

// Appends an entry; a null list is made.
TemplateFormatList* addTemplateFormat(TemplateFormatList* formats, const char* name,
                                      TemplateFormatFunction function);
void freeTemplateFormatList(TemplateFormatList* formats);

// Format functions for callers' lists: the value with & < > " ' escaped as entities.
void formatTemplateHtml(std::string_view value, std::ostream& out);
void formatTemplateXml(std::string_view value, std::ostream& out);

}  // namespace kiv::utility
