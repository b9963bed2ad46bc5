#include "kx/edit/editordefine.h"

#include <iterator>
#include <memory>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/services.h"
#include "kx/data/data.h"
#include "kx/edit/bindeditor.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/filleditor.h"
#include "kx/edit/gripeditor.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/selecteditor.h"

namespace kx {

namespace {

EditorRegistry* registry = nullptr;

// The library's own editor kinds, registered when the registry is made, "DefaultEditor" first
// (the fallback of every failed lookup); each further kind adds one line with its factory.
struct BuiltInEditor {
    const char* name;
    const wchar_t* title;
    EditorDefine::Factory factory;
};

const BuiltInEditor builtInEditors[] = {
    {"DefaultEditor", nullptr, &DefaultEditor::create},
    {"BindEditor", L"数据绑定编辑", &BindEditor::create},
    {"FillEditor", L"填充编辑", &FillEditor::create},
    {"GripEditor", L"夹点编辑", &GripEditor::create},
    {"SelectEditor", L"选择编辑", &SelectEditor::create},
};

}  // namespace

// ---- EditorDefine ----

EditorDefine::EditorDefine(const char* name, const wchar_t* title, Factory factory)
    : factory_(factory) {
    if (name) name_ = name;
    if (isValid()) registerEditor(editorRegistry(), this);
    if (title) title_ = title;
}

EditorDefine::~EditorDefine() {
    // Found by address: a moved-from or reassigned definition may no longer carry its name.
    if (!registry) return;
    std::map<std::string, EditorDefine*>& entries = registry->map_;
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second == this ? entries.erase(it) : std::next(it);
}

void EditorDefine::init(const char* name, Factory factory) {
    if (!name) return;
    name_ = name;
    factory_ = factory;
    registerEditor(editorRegistry(), this);
}

IEditor* EditorDefine::create(View& view) {
    return factory_ ? factory_(*this, view) : nullptr;
}

// ---- EditorRegistry ----

EditorRegistry::EditorRegistry() {
    for (const BuiltInEditor& entry : builtInEditors) {
        std::unique_ptr<EditorDefine> definition(new EditorDefine);
        definition->name_ = entry.name;
        definition->factory_ = entry.factory;
        if (entry.title) definition->title_ = entry.title;
        if (!defaultDefinition_) defaultDefinition_ = definition.get();
        map_.emplace(definition->name_, definition.get());
        builtIn_.push_back(std::move(definition));
    }
}

EditorRegistry::~EditorRegistry() = default;

EditorDefine* EditorRegistry::find(const std::string& name) const {
    const auto it = map_.find(name);
    return it == map_.end() ? nullptr : it->second;
}

EditorDefine& EditorRegistry::lookup(const std::string& name) {
    EditorDefine* definition = find(name);
    return definition ? *definition : *defaultDefinition_;
}

// ---- registry functions ----

EditorRegistry& editorRegistry() {
    if (!registry) {
        registry = new EditorRegistry;
        libraryServices().releaseEditors = &releaseEditorRegistry;
    }
    return *registry;
}

bool registerEditor(EditorRegistry& target, EditorDefine* definition) {
    if (!definition || !definition->isValid()) return false;
    return target.map_.emplace(definition->className(), definition).second;
}

IEditor* createEditor(const std::string& name, View& view) {
    EditorRegistry& entries = editorRegistry();
    IEditor* editor = entries.lookup(name).create(view);
    return editor ? editor : entries.defaultDefinition().create(view);
}

bool describeEditor(const std::string& name, Data& node) {
    const EditorDefine& definition = editorRegistry().lookup(name);
    if (!definition.title().empty()) node.setValue("title", toString(definition.title()));
    return true;
}

void releaseEditorRegistry() {
    // Detached first, so that the owned definitions do not look themselves up while dying.
    EditorRegistry* released = registry;
    registry = nullptr;
    delete released;
}

}  // namespace kx
