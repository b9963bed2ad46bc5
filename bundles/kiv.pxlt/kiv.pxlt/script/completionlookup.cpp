// The member lists and call tips of the script editor, answered from a completion snapshot.

#include <string>
#include <vector>

#include "kiv.pxlt/script/completionsnapshot.h"
#include "kiv/base/textutils.h"

namespace kiv::pxlt {

namespace {

constexpr int kPropertyImage = 1;
constexpr int kMethodImage = 2;
constexpr int kObjectImage = 3;
constexpr unsigned char kOutParameter = 0x01;
constexpr unsigned char kArrayParameter = 0x20;

const char* const kCompletionTypeNames[] = {
    "",     "Int",   "Real", "Bool", "String", "Data", "DataRef", "Color",    "Pen",   "Brush",
    "Font", "Point", "Size", "Rect", "Curve",  "Time", "Date",    "Datetime", "Object"};

std::string completionEntry(const std::string& name, int image) {
    return name + "?" + std::to_string(image);
}

void joinCompletionEntry(std::string& list, const std::string& entry) {
    if (!list.empty()) list += ' ';
    list += entry;
}

class CompletionLookup {
public:
    CompletionLookup(const CompletionSnapshot& snapshot, data::Record& request)
        : snapshot_(snapshot),
          request_(request),
          autocomplete_(request.keyword() == kAutocompleteRequest),
          tooltip_(request.keyword() == kTooltipRequest) {}

    bool run(const std::string& expression) {
        if (expression.empty()) return false;
        std::vector<std::string> parts;
        splitString(expression, '.', parts);
        if (parts.empty()) return false;
        const std::string& first = parts.front();
        if (first == "this") return thisLookup(parts);
        if (first == "member") return memberLookup(parts);
        if (first == "insert") return insertLookup();
        return scriptApiLookup(parts);
    }

private:
    bool thisLookup(const std::vector<std::string>& parts) {
        if (parts.size() == 1 && snapshot_.hasView) {
            return classMembers(true, snapshot_.drawingClass);
        }
        if (tooltip_ && parts.size() == 2) return configTooltip("this." + parts[1]);
        return false;
    }

    bool memberLookup(const std::vector<std::string>& parts) {
        if (!snapshot_.hasView) return false;
        if (parts.size() == 1) {
            std::string info = snapshot_.words.memberWords;
            if (!snapshot_.objects.empty()) info += " " + childList(snapshot_.objects);
            write(info);
            return true;
        }
        if (autocomplete_) {
            const CompletionObject* object = resolveObjectPath(parts, parts.size());
            return object != nullptr && objectMembers(*object);
        }
        if (tooltip_ && parts.size() > 2) {
            const CompletionObject* object = resolveObjectPath(parts, parts.size() - 1);
            return object != nullptr && methodTip(*object, parts.back());
        }
        if (tooltip_ && parts.size() == 2) return configTooltip(parts[0] + "." + parts[1]);
        return false;
    }

    bool insertLookup() {
        std::string info;
        for (const std::string& name : snapshot_.words.insertNames) joinCompletionEntry(info, name);
        if (info.empty()) return false;
        write(info);
        return true;
    }

    bool scriptApiLookup(const std::vector<std::string>& parts) {
        std::string path;
        for (const std::string& part : parts) path += (path.empty() ? "" : ".") + part;
        const data::Record& entry = snapshot_.config->const_atPathBy(path, '.');
        if (!entry.isValid()) return false;
        if (autocomplete_) {
            std::string info;
            for (unsigned int i = 0; i < entry.count(); ++i) {
                const data::Record& child = entry.const_at(i);
                long long type = 0;
                if (child.getValueByName("type", type)) {
                    joinCompletionEntry(info,
                                        completionEntry(child.keyword(), static_cast<int>(type)));
                }
            }
            if (info.empty()) return false;
            write(info);
            return true;
        }
        return tooltip_ && tooltipOf(entry);
    }

    // The object that the parts 1 to count - 1 name, from the top level down through sets.
    const CompletionObject* resolveObjectPath(const std::vector<std::string>& parts,
                                              size_t count) const {
        if (count < 2) return nullptr;
        const CompletionObject* current = firstWithId(snapshot_.objects, parts[1]);
        for (size_t i = 2; i < count && current != nullptr; ++i) {
            current = current->isSet ? firstWithId(current->members, parts[i]) : nullptr;
        }
        return current;
    }

    static const CompletionObject* firstWithId(const std::vector<CompletionObject>& objects,
                                               const std::string& id) {
        for (const CompletionObject& object : objects) {
            if (object.id == id) return &object;
        }
        return nullptr;
    }

    bool objectMembers(const CompletionObject& object) {
        classMembers(false, object.classIndex);
        if (!object.isSet) return true;
        if (object.members.empty()) return false;
        const std::string children = childList(object.members);
        if (!children.empty()) {
            std::string info;
            request_.getValueByName("info", info);
            write(info + " " + children);
        }
        return true;
    }

    // The start words, then each property and method entry after one blank. A property named
    // like an insert name is left out of the "this" list.
    bool classMembers(bool forThis, int classIndex) {
        std::string info = forThis ? snapshot_.words.thisWords : snapshot_.words.objectWords;
        if (const CompletionClass* members = classAt(classIndex)) {
            for (const std::string& name : members->properties) {
                if (forThis && isInsertName(name)) continue;
                info += " " + completionEntry(name, kPropertyImage);
            }
            for (const CompletionClass::Method& method : members->methods) {
                if (method.listed) info += " " + completionEntry(method.name, kMethodImage);
            }
        }
        write(info);
        return true;
    }

    bool isInsertName(const std::string& name) const {
        for (const std::string& insert : snapshot_.words.insertNames) {
            if (insert == name) return true;
        }
        return false;
    }

    const CompletionClass* classAt(int index) const {
        if (index < 0 || index >= static_cast<int>(snapshot_.classes.size())) return nullptr;
        return &snapshot_.classes[static_cast<size_t>(index)];
    }

    static std::string childList(const std::vector<CompletionObject>& objects) {
        std::string list;
        for (const CompletionObject& object : objects) {
            if (!object.id.empty())
                joinCompletionEntry(list, completionEntry(object.id, kObjectImage));
        }
        return list;
    }

    // The configured tip of "Object.<name>", else the signature of the method nearest the
    // root class: "Bool name(in)" or, with out parameters, "{Bool, out}name(in)"; the in
    // parameters' places go to "paramcount" and "pos-<i>".
    bool methodTip(const CompletionObject& object, const std::string& name) {
        if (configTooltip("Object." + name)) return true;
        const CompletionClass* members = classAt(object.classIndex);
        if (members == nullptr) return false;
        const CompletionClass::Method* found = nullptr;
        for (const CompletionClass::Method& method : members->methods) {
            if (method.name == name) {
                found = &method;
                break;
            }
        }
        if (found == nullptr) return false;
        std::vector<std::string> outputs;
        std::vector<std::string> inputs;
        for (const kx::ParameterTable::Item& item : found->parameters) {
            const std::string type =
                completionTypeName(item.type, (item.access & kArrayParameter) != 0);
            ((item.access & kOutParameter) != 0 ? outputs : inputs).push_back(type);
        }
        std::string tip;
        if (outputs.empty()) {
            tip = "Bool ";
        } else {
            tip = "{Bool";
            for (const std::string& type : outputs) tip += ", " + type;
            tip += "}";
        }
        tip += name + "(";
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (i > 0) tip += ", ";
            request_.setValueByName("pos-" + std::to_string(i), static_cast<int>(tip.size()));
            tip += inputs[i];
        }
        request_.setValueByName("pos-" + std::to_string(inputs.size()),
                                static_cast<int>(tip.size()));
        request_.setValueByName("paramcount", static_cast<int>(inputs.size()));
        write(tip + ")");
        return true;
    }

    bool configTooltip(const std::string& path) {
        return tooltipOf(snapshot_.config->const_atPathBy(path, '.'));
    }

    bool tooltipOf(const data::Record& entry) {
        std::wstring text;
        if (!entry.isValid() || !entry.getValueByName("tooltips", text)) return false;
        write(toString(text));
        return true;
    }

    void write(const std::string& info) { request_.setValueByName("info", info); }

    const CompletionSnapshot& snapshot_;
    data::Record& request_;
    const bool autocomplete_;
    const bool tooltip_;
};

}  // namespace

std::string completionTypeName(int code, bool array) {
    constexpr int kNames =
        static_cast<int>(sizeof kCompletionTypeNames / sizeof *kCompletionTypeNames);
    if (code < 1 || code >= kNames) return std::string();
    const std::string name = kCompletionTypeNames[code];
    return array ? "vector<" + name + ">" : name;
}

bool computeCompletion(const CompletionSnapshot& snapshot, const std::string& expression,
                       data::Record& request) {
    return CompletionLookup(snapshot, request).run(expression);
}

}  // namespace kiv::pxlt
