#pragma once
// The component that loads a UI definition and builds a screen from it: its slots, values,
// owned components, id registry and view list. It makes a style manager and a list manager of
// its own at construction and keeps them; `create` adds the widgets, `loadUIDefine` the screen,
// once.

#include <map>
#include <set>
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
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

class UIViewImpl : public kit::PropertiesByName<kit::PlugsByTable<IUIView>> {
public:
    UIViewImpl(MetaObject* meta, IComponent* parent);
    ~UIViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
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
    RESULT create(IComponent* parent) override;
    RESULT loadUIDefine(const std::string& name) override;
    RESULT businessObjectList(const std::string& name, IComponent*& list) override;
    RESULT elementKind(const data::Record& element, int& kind) override;
    RESULT findComponent(const std::string& id, IComponent*& component) override;
    RESULT registerComponent(const std::string& id, IComponent* component) override;
    RESULT viewCount(int& count) override;
    RESULT dataViews(ComponentList& views) override;
    RESULT viewWidget(int reserved, IComponent*& widget) override;
    RESULT appendNewObject() override;
    RESULT formView(int reserved, IComponent*& view) override;
    RESULT registerById(const std::string& id, IComponent* component) override {
        return registerComponent(id, component);
    }

    const std::wstring& applicationFolder() const { return applicationFolder_; }

private:
    // The registered component of the first listed id, as the interface; 0 without one.
    RESULT firstListedView(const char* interfaceId, IComponent*& out);
    // Builds the sections of the read definition; false when styles or model failed.
    bool buildDefinition();
    RESULT finishLoad();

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
    std::set<std::string> loggedClasses_;
    bool loaded_ = false;
};

}  // namespace kiv::mvc
