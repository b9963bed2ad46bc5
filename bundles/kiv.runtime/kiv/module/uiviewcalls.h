#pragma once
// The calls a module makes on the GUI's UI view component ("kiv.gui.UiView") and on the modules
// whose scenes it embeds, with their raw argument arrays: element 0 holds the count, each
// further element points at one argument. The sending side builds the arrays here; a view reads
// them with the matching read function, which checks the count and refuses null pointers.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace newmodule::uiview {

// The class id of the view.
constexpr const char* kViewClass = "kiv.gui.UiView";
// The view's plug slot into which the module installs itself once it is ready.
constexpr const char* kModuleSlot = "module";

// "addNode": adds the UI node `path` made from the class id `componentId` with its properties
// at `index` (-1: last) and hands the node's component back (null when the view keeps none).
// Arguments: const std::string* path, const std::string* componentId, const data::Record*
// properties, int* index, IComponent** node.
constexpr const char* kAddNode = "addNode";
constexpr int kAddNodeCount = 5;
struct AddNodeArgs {
    const std::string* path;
    const std::string* componentId;
    const kiv::data::Record* properties;
    int* index;
    kiv::IComponent** node;
};

// "addModule": embeds a sub-module's scene component under `path`. Arguments: const
// std::string* path, IComponent** scene, const data::Record* properties, int* index.
constexpr const char* kAddModule = "addModule";
constexpr int kAddModuleCount = 4;
struct AddModuleArgs {
    const std::string* path;
    kiv::IComponent** scene;
    const kiv::data::Record* properties;
    int* index;
};

// "setExtendData": the definition's "extend" record. Argument: const data::Record* extend.
constexpr const char* kSetExtendData = "setExtendData";
constexpr int kSetExtendDataCount = 1;

// "getComponentByPath", asked of a sub-module for its scene: const std::string* name,
// IComponent** component.
constexpr const char* kGetComponentByPath = "getComponentByPath";
constexpr int kGetComponentByPathCount = 2;

inline kiv::RESULT addNode(kiv::IComponent* view, const std::string& path,
                           const std::string& componentId, const kiv::data::Record& properties,
                           int index, kiv::IComponent*& node) {
    kiv::ProcArgs args;
    args.push(const_cast<std::string*>(&path));
    args.push(const_cast<std::string*>(&componentId));
    args.push(const_cast<kiv::data::Record*>(&properties));
    args.push(&index);
    args.push(&node);
    return view->kpc(kAddNode, args.data());
}

inline kiv::RESULT addModule(kiv::IComponent* view, const std::string& path, kiv::IComponent* scene,
                             const kiv::data::Record& properties, int index) {
    kiv::ProcArgs args;
    args.push(const_cast<std::string*>(&path));
    args.push(&scene);
    args.push(const_cast<kiv::data::Record*>(&properties));
    args.push(&index);
    return view->kpc(kAddModule, args.data());
}

inline kiv::RESULT setExtendData(kiv::IComponent* view, const kiv::data::Record& extend) {
    kiv::ProcArgs args;
    args.push(const_cast<kiv::data::Record*>(&extend));
    return view->kpc(kSetExtendData, args.data());
}

inline kiv::RESULT getComponentByPath(kiv::IComponent* module, const std::string& name,
                                      kiv::IComponent*& out) {
    kiv::ProcArgs args;
    args.push(const_cast<std::string*>(&name));
    args.push(&out);
    return module->kpc(kGetComponentByPath, args.data());
}

// True when the array holds exactly `count` arguments, none of them null.
inline bool hasArguments(void** args, int count) {
    if (kiv::ProcArgs::countOf(args) != count) return false;
    for (int i = 1; i <= count; ++i) {
        if (args[i] == nullptr) return false;
    }
    return true;
}

inline bool readAddNode(void** args, AddNodeArgs& out) {
    if (!hasArguments(args, kAddNodeCount)) return false;
    out = {static_cast<const std::string*>(args[1]), static_cast<const std::string*>(args[2]),
           static_cast<const kiv::data::Record*>(args[3]), static_cast<int*>(args[4]),
           static_cast<kiv::IComponent**>(args[5])};
    return true;
}

inline bool readAddModule(void** args, AddModuleArgs& out) {
    if (!hasArguments(args, kAddModuleCount)) return false;
    out = {static_cast<const std::string*>(args[1]), static_cast<kiv::IComponent**>(args[2]),
           static_cast<const kiv::data::Record*>(args[3]), static_cast<int*>(args[4])};
    return true;
}

inline const kiv::data::Record* readSetExtendData(void** args) {
    if (!hasArguments(args, kSetExtendDataCount)) return nullptr;
    return static_cast<const kiv::data::Record*>(args[1]);
}

}  // namespace newmodule::uiview
