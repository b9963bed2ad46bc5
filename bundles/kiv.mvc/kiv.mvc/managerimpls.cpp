#include "kiv.mvc/managerimpls.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/istyle.h"
#include "kiv.mvc/definitionfiles.h"
#include "kiv.mvc/plugnames.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"

namespace kiv::mvc {

StyleManagerImpl::StyleManagerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    styleTable_.____attach(createComponent(grid::kStyleTableClass, this));
}

IComponent* StyleManagerImpl::getPlug(const std::string& name) {
    return name == "StyleTable" ? styleTable() : nullptr;
}

RESULT StyleManagerImpl::setStyleDefine(const std::string& define) {
    styleDefine_ = define;
    return RESULT_OK;
}

RESULT StyleManagerImpl::getStyleDefine(std::string& define) {
    define = styleDefine_;
    return RESULT_OK;
}

IComponent* StyleManagerImpl::styleTable() {
    return styleTable_.component();
}

// One style per named child; a later child of a name updates the same style.
RESULT StyleManagerImpl::loadStyles(const data::Record& define) {
    grid::IStyleTable* table = styleTable_.get();
    for (unsigned int i = 0; table != nullptr && i < define.count(); ++i) {
        const data::Record& entry = define.at(i);
        std::string name;
        if (!entry.isValid() || !entry.getValueByName("name", name)) continue;
        IComponent* found = nullptr;
        if (table->createStyle(name, found) != RESULT_OK) continue;
        if (auto* style = interfaceCast<grid::IStyle>(found, grid::IStyle::kInterfaceId)) {
            style->loadDefine(entry);
        }
    }
    return RESULT_OK;
}

RESULT StyleManagerImpl::onComponentInit() {
    std::wstring path;
    if (!definitionFilePath(styleDefine_, path)) return RESULT_NONE;
    data::Record define;
    if (readXML(path, true, true, define) != RESULT_OK) return RESULT_NONE;
    if (loadStyles(define) != RESULT_OK) return RESULT_NONE;
    void* none[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(EventId(kComponentInitSignal, ""), none);
    return RESULT_OK;
}

BusinessObjectListManagerImpl::BusinessObjectListManagerImpl()
    : metaManager_("metaManager", this), dataProvider_("dataProvider", this) {}

BusinessObjectListManagerImpl::~BusinessObjectListManagerImpl() {
    metaManager_.unplug();
    dataProvider_.detach();
    runtimeData().release();
}

IComponent* BusinessObjectListManagerImpl::getPlug(const std::string& name) {
    return name == "dataProvider" ? dataProvider() : nullptr;
}

bool BusinessObjectListManagerImpl::getPlugs(const std::string& slot,
                                             std::vector<IComponent*>& out) {
    if (listsSlot(slot, "metaManager")) {
        appendPlug(out, metaManager_.component());
        return true;
    }
    if (listsSlot(slot, "dataProvider")) {
        appendPlug(out, dataProvider_.component());
        return true;
    }
    return false;
}

bool BusinessObjectListManagerImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, "metaManager")) {
        return dynamic_cast<IMetaManager*>(plug) != nullptr && installMetaManager(plug);
    }
    if (namesSlot(slot, "dataProvider")) return installDataProvider(plug);
    return false;
}

void BusinessObjectListManagerImpl::uninstallPlugFromSlot(const std::string& slot,
                                                          IComponent* plug) {
    if (slot.empty()) {
        if (fitsSlot(plug, IMetaManager::kInterfaceId)) uninstallMetaManager(plug);
        if (plug == nullptr) uninstallDataProvider(plug);
        return;
    }
    if (slot == "metaManager") uninstallMetaManager(plug);
    if (slot == "dataProvider") uninstallDataProvider(plug);
}

RESULT BusinessObjectListManagerImpl::setDatasetDefineURL(const std::string& url) {
    datasetDefineURL_ = url;
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::getDatasetDefineURL(std::string& url) {
    url = datasetDefineURL_;
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::getData() {
    return RESULT_NONE;
}

RESULT BusinessObjectListManagerImpl::getDataProvider(Feature& provider) {
    provider.____attach(feature::kDataProvider, dataProvider_.component());
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::setUIView(IComponent* view) {
    uiView_.assign(view);
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::registerList(const std::string& id, IComponent* list) {
    lists_[id].assign(list);
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::findList(const std::string& id, IComponent*& list) {
    auto found = lists_.find(id);
    IComponent* alive = found != lists_.end() ? found->second.get() : nullptr;
    if (alive == nullptr) return RESULT_NONE;
    list = alive;
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::hasList(const std::string& id, bool& has) {
    auto found = lists_.find(id);
    has = found != lists_.end() && found->second.get() != nullptr;
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::getMainList(IComponent*& list) {
    list = nullptr;
    return RESULT_NONE;
}

RESULT BusinessObjectListManagerImpl::onComponentInit() {
    void* none[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(EventId(kComponentInitSignal, ""), none);
    return RESULT_OK;
}

IComponent* BusinessObjectListManagerImpl::dataProvider() {
    return dataProvider_.component();
}

bool BusinessObjectListManagerImpl::installMetaManager(IComponent* metaManager) {
    return metaManager_.plug(metaManager);
}

bool BusinessObjectListManagerImpl::installDataProvider(IComponent* provider) {
    return dataProvider_.plug(provider);
}

bool BusinessObjectListManagerImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}

bool BusinessObjectListManagerImpl::uninstallDataProvider(IComponent*) {
    return dataProvider_.unplug();
}

RESULT LocalDataProviderImpl::setDataURL(const std::string& url) {
    dataURL_ = url;
    return RESULT_OK;
}

RESULT LocalDataProviderImpl::getDataURL(std::string& url) {
    url = dataURL_;
    return RESULT_OK;
}

// Reads into a scratch record and swaps it in: a failed read leaves the shown data and its
// address as they were.
RESULT LocalDataProviderImpl::getData(data::RecordRef& out) {
    std::wstring path;
    if (!definitionFilePath(dataURL_, path)) return RESULT_NONE;
    data::Record read;
    if (readXML(path, false, false, read) != RESULT_OK) return RESULT_NONE;
    data_.swap(read);
    out = data_;
    return RESULT_OK;
}

}  // namespace kiv::mvc
