#pragma once
// What every data view of the bundle answers as a data model until its class says otherwise:
// no view model, resource or factory, no rows, every other operation 3 without effect.

#include <string>
#include <vector>

#include "kiv.grid/idatamodel.h"
#include "kiv.mvc/idbgridviewextend.h"
#include "kiv.mvc/imodel.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

template <class I>
class DataModelBase : public kit::PropertiesByName<I> {
public:
    IComponent* viewModel() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    IComponent* dbFactory() override { return nullptr; }
    RESULT gridRecord(const std::string&, int, IComponent*&) override { return RESULT_NONE; }
    RESULT rowCount(IComponent*, int& count) override {
        count = 0;
        return RESULT_OK;
    }
    RESULT rowObject(IComponent*, int, data::RecordRef&) override { return RESULT_NONE; }
    RESULT childObject(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_OK;
    }
    RESULT objectInfo(IComponent*, data::Record&, std::string&, int&) override { return RESULT_OK; }
    RESULT objectTemplate(IComponent*, data::Record&, std::string&) override { return RESULT_OK; }
    RESULT childCount(IComponent*, data::Record&, int& count) override {
        count = 0;
        return RESULT_OK;
    }
    RESULT fillRender(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT canEdit(IComponent*, data::Record&, const std::string&, bool& editable) override {
        editable = false;
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, data::Record&, const std::string&, IComponent*,
                        bool& accepted) override {
        accepted = false;
        return RESULT_OK;
    }
    RESULT loadEditor(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(IComponent*, data::Record&, bool& rowBased) override {
        rowBased = false;
        return RESULT_OK;
    }
    RESULT editorChanged(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT cellContextMenu(IComponent*, data::Record&, const std::string&,
                           const data::Record&) override {
        return RESULT_OK;
    }
    RESULT currentChanged(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT cellText(IComponent*, data::Record&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    RESULT isModelReady() override { return RESULT_NONE; }
};

// What every data view keeps and answers until its class says otherwise: its five plug slots,
// its data-set name, name, definition and its URL as given; geometry and enabled state need
// the view's widget and answer 0 without one.
template <class I>
class GridViewBase : public DataModelBase<kit::PlugsByTable<I>> {
public:
    GridViewBase()
        : listManager_("BusinessObjectListManager", this),
          list_("BusinessObjectList", this),
          metaManager_("MetaManager", this),
          styleManager_("StyleManager", this),
          extend_("ViewExtend", this) {
        // Installing goes through the view's installers, which a view class extends.
        this->plugs_.slot(listManager_, IBusinessObjectListManager::kInterfaceId)
            .emptiedByName()
            .installedBy([this](IComponent* c) { return installBusinessObjectListManager(c); })
            .slot(list_, IBusinessObjectList::kInterfaceId)
            .emptiedByName()
            .installedBy([this](IComponent* c) { return installBusinessObjectList(c); })
            .slot(metaManager_, IMetaManager::kInterfaceId)
            .emptiedByName()
            .installedBy([this](IComponent* c) { return installMetaManager(c); })
            .slot(styleManager_, IStyleManager::kInterfaceId)
            .emptiedByName()
            .installedBy([this](IComponent* c) { return installStyleManager(c); })
            .slot(extend_, IDBGridViewExtend::kInterfaceId)
            .emptiedByName()
            .installedBy([this](IComponent* c) { return installViewExtend(c); });
    }
    // The view hears its five removals in slot order before its runtime data goes.
    ~GridViewBase() override {
        unplugAll();
        this->runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        if (name == "viewModel") return this->viewModel();
        if (name == "resource") return this->resource();
        if (name == "dbFactory") return this->dbFactory();
        if (name == "designUiComponent") return designUiComponent();
        return nullptr;
    }

    RESULT setDataset(const std::string& name) override {
        dataset_ = name;
        return RESULT_OK;
    }
    RESULT getDataset(std::string& name) override {
        name = dataset_;
        return RESULT_OK;
    }
    RESULT setName(const std::string& name) override {
        name_ = name;
        return RESULT_OK;
    }
    RESULT getName(std::string& name) override {
        name = name_;
        return RESULT_OK;
    }
    RESULT setUIDefine(const data::Record& define) override {
        define_.copyFrom(define, true);
        return RESULT_OK;
    }
    RESULT getUIDefine(data::Record& define) override {
        define.copyFrom(define_, true);
        return RESULT_OK;
    }
    RESULT setUIDefineURL(const std::string& url) override {
        url_ = url;
        return RESULT_OK;
    }
    RESULT getUIDefineURL(std::string& url) override {
        url = url_;
        return RESULT_OK;
    }
    RESULT setGeometry(int, int, int, int) override { return RESULT_NONE; }
    RESULT getGeometry(int&, int&, int&, int&) override { return RESULT_NONE; }
    RESULT setEnabled(bool) override { return RESULT_NONE; }
    RESULT getEnabled(bool&) override { return RESULT_NONE; }
    IComponent* designUiComponent() override { return nullptr; }
    bool installBusinessObjectListManager(IComponent* manager) override {
        return listManager_.plug(manager);
    }
    bool installBusinessObjectList(IComponent* list) override { return list_.plug(list); }
    bool installMetaManager(IComponent* manager) override { return metaManager_.plug(manager); }
    bool installStyleManager(IComponent* manager) override { return styleManager_.plug(manager); }
    bool installViewExtend(IComponent* extend) override { return extend_.plug(extend); }
    bool uninstallBusinessObjectListManager(IComponent*) override { return listManager_.unplug(); }
    bool uninstallBusinessObjectList(IComponent*) override { return list_.unplug(); }
    bool uninstallMetaManager(IComponent*) override { return metaManager_.unplug(); }
    bool uninstallStyleManager(IComponent*) override { return styleManager_.unplug(); }
    bool uninstallViewExtend(IComponent*) override { return extend_.unplug(); }
    RESULT setUIView(IComponent*) override { return RESULT_OK; }
    RESULT createWidget(IComponent*) override { return RESULT_NONE; }
    RESULT refresh() override { return RESULT_OK; }
    RESULT refreshRow(const data::Record&, int) override { return RESULT_NONE; }
    RESULT selectRow(const data::Record&) override { return RESULT_OK; }
    RESULT setColumnWidth(int) override { return RESULT_OK; }
    RESULT setRowHeight(int) override { return RESULT_OK; }
    RESULT setColumnWidths(const std::string&) override { return RESULT_OK; }
    RESULT onListDataReset() override { return RESULT_OK; }
    RESULT forwardToExtend(const std::string&, const data::Record&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT editorParameters(IComponent*, data::Record&, const std::string&,
                            data::Record&) override {
        return RESULT_OK;
    }
    RESULT cellParameters(IComponent*, data::Record&, const std::string&, data::Record&) override {
        return RESULT_NONE;
    }
    RESULT validateCurrent(bool&) override { return RESULT_OK; }
    RESULT renderImage(int, int, int, IComponent*& image) override {
        image = nullptr;
        return RESULT_NONE;
    }
    RESULT renderDevice(int, int, int, int, int, IComponent*& device, bool& flag) override {
        device = nullptr;
        flag = false;
        return RESULT_NONE;
    }
    RESULT loadViewDefine(IComponent*) override { return RESULT_NONE; }

protected:
    // A class whose removal hooks use its own members unplugs in its own destructor.
    void unplugAll() { this->plugs_.unplugAll(); }

private:
    PlugSlotS<IBusinessObjectListManager> listManager_;
    PlugSlotS<IBusinessObjectList> list_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IStyleManager> styleManager_;
    PlugSlotS<IDBGridViewExtend> extend_;
    std::string dataset_;
    std::string name_;
    data::Record define_;
    std::string url_;
};

}  // namespace kiv::mvc
