/*
 * Ties the script tree module to the attached document by named procedures and signals. The
 * constructor registers the procedures on the meta object, has the base build the module, then
 * connects the module's signals and plugs the interface menus into it. A request from the module
 * arrives by name, passes one of the checking adapters below and ends in a method that opens a
 * section of the document or asks for a new tree. A chosen menu entry goes the other way, its id
 * being handed to the module. Rebuilds asked for here wait for the event loop, while those of the
 * base class run at once.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/scripttreeviewimpl.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.pxlt/docks/scriptnodesection.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ids.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/runtime/language.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

// "openSection" stands beside the bundle's fixed procedure table.
RESULT openSectionByName(IComponent* component, void** args) {
    // The arguments start at args[1], so with a count of 1 that is the last one that may be read.
    // The cast from void* checks nothing: it relies on the "#x" signature this procedure is
    // registered with.
    auto* view = dynamic_cast<ScriptTreeViewImpl*>(component);
    if (view == nullptr || ProcArgs::countOf(args) != 1 || args[1] == nullptr) return RESULT_NONE;
    return view->openSection(*static_cast<data::Record*>(args[1]));
}

RESULT refreshTreeByName(IComponent* component, void** args) {
    auto* view = dynamic_cast<ScriptTreeViewImpl*>(component);
    // A call that brings arguments is refused with RESULT_NONE, not run without them.
    if (view == nullptr || ProcArgs::countOf(args) != 0) return RESULT_NONE;
    return view->refreshTree();
}

RESULT interfaceCommandByName(IComponent* component, void** args) {
    auto* view = dynamic_cast<ScriptTreeViewImpl*>(component);
    if (view == nullptr || ProcArgs::countOf(args) != 1 || args[1] == nullptr) return RESULT_NONE;
    // For this signature the entry holds the address of the Action pointer, hence one more
    // dereference than for the record of openSection. The pointer read from it may be null;
    // onInterfaceCommand checks that.
    return view->onInterfaceCommand(*static_cast<Action**>(args[1]));
}

}  // namespace

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent)
    : ScriptTreeViewImpl(meta, parent, kModuleUrl) {}

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent,
                                       const std::wstring& moduleUrl)
    : TreeDock(kModuleFeature) {
    runtimeData().create(meta, this, parent, true);
    // The check keeps registration to once per meta object: a second view made with the same one
    // finds the name and skips both calls.
    if (meta != nullptr && !meta->hasKpc("openSection")) {
        meta->registerKpcCallBack("openSection", "#x", &openSectionByName);
        meta->addSignalSlot("openSection", EventId(kOpenSectionSignal, "#x"));
    }
    // Reached from the actions made in buildInterfaceMenus and not from a module signal, so it
    // gets no signal slot.
    if (meta != nullptr && !meta->hasKpc("onInterfaceCommand")) {
        meta->registerKpcCallBack("onInterfaceCommand", "$M", &interfaceCommandByName);
    }
    if (meta != nullptr && !meta->hasKpc("refreshTree")) {
        meta->registerKpcCallBack("refreshTree", "", &refreshTreeByName);
        meta->addSignalSlot("refreshTree", EventId(kRefreshTreeSignal, ""));
    }
    buildTree(tr(std::string("kiv.pxlt.ScriptTreeView.title"), std::wstring(L"脚本模型")),
              moduleUrl, kModuleFeature);
    // Without a running module the view still exists, but has no connections and no menus.
    if (IComponent* made = module()) {
        connectSignal(made, EventId(kOpenSectionSignal, "#x"), this, "openSection", false);
        connectSignal(made, EventId(kRefreshTreeSignal, ""), this, "refreshTree", false);
        buildInterfaceMenus(made);
    }
}

// Each menu is a UI definition holding its actions, run through "onInterfaceCommand".
void ScriptTreeViewImpl::buildInterfaceMenus(IComponent* module) {
    for (size_t i = 0; i < std::size(kInterfaceCommands); ++i) {
        const InterfaceCommand& command = kInterfaceCommands[i];
        // The slot name gives the index of the menu: "pxlt.scripttree.service.add" names
        // "ServiceMenu", so its entry goes to interfaceMenus_[1]. A command's slot must be listed
        // in kInterfaceMenuSlots; an unlisted name would give index 6, one past the last menu.
        const auto slot =
            std::find_if(std::begin(kInterfaceMenuSlots), std::end(kInterfaceMenuSlots),
                         [&](const char* name) { return std::string(name) == command.slot; });
        Component& menu = interfaceMenus_[slot - std::begin(kInterfaceMenuSlots)];
        // The first command of a slot makes the menu, and later ones add to it: "PropertyMenu" is
        // made for edit, then takes rename and remove.
        if (!menu.isValid()) menu = createComponent(std::string("kiv.gui.UiDefine"), nullptr);
        auto* define = gui::IUiDefine::cast(menu.component());
        auto* resource = gui::IResource::cast(define != nullptr ? define->resource() : nullptr);
        if (resource == nullptr) continue;
        IComponent* entries = nullptr;
        // The entry list is looked up first and made only when there is none, so a menu's second
        // command does not replace the list of its first.
        if (resource->menuDefine(std::string(), entries) != RESULT_OK || entries == nullptr) {
            resource->createMenuDefine(std::string(), entries);
        }
        auto* menuDefine = gui::IMenuDefine::cast(entries);
        if (menuDefine == nullptr) continue;
        Action& action = interfaceActions_[i];
        action.create(command.id, command.label, this, "onInterfaceCommand");
        // The menu lists the id, while the definition gets the address of the action. That address
        // stays good for the view's lifetime because the action is an element of
        // interfaceActions_.
        menuDefine->addAction(std::string(), command.id);
        define->addAction(&action);
    }
    // A second pass, so that each menu is plugged in once and with its entries already added.
    for (size_t i = 0; i < std::size(kInterfaceMenuSlots); ++i) {
        if (interfaceMenus_[i].isValid())
            module->installPlugToSlot(kInterfaceMenuSlots[i], interfaceMenus_[i].component());
    }
}

// The view does nothing with the command itself. A run without an action or a module still counts
// as handled.
RESULT ScriptTreeViewImpl::onInterfaceCommand(Action* action) {
    IComponent* made = module();
    if (action == nullptr || made == nullptr) return RESULT_OK;
    std::string id = action->id();
    callProcedure(made, "onInterfaceCommand", id);
    return RESULT_OK;
}

RESULT ScriptTreeViewImpl::openSection(const data::Record& node) {
    PXLFileImpl* document = attachedDocument();
    // Worked out from the node alone; the document is needed only to open the result. A node that
    // stands for no section, or a missing document, ends in RESULT_OK without opening anything.
    const ScriptNodeSection target = scriptNodeSection(node);
    if (document == nullptr || target.target == ScriptNodeSection::kNothing) return RESULT_OK;
    if (target.target == ScriptNodeSection::kEventSlot) {
        document->openEventSlotSection(target.request, target.name, target.event);
        return RESULT_OK;
    }
    // Opening alone is the default; a node has to ask for a new entry through "_create".
    bool create = false;
    node.getValueByName("_create", create);
    bool created = false;
    document->openScriptSection(target.request, target.name, create, created);
    // A made entry shows its code icon; the tree is rebuilt after the pick that made it.
    if (created) sendTreeLater();
    return RESULT_OK;
}

RESULT ScriptTreeViewImpl::refreshTree() {
    sendTreeLater();
    return RESULT_OK;
}

// The tree is rebuilt once the event that asked for it (a pick, a menu) is over.
void ScriptTreeViewImpl::sendTreeLater() {
    // The timer's context is the application and not this view, so the callback may run after the
    // view is gone; the handle then has no view to give and nothing is sent. Requests are not
    // merged: two within one event queue two rebuilds.
    auto self = std::make_shared<ComponentWeakHandle>(this);
    QTimer::singleShot(0, QCoreApplication::instance(), [self] {
        if (auto* view = dynamic_cast<ScriptTreeViewImpl*>(self->get())) view->sendTree();
    });
}

ScriptTreeViewImpl::~ScriptTreeViewImpl() {
    // Must come first: it takes this view off the document's observers and unplugs the document
    // from the module while the runtime data still exists.
    releaseTree();
    runtimeData().release();
    core_.detachFocusUnit();
}

bool ScriptTreeViewImpl::selectionRecord(const std::vector<kx::DbObjectReader>& objects,
                                         bool attaching, data::Record& out) const {
    if (objects.empty()) {
        out.setValueByName("category", std::string());
        out.setValueByName("id", std::string());
        return true;
    }
    // Several objects count only while attaching, when the first stands for them all. With A and B
    // selected, attaching an editor sends A, but a later change to A and B sends nothing and the
    // module keeps what it was last told.
    if (objects.size() > 1 && !attaching) return false;
    const kx::DbObject* object = objects.front().object();
    if (object == nullptr || object->id().empty()) return false;
    const kx::ClassDefine* classDefine = object->classDefine();
    // An object without a class definition is still reported, with an empty category; one without
    // an id is not.
    out.setValueByName("category", classDefine != nullptr ? classDefine->name() : std::string());
    out.setValueByName("id", object->id());
    return true;
}

void ScriptTreeViewImpl::selectEntity(kx::View& view, const data::Record& entity) {
    std::string id;
    // The id alone decides, "category" is not read. The new selection holds just this object, and
    // a record without an id leaves the selection as it was.
    if (entity.getValueByName("id", id)) view.setSelection({id});
}

void ScriptTreeViewImpl::documentTree(PXLFileImpl& document, data::Record& out) {
    document.fillScriptTree(0, out);
}

}  // namespace kiv::pxlt
