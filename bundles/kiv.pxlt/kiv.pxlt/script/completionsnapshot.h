#pragma once
// CompletionSnapshot: what a completion or call tip lookup reads, copied on the GUI thread when
// the request starts (the drawing's objects with their ids and sets, the members of their class
// definitions, the document's word lists and the script configuration's sections the
// expression names), so that the completion thread never touches the drawing or the
// configuration. computeCompletion answers from it alone.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kx/value/parametertable.h"

namespace kx {
class ClassDefine;
class Data;
class Model;
}  // namespace kx

namespace kiv::pxlt {

// The keywords of the two requests: a member list and a call tip.
constexpr const char* kAutocompleteRequest = "this_member:autocomplete";
constexpr const char* kTooltipRequest = "this:tooltip";

// The members of one class definition as the lists show them.
struct CompletionClass {
    struct Method {
        std::string name;
        std::vector<kx::ParameterTable::Item> parameters;
        // False for a method that a class further down redefines.
        bool listed = true;
    };
    // Over the class chain, in name order.
    std::vector<std::string> properties;
    // Root class first, each class's own methods in name order; the list shows a method
    // redefined further down only there.
    std::vector<Method> methods;

    // One class's methods by name; known is false for a name without a parameter table.
    struct MethodEntry {
        bool known = false;
        std::vector<kx::ParameterTable::Item> parameters;
    };
    using MethodLevel = std::map<std::string, MethodEntry>;

    static CompletionClass of(const kx::ClassDefine& classDefine);
    // The class of the drawing being edited: its base classes as they are, its own members as
    // the definition tree holds them now.
    static CompletionClass ofDrawing(const kx::ClassDefine& drawingClass,
                                     const kx::Data& definition);

private:
    void addMethodLevels(const std::vector<MethodLevel>& levels);
};

// One object of the drawing: its id, its class (an index into the snapshot's classes, -1 for
// none) and, for a set, its members in member order.
struct CompletionObject {
    std::string id;
    int classIndex = -1;
    bool isSet = false;
    std::vector<CompletionObject> members;
};

// The document's word lists read from the script configuration at construction.
struct CompletionWords {
    std::string thisWords;
    std::string objectWords;
    std::string memberWords;
    std::vector<std::string> insertNames;
};

struct CompletionSnapshot {
    // The document had a drawing view when the request started.
    bool hasView = false;
    // The class of the drawing shown (-1 when it has none).
    int drawingClass = -1;
    std::vector<CompletionClass> classes;
    std::vector<CompletionObject> objects;
    CompletionWords words;
    // The configuration's sections the expression can reach.
    std::unique_ptr<data::Record> config = std::make_unique<data::Record>("config");

    // Copies what the expression's lookup reads; drawing may be null (no view); definition is
    // the document's class definition tree, null while none is loaded (the drawing's class is
    // then taken as read from its file).
    static CompletionSnapshot take(const std::string& expression, kx::Model* drawing,
                                   const kx::Data* definition, const data::Record& config,
                                   const CompletionWords& words);
};

// The value type's display name ("Int", ... "Object"), as "vector<Int>" in the array form;
// empty for a code out of range.
std::string completionTypeName(int code, bool array);

// Writes the member list ("this_member:autocomplete") or call tip ("this:tooltip") of the
// expression into the request's "info"; true when it answered.
bool computeCompletion(const CompletionSnapshot& snapshot, const std::string& expression,
                       data::Record& request);

}  // namespace kiv::pxlt
