#pragma once
// The component that loads a UI definition and builds a screen from it: its slots, values and
// owned components. It makes a style manager and a list manager of its own at creation; the
// loader that fills the rest comes with the views.

#include <map>
#include <string>
#include <vector>

#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc/handles.h"
#include "kiv.mvc/iuiviewextend.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class UIViewImpl : public kit::PropertiesByName<IUIView> {
public:
    UIViewImpl(MetaObject* meta, IComponent* parent);
    ~UIViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setName(const std::wstring& name) override;
    RESULT getName(std::wstring& name) override;
    IComponent* metaManager() override;
    IComponent* contextManager() override;
    IComponent* styleManager() override;
    IComponent* businessObjectListManager() override;
    IComponent* widget() override;
    IComponent* focusUnit() override;
    IComponent* resource() override;
    IComponent* uiViewExtend() override;
    bool setMetaManager(IComponent* manager) override;
    bool setContextManager(IComponent* manager) override;
    bool setStyleManager(IComponent* manager) override;
    bool setUIViewExtend(IComponent* extend) override;
    bool clearMetaManager() override;
    bool clearContextManager() override;
    bool clearStyleManager() override;
    bool clearUIViewExtend() override;

    const std::wstring& applicationFolder() const { return applicationFolder_; }

private:
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IContextManager> contextManager_;
    PlugSlotS<IStyleManager> styleManager_;
    PlugSlotS<IUIViewExtend> extend_;
    std::wstring url_;
    std::wstring name_;
    data::Record definition_;
    bool hasName_ = false;
    bool hasUrl_ = false;
    IComponent* widgetParent_ = nullptr;
    StyleManager ownStyleManager_;
    BusinessObjectListManager listManager_;
    gui::Widget widget_;
    Component focusUnit_;
    Component resource_;
    std::map<std::string, IComponent*> components_;
    std::vector<std::string> viewIds_;
    std::wstring applicationFolder_;
};

}  // namespace kiv::mvc
