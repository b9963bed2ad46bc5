#include "kiv.mvc/model/managerimpls.h"

#include "kiv.mvc/iremotedataprovider.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/istyle.h"
#include "kiv.mvc/support/debuglog.h"
#include "kiv.mvc/support/definitionfiles.h"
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
    : metaManager_("metaManager", this), dataProvider_("dataProvider", this) {
    // A nameless removal lets go of the provider only when it names it (or none).
    plugs_.slot(metaManager_, IMetaManager::kInterfaceId)
        .emptiedByName()
        .featureSlot(dataProvider_)
        .heldOnly()
        .emptiedByName()
        .removedBy([this](IComponent* provider) { uninstallDataProvider(provider); });
}

BusinessObjectListManagerImpl::~BusinessObjectListManagerImpl() {
    releaseLists();
    metaManager_.unplug();
    dataProvider_.detach();
    runtimeData().release();
}

IComponent* BusinessObjectListManagerImpl::getPlug(const std::string& name) {
    return name == "dataProvider" ? dataProvider() : nullptr;
}

RESULT BusinessObjectListManagerImpl::setDatasetDefineURL(const std::string& url) {
    datasetDefineURL_ = url;
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::getDatasetDefineURL(std::string& url) {
    url = datasetDefineURL_;
    return RESULT_OK;
}

namespace {

constexpr const wchar_t* kListManagerChannel = L"界面";

void reportOnListChannel(const std::wstring& text) {
    logWriteRecord(
        kListManagerChannel,
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::" + text, 3);
}

}  // namespace

void BusinessObjectListManagerImpl::releaseLists() {
    std::vector<ComponentWeakHandle> made;
    made.swap(made_);
    lists_.clear();
    topLists_.clear();
    mainList_.reset();
    for (ComponentWeakHandle& list : made) {
        if (IComponent* alive = list.get()) alive->release();
    }
}

IBusinessObjectList* BusinessObjectListManagerImpl::listOf(const std::string& id) const {
    auto found = lists_.find(id);
    return found != lists_.end() ? IBusinessObjectList::cast(found->second.get()) : nullptr;
}

IComponent* BusinessObjectListManagerImpl::parseDataSet(const data::Record& definition, int level) {
    std::string id;
    const bool named = definition.getValueByName("id", id);
    if (!named) id = "{" + generateGuid() + "}";
    IComponent* component = createComponent(std::string(kBusinessObjectListClass), this);
    auto* list = IBusinessObjectList::cast(component);
    if (list == nullptr) {
        if (component != nullptr) component->release();
        return nullptr;
    }
    if (IMetaManager* manager = metaManager_.get()) manager->getMetaDefine(metaDefine_);
    list->setMetaDefine(metaDefine_);
    std::string className;
    if (!definition.getValueByName("classname", className)) {
        reportOnListChannel(L"parseDataSet: dataset定义中缺少classname属性");
        component->release();
        return nullptr;
    }
    bool readOnly = false;
    definition.getValueByName("readonly", readOnly);
    std::string referenceName;
    if (level == 1) {
        if (!definition.getValueByName("referencename", referenceName)) {
            reportOnListChannel(L"parseDataSet: dataset定义中缺少referencename属性");
            component->release();
            return nullptr;
        }
        list->setReferenceName(referenceName);
    }
    made_.emplace_back(component);
    list->init(id, className, level == 1 ? referenceName : std::string(), level, 1);
    list->setReadOnly(readOnly);
    if (IComponent* manager = metaManager_.component()) list->installMetaManager(manager);
    list->installBusinessObjectListManager(this);
    const data::Record& extend = definition.at("extend");
    std::string extendClass;
    if (extend.isValid() && extend.getValueByName("componentname", extendClass)) {
        list->createExtend(extendClass);
    }
    if (definition.at("relation").isValid()) {
        list->setDataType(2);
        list->setDataSetDefine(definition);
    }
    if (lists_.count(id) == 0) lists_[id].assign(component);
    if (named) {
        if (IComponent* view = uiView_.get()) callProcedure(view, "registerById", id, component);
    }
    for (unsigned int i = 0; i < definition.count(); ++i) {
        const data::Record& child = definition.at(i);
        if (child.keyword() == "extend" || child.keyword() == "relation") continue;
        IComponent* nested = parseDataSet(child, 1);
        if (nested != nullptr) {
            list->installChildList(nested);
        } else {
            reportOnListChannel(L"parseDataSet: 解析子数据集错误");
        }
    }
    return component;
}

RESULT BusinessObjectListManagerImpl::setDatasetDefine(const data::Record& definitions) {
    if (!definitions.isValid()) {
        reportOnListChannel(L"setUIDefine(): _uiDefine无效");
        return RESULT_NONE;
    }
    // The lists of earlier definitions go (their views hear it) instead of lingering.
    releaseLists();
    for (unsigned int i = 0; i < definitions.count(); ++i) {
        IComponent* list = parseDataSet(definitions.at(i), 0);
        if (list == nullptr) {
            reportOnListChannel(L"setUIDefine(): parseDataSet() 加载错误");
            return RESULT_NONE;
        }
        std::string id;
        IBusinessObjectList::cast(list)->getID(id);
        if (i == 0) mainList_.assign(list);
        if (topLists_.count(id) == 0) topLists_[id].assign(list);
    }
    IComponent* provider = dataProvider_.component();
    auto* remote = provider != nullptr ? IRemoteDataProvider::cast(provider) : nullptr;
    if (remote != nullptr && mainList_.get() != nullptr) remote->setListManager(this);
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::loadAll() {
    for (auto& [id, list] : topLists_) {
        if (auto* typed = IBusinessObjectList::cast(list.get())) typed->load();
    }
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::updateListViews() {
    for (auto& [id, list] : topLists_) {
        if (auto* typed = IBusinessObjectList::cast(list.get())) typed->updateViews();
    }
    return RESULT_OK;
}

RESULT BusinessObjectListManagerImpl::onCursorChangedSlot(const std::string& id, int index) {
    qCDebug(mvcLog) << "onCursorChangedSlot: " << id.c_str();
    IBusinessObjectList* list = listOf(id);
    return list != nullptr ? list->moveTo(index, false) : RESULT_NONE;
}

RESULT BusinessObjectListManagerImpl::onRowChangedSlot(const std::string& id,
                                                       const data::Record& row) {
    qCDebug(mvcLog) << "onRowChangedSlot: " << id.c_str();
    IBusinessObjectList* list = listOf(id);
    return list != nullptr ? list->moveToObject(row, std::string()) : RESULT_NONE;
}

RESULT BusinessObjectListManagerImpl::getData() {
    auto* main = IBusinessObjectList::cast(mainList_.get());
    IComponent* provider = dataProvider_.component();
    if (provider == nullptr || main == nullptr) return RESULT_NONE;
    data::RecordRef shown;
    void* args[] = {ProcArgs::countSlot(1), &shown};
    if (provider->kpc("getData", args) == RESULT_OK && shown->isValid()) {
        main->setCurrentNode(shown.record());
    }
    main->updateAllViews();
    return RESULT_OK;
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
    list = mainList_.get();
    return list != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT BusinessObjectListManagerImpl::onComponentInit() {
    std::wstring path;
    if (definitionFilePath(datasetDefineURL_, path)) {
        data::Record definitions;
        if (readXML(path, true, true, definitions) != RESULT_OK) {
            logWriteRecord(
                kListManagerChannel,
                L"错误：BusinessObjectListManagerImpl::onComponentInit: 读取数据集定义 " + path +
                    L" 错误！",
                3);
        } else {
            releaseLists();
            setDatasetDefine(definitions);
        }
    }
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
    // A remote provider hears that it no longer serves this manager.
    if (auto* remote = IRemoteDataProvider::cast(dataProvider_.component())) {
        remote->setListManager(nullptr);
    }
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

RESULT LocalDataProviderImpl::request(IComponent* receiver, int, const data::Record& argument) {
    if (receiver == nullptr) return RESULT_OK;
    IComponent* provider = this;
    void* args[] = {ProcArgs::countSlot(3), &provider, &receiver,
                    const_cast<data::Record*>(&argument)};
    receiver->kpc(kDataRequestCallback, args);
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
