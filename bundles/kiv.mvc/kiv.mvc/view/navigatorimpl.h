#pragma once
// The navigator bar as built so far: its slots, its data-set name and query module; its
// buttons, geometry and visibility need its widget, which comes with the views, and answer 0
// until then.

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class DBNavigatorImpl : public kit::PropertiesByName<IDBNavigator> {
public:
    DBNavigatorImpl();
    ~DBNavigatorImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;
    bool isReady() override { return list_.component() != nullptr; }

    IComponent* widget() override { return nullptr; }
    RESULT setParentComponent(IComponent* parent) override { return setParent(parent); }
    RESULT createWidget(IComponent*) override { return RESULT_OK; }
    RESULT setDataset(const std::string& name) override;
    RESULT getDataset(std::string& name) override;
    RESULT setGeometry(int, int, int, int) override { return RESULT_NONE; }
    RESULT getGeometry(int&, int&, int&, int&) override { return RESULT_NONE; }
    RESULT setEnabled(bool) override { return RESULT_NONE; }
    RESULT getEnabled(bool&) override { return RESULT_NONE; }
    RESULT setQueryDialogModule(const std::wstring& id) override;
    RESULT getQueryDialogModule(std::wstring& id) override;
    RESULT setQueryVisiable(bool) override { return RESULT_NONE; }
    RESULT getQueryVisiable(bool&) override { return RESULT_NONE; }
    RESULT setInsertVisiable(bool) override { return RESULT_NONE; }
    RESULT getInsertVisiable(bool&) override { return RESULT_NONE; }
    RESULT setDeleteVisiable(bool) override { return RESULT_NONE; }
    RESULT getDeleteVisiable(bool&) override { return RESULT_NONE; }
    RESULT setSaveVisiable(bool) override { return RESULT_NONE; }
    RESULT getSaveVisiable(bool&) override { return RESULT_NONE; }
    RESULT setCancelVisiable(bool) override { return RESULT_NONE; }
    RESULT getCancelVisiable(bool&) override { return RESULT_NONE; }
    IComponent* designUiComponent() override { return widget(); }
    bool installBusinessObjectListManager(IComponent* manager) override;
    bool installBusinessObjectList(IComponent* list) override;
    bool installMetaManager(IComponent* manager) override;
    bool installStyleManager(IComponent* manager) override;
    bool uninstallBusinessObjectListManager(IComponent*) override;
    bool uninstallBusinessObjectList(IComponent*) override;
    bool uninstallMetaManager(IComponent*) override;
    bool uninstallStyleManager(IComponent*) override;
    RESULT setUIView(IComponent*) override { return RESULT_OK; }
    RESULT renderImage(int, int, int, IComponent*& image) override;
    RESULT renderDevice(int, int, int, int, int, IComponent*& device, bool& flag) override;

private:
    std::vector<detail::SinglePlugSlot*> slots();

    PlugSlotS<IBusinessObjectListManager> listManager_;
    PlugSlotS<IBusinessObjectList> list_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IStyleManager> styleManager_;
    std::string dataset_;
    std::wstring queryDialogModule_;
};

}  // namespace kiv::mvc
