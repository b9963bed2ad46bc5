/*
 * Puts a function catalogue behind the explorer's part interface, with node paths as the link
 * between the two. Data comes in through setFunctionDefine, which reads XML into a record, or
 * directly through setFunctionData, which builds the catalogue and reports path changes to the
 * plugged node handler by procedure name. From then on drawing, counting and activation are
 * answered from the catalogue by path. Plug the node handler before setting data: a build without
 * one fills the catalogue but sends the tree nothing.
 */
#pragma once
// The function explorer part: the catalogue of functions (folders and functions that each open
// a module) as a branch of the view grid's explorer. Every build clears the tree and the node
// handler's nodes first; activating a function opens its module in the workbench.

#include <string>

#include "kiv/bundle/definelookup.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "projecttool/editions.h"
#include "projecttool/function/functioncatalogue.h"
#include "projecttool/ifunctionexplorerpart.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class FunctionExplorerPartImpl : public PlugTableShell<IFunctionExplorerPart<E>> {
public:
    // The slot has no plug callbacks, so plugging a handler does not by itself send it the nodes
    // already built.
    FunctionExplorerPartImpl() { this->plugs_.slot(handler_, kExplorerNodeHandlerInterface); }
    // Unplugging comes before the runtime data is released, and both run while handler_ and
    // catalogue_ still exist, since members are destroyed after this body.
    ~FunctionExplorerPartImpl() override {
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        return name == "explorerNodeHandler" ? handler_.component() : nullptr;
    }

    IComponent* nodeHandler() override { return handler_.component(); }
    bool setNodeHandler(IComponent* handler) override { return this->plugInto(handler_, handler); }
    bool removeNodeHandler() override { return handler_.unplug(); }

    // An unknown path, a null render or one without the tree node render interface is not an
    // error: nothing is drawn and the answer is still RESULT_OK.
    RESULT renderNode(const std::string& path, const data::Variant&, IComponent* render) override {
        const data::Record& node = catalogue_.node(path);
        if (!node.isValid() || render == nullptr || render->as(kTreeNodeRender) == nullptr) {
            return RESULT_OK;
        }
        std::string icon;
        std::wstring name;
        // The lookup results are not checked, so a node that lacks a field still gets both the
        // image call and the text call.
        node.getValueByName("icon", icon);
        node.getValueByName("name", name);
        callProcedure(render, "addImage", icon);
        callProcedure(render, "addText", name);
        return RESULT_OK;
    }
    RESULT childCount(const std::string& path, int& count) override {
        count = catalogue_.childCount(path);
        return RESULT_OK;
    }
    RESULT activateNode(const std::string& path) override {
        const data::Record& node = catalogue_.node(path);
        std::wstring module;
        // Having a "module" value is what tells a function from a folder; without one the call
        // ends here with RESULT_OK. RESULT_NONE below means that no workbench component could be
        // had.
        if (!node.isValid() || !node.getValueByName("module", module)) return RESULT_OK;
        Component workbench(createComponent(std::string(kWorkbenchClass), nullptr));
        if (!workbench.isValid()) return RESULT_NONE;
        std::wstring type = kModuleEditorType;
        // The node is const, so openDocument gets a separate record filled from it.
        data::Record record;
        record.copyFrom(node);
        return callProcedure(workbench.component(), "openDocument", type, module, record);
    }
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT label(std::wstring&) override { return RESULT_OK; }
    RESULT setImageId(const std::string&) override { return RESULT_OK; }
    RESULT imageId(std::string&) override { return RESULT_OK; }
    RESULT setFunctionDefine(const std::string& resourceName) override {
        std::wstring path;
        data::Record definition;
        // The XML is not read when the resource name does not resolve. Either failure returns
        // before setFunctionData, so the present catalogue and tree stay as they were.
        if (!getResourceDefine(resourceName, path) ||
            readXML(path, true, true, definition) != RESULT_OK) {
            return RESULT_NONE;
        }
        return setFunctionData(definition);
    }
    RESULT functionDefine(std::string&) override { return RESULT_OK; }
    RESULT setFunctionData(const data::Record& definition) override {
        // The handler is fetched once and captured by value, so all three callbacks of a build
        // speak to the same component. With no handler they stay unset and the catalogue is built
        // all the same.
        IComponent* handler = handler_.component();
        CatalogueCalls calls;
        if (handler != nullptr) {
            calls.removeNode = [handler](const std::string& path) {
                callWithPath(handler, "removeNode", path);
            };
            calls.addNode = [handler](const std::string& path) {
                callWithPath(handler, "addNode", path);
            };
            calls.expandToNode = [handler](const std::string& path) {
                callWithPath(handler, "expandToNode", path);
            };
        }
        catalogue_.build(definition, calls);
        return RESULT_OK;
    }
    RESULT functionData(data::Record&) override { return RESULT_OK; }

    const FunctionCatalogue& catalogue() const { return catalogue_; }

private:
    static constexpr const char* kTreeNodeRender = "kiv.grid.ITreeNodeRender";
    static constexpr const char* kWorkbenchClass = "kiv.workbench.Workbench";
    static constexpr const wchar_t* kModuleEditorType = L"____ModuleEditor";

    static void callWithPath(IComponent* handler, const char* procedure, const std::string& path) {
        // A copy, because path is const here; the called procedure cannot change the caller's
        // string through it.
        std::string argument = path;
        callProcedure(handler, procedure, argument);
    }

    PlugSlotS<IComponent> handler_{"ExplorerNodeHandler", this};
    FunctionCatalogue catalogue_;
};

}  // namespace kiv::projecttool
