#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/scripttreeviewimpl.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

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
    auto* view = dynamic_cast<ScriptTreeViewImpl*>(component);
    if (view == nullptr || ProcArgs::countOf(args) != 1 || args[1] == nullptr) return RESULT_NONE;
    return view->openSection(*static_cast<data::Record*>(args[1]));
}

}  // namespace

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent)
    : ScriptTreeViewImpl(meta, parent, kModuleUrl) {}

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent,
                                       const std::wstring& moduleUrl)
    : TreeDock(kModuleFeature) {
    runtimeData().create(meta, this, parent, true);
    if (meta != nullptr && !meta->hasKpc("openSection")) {
        meta->registerKpcCallBack("openSection", "#x", &openSectionByName);
        meta->addSignalSlot("openSection", EventId(kOpenSectionSignal, "#x"));
    }
    buildTree(tr(std::string("kiv.pxlt.ScriptTreeView.title"), std::wstring(L"脚本模型")),
              moduleUrl, kModuleFeature);
    if (IComponent* made = module()) {
        connectSignal(made, EventId(kOpenSectionSignal, "#x"), this, "openSection", false);
    }
}

RESULT ScriptTreeViewImpl::openSection(const data::Record& node) {
    PXLFileImpl* document = attachedDocument();
    const ScriptNodeSection target = scriptNodeSection(node);
    if (document == nullptr || target.target == ScriptNodeSection::kNothing) return RESULT_OK;
    if (target.target == ScriptNodeSection::kEventSlot) {
        document->openEventSlotSection(target.request, target.name, target.event);
        return RESULT_OK;
    }
    bool create = false;
    node.getValueByName("_create", create);
    bool created = false;
    document->openScriptSection(target.request, target.name, create, created);
    // A made entry shows its code icon; the tree is rebuilt after the pick that made it.
    if (created) {
        auto self = std::make_shared<ComponentWeakHandle>(this);
        QTimer::singleShot(0, QCoreApplication::instance(), [self] {
            if (auto* view = dynamic_cast<ScriptTreeViewImpl*>(self->get())) view->sendTree();
        });
    }
    return RESULT_OK;
}

ScriptTreeViewImpl::~ScriptTreeViewImpl() {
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
    if (objects.size() > 1 && !attaching) return false;
    const kx::DbObject* object = objects.front().object();
    if (object == nullptr || object->id().empty()) return false;
    const kx::ClassDefine* classDefine = object->classDefine();
    out.setValueByName("category", classDefine != nullptr ? classDefine->name() : std::string());
    out.setValueByName("id", object->id());
    return true;
}

void ScriptTreeViewImpl::selectEntity(kx::View& view, const data::Record& entity) {
    std::string id;
    if (entity.getValueByName("id", id)) view.setSelection({id});
}

void ScriptTreeViewImpl::documentTree(PXLFileImpl& document, data::Record& out) {
    document.fillScriptTree(0, out);
}

}  // namespace kiv::pxlt
