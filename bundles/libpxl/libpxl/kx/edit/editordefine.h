#pragma once
// Editor kinds by name: the definition of a kind and the process-wide registry of definitions.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

class Data;
class IEditor;
class View;

// One registration of an editor kind.
class KIV_API EditorDefine {
public:
    // Makes a new editor of the kind for a view; the caller owns it.
    using Factory = IEditor* (*)(EditorDefine& definition, View& view);

    // Registers under the name when the name is not empty and the factory is set; the first
    // registration of a name wins. A null name or title leaves that field empty.
    EditorDefine(const char* name, const wchar_t* title, Factory factory);
    // A registered definition takes itself out of the registry.
    ~EditorDefine();
    EditorDefine(const EditorDefine&) = default;
    EditorDefine(EditorDefine&&) = default;
    EditorDefine& operator=(const EditorDefine&) = default;
    EditorDefine& operator=(EditorDefine&&) = default;

    IEditor* create(View& view);
    bool isValid() const { return !name_.empty() && factory_ != nullptr; }
    const std::string& className() const { return name_; }
    const std::wstring& title() const { return title_; }
    Factory factory() const { return factory_; }

private:
    friend class EditorRegistry;
    EditorDefine() = default;
    // Stores name and factory and registers; nothing for a null name.
    void init(const char* name, Factory factory);

    Factory factory_ = nullptr;
    std::string name_;
    std::wstring title_;
};

// The registry of editor definitions; one per process, made on first use with the built-in
// kinds, GUI thread only.
class KIV_API EditorRegistry {
public:
    EditorRegistry();
    ~EditorRegistry();
    EditorRegistry(const EditorRegistry&) = delete;
    EditorRegistry& operator=(const EditorRegistry&) = delete;

    // The definition under the name, or null.
    EditorDefine* find(const std::string& name) const;
    // The definition under the name, else the built-in "DefaultEditor".
    EditorDefine& lookup(const std::string& name);
    EditorDefine& defaultDefinition() { return *defaultDefinition_; }
    const std::map<std::string, EditorDefine*>& definitions() const { return map_; }

private:
    friend bool registerEditor(EditorRegistry& registry, EditorDefine* definition);
    friend class EditorDefine;

    std::map<std::string, EditorDefine*> map_;
    // Built-in definitions, owned; the first is "DefaultEditor".
    EditorDefine* defaultDefinition_ = nullptr;
    std::vector<std::unique_ptr<EditorDefine>> builtIn_;
};

// The registry; created on first call.
KIV_API EditorRegistry& editorRegistry();
// False for a null or invalid definition and for a name already registered.
KIV_API bool registerEditor(EditorRegistry& registry, EditorDefine* definition);
// A new editor of the named kind, a kx::DefaultEditor when no definition has the name.
KIV_API IEditor* createEditor(const std::string& name, View& view);
// Writes the kind's title into "title" of the node when the title is not empty; true.
KIV_API bool describeEditor(const std::string& name, Data& node);
// Destroys the registry; called by kx::stop.
KIV_API void releaseEditorRegistry();

}  // namespace kx
