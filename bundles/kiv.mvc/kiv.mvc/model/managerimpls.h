#pragma once
// The screen's managers: context, style and list managers and the local data provider, with
// their properties and plugs.

#include <map>
#include <string>
#include <vector>

#include "kiv.grid/handles.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

// Keeps no contexts: every operation answers 3, the getters give nothing.
class ContextManagerImpl : public kit::PropertiesByName<IContextManager> {
public:
    RESULT setLocalContext(const data::Record&) override { return RESULT_OK; }
    RESULT getLocalContext(data::Record&) override { return RESULT_OK; }
    RESULT setClientContext(const data::Record&) override { return RESULT_OK; }
    RESULT getClientContext(data::Record&) override { return RESULT_OK; }
    RESULT setGlobalContext(const data::Record&) override { return RESULT_OK; }
    RESULT getGlobalContext(data::Record&) override { return RESULT_OK; }
};

// Owns the view grid's style table, a child made right after the manager itself.
class StyleManagerImpl : public kit::PropertiesByName<IStyleManager> {
public:
    StyleManagerImpl(MetaObject* meta, IComponent* parent);

    IComponent* getPlug(const std::string& name) override;
    RESULT setStyleDefine(const std::string& define) override;
    RESULT getStyleDefine(std::string& define) override;
    IComponent* styleTable() override;
    RESULT loadStyles(const data::Record& define) override;
    RESULT onComponentInit() override;

private:
    grid::StyleTable styleTable_;
    std::string styleDefine_;
};

using DataProvider = TypedFeature<feature::kDataProvider>;

class BusinessObjectListManagerImpl
    : public kit::PropertiesByName<kit::PlugsByTable<IBusinessObjectListManager>> {
public:
    BusinessObjectListManagerImpl();
    ~BusinessObjectListManagerImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT setDatasetDefineURL(const std::string& url) override;
    RESULT getDatasetDefineURL(std::string& url) override;
    RESULT getDataProvider(Feature& provider) override;
    IComponent* dataProvider() override;
    bool installMetaManager(IComponent* metaManager) override;
    bool installDataProvider(IComponent* provider) override;
    bool uninstallMetaManager(IComponent* metaManager) override;
    bool uninstallDataProvider(IComponent* provider) override;
    RESULT setDatasetDefine(const data::Record& definitions) override;
    RESULT setUIView(IComponent* view) override;
    RESULT loadAll() override;
    RESULT registerList(const std::string& id, IComponent* list) override;
    RESULT findList(const std::string& id, IComponent*& list) override;
    RESULT hasList(const std::string& id, bool& has) override;
    RESULT updateListViews() override;
    RESULT getData() override;
    RESULT getMainList(IComponent*& list) override;
    RESULT onComponentInit() override;
    RESULT onCursorChangedSlot(const std::string& id, int index);
    RESULT onRowChangedSlot(const std::string& id, const data::Record& row);

private:
    // One list of a data set and its nested data sets; null when the set is refused.
    IComponent* parseDataSet(const data::Record& definition, int level);
    // Releases the lists this manager made and forgets every list.
    void releaseLists();
    IBusinessObjectList* listOf(const std::string& id) const;

    PlugSlotS<IMetaManager> metaManager_;
    FeaturePlugSlotS<DataProvider> dataProvider_;
    std::string datasetDefineURL_;
    std::string metaDefine_;
    ComponentWeakHandle uiView_;
    // Lists by id, held weakly: a list released elsewhere is no longer found.
    std::map<std::string, ComponentWeakHandle> lists_;
    std::map<std::string, ComponentWeakHandle> topLists_;
    ComponentWeakHandle mainList_;
    // The lists this manager made, released with it or with the next definitions.
    std::vector<ComponentWeakHandle> made_;
};

class LocalDataProviderImpl : public kit::PropertiesByName<ILocalDataProvider> {
public:
    RESULT setDataURL(const std::string& url) override;
    RESULT getDataURL(std::string& url) override;
    // Calls the receiver's "onDataRequest" with this provider, the receiver and the argument;
    // 3 also for a null receiver, which hears nothing.
    RESULT request(IComponent* receiver, int reserved, const data::Record& argument) override;
    RESULT getData(data::RecordRef& data) override;
    RESULT reserved5() override { return RESULT_OK; }

private:
    std::string dataURL_;
    data::Record data_;
};

}  // namespace kiv::mvc
