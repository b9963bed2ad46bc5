#include "kiv.utility/templates/templatevars.h"

#include <cstring>

namespace kiv::utility {

TemplateVarList::~TemplateVarList() {
    for (TemplateLoop* loop : loops_) delete loop;
}

namespace {

// Names are mostly short: the first byte settles most mismatches, and a one-byte match, without
// a call to memcmp.
bool sameName(const std::string& stored, std::string_view name) {
    const std::size_t size = stored.size();
    if (size != name.size()) return false;
    if (size == 0) return true;
    return stored[0] == name[0] &&
           (size == 1 || std::memcmp(stored.data() + 1, name.data() + 1, size - 1) == 0);
}

}  // namespace

const TemplateVarList* TemplateVarList::enclosingList() const {
    return enclosing_ != nullptr ? enclosing_->owner_ : nullptr;
}

const TemplateVariable* TemplateVarList::findVariable(std::string_view name) const {
    for (const TemplateVarList* list = this; list != nullptr; list = list->enclosingList()) {
        for (auto at = list->variables_.rbegin(); at != list->variables_.rend(); ++at) {
            if (sameName(at->name, name)) return &*at;
        }
    }
    return nullptr;
}

const TemplateLoop* TemplateVarList::findLoop(std::string_view name) const {
    for (const TemplateVarList* list = this; list != nullptr; list = list->enclosingList()) {
        for (auto at = list->loops_.rbegin(); at != list->loops_.rend(); ++at) {
            if (sameName((*at)->name_, name)) return *at;
        }
    }
    return nullptr;
}

TemplateLoop::~TemplateLoop() {
    freeTemplateVarList(first_);
}

TemplateVarList* addTemplateVars(TemplateVarList* list,
                                 std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [name, value] : pairs) {
        if (name == nullptr || value == nullptr) break;
        if (list == nullptr) list = new TemplateVarList();
        list->variables_.push_back(TemplateVariable{name, value});
    }
    return list;
}

TemplateVarList* attachTemplateLoop(TemplateVarList* list, const char* name, TemplateLoop* loop) {
    if (name == nullptr || loop == nullptr || loop->owner_ != nullptr) return list;
    if (list == nullptr) list = new TemplateVarList();
    for (const TemplateVarList* at = list; at != nullptr; at = at->enclosingList()) {
        if (at->enclosing_ == loop) return list;
    }
    loop->name_ = name;
    loop->owner_ = list;
    list->loops_.push_back(loop);
    return list;
}

TemplateLoop* appendTemplateRow(TemplateLoop* loop, TemplateVarList* list) {
    if (list == nullptr || list->enclosing_ != nullptr) return loop;
    if (loop == nullptr) loop = new TemplateLoop();
    for (const TemplateVarList* at = loop->owner_; at != nullptr; at = at->enclosingList()) {
        if (at == list) return loop;
    }
    list->enclosing_ = loop;
    if (loop->last_ != nullptr) {
        loop->last_->next_ = list;
    } else {
        loop->first_ = list;
    }
    loop->last_ = list;
    return loop;
}

void freeTemplateVarList(TemplateVarList* list) {
    // Along the rows without recursion: a loop may have many.
    while (list != nullptr) {
        TemplateVarList* next = list->next_;
        list->next_ = nullptr;
        delete list;
        list = next;
    }
}

TemplateFormatFunction TemplateFormatList::find(std::string_view name) const {
    for (const auto& [entryName, function] : entries) {
        if (entryName == name) return function;
    }
    return nullptr;
}

TemplateFormatList* addTemplateFormat(TemplateFormatList* formats, const char* name,
                                      TemplateFormatFunction function) {
    if (name == nullptr) return formats;
    if (formats == nullptr) formats = new TemplateFormatList();
    formats->entries.emplace_back(name, function);
    return formats;
}

void freeTemplateFormatList(TemplateFormatList* formats) {
    delete formats;
}

namespace {

struct Entity {
    char character;
    const char* text;
};
constexpr Entity kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};

// The entity of a character that must be escaped, or null.
const char* entityOf(char character, const char* apostrophe) {
    for (const Entity& entity : kEntities) {
        if (entity.character == character) return entity.text;
    }
    return character == '\'' ? apostrophe : nullptr;
}

void writeEscaped(std::string_view value, std::ostream& out, const char* apostrophe) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char* entity = entityOf(value[i], apostrophe);
        if (entity == nullptr) continue;
        out.write(value.data() + run, static_cast<std::streamsize>(i - run));
        out << entity;
        run = i + 1;
    }
    out.write(value.data() + run, static_cast<std::streamsize>(value.size() - run));
}

}  // namespace

void formatTemplateHtml(std::string_view value, std::ostream& out) {
    writeEscaped(value, out, "&#39;");
}

void formatTemplateXml(std::string_view value, std::ostream& out) {
    writeEscaped(value, out, "&apos;");
}

}  // namespace kiv::utility
