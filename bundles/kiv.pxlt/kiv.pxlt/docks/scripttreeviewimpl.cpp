#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/scripttreeviewimpl.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv/component/metaobject.h"
#include "kiv/runtime/language.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent)
    : ScriptTreeViewImpl(meta, parent, kModuleUrl) {}

ScriptTreeViewImpl::ScriptTreeViewImpl(MetaObject* meta, IComponent* parent,
                                       const std::wstring& moduleUrl)
    : TreeDock(kModuleFeature) {
    runtimeData().create(meta, this, parent, true);
    buildTree(tr(std::string("kiv.pxlt.ScriptTreeView.title"), std::wstring(L"脚本模型")),
              moduleUrl, kModuleFeature);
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
