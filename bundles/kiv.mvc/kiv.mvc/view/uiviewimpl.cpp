#include "kiv.mvc/view/uiviewimpl.h"

#include <QCoreApplication>

#include "kiv.gui/container/ifocus.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/support/definitionfiles.h"
#include "kiv.mvc/view/uiscreenbuilder.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

constexpr const char* kUiMetaManagerSlot = "MetaManager";
constexpr const char* kUiContextManagerSlot = "ContextManager";
constexpr const char* kUiStyleManagerSlot = "StyleManager";
constexpr const char* kUiExtendSlot = "UiViewExtend";
constexpr const wchar_t* kUiChannel = L"界面";

}  // namespace

UIViewImpl::UIViewImpl(MetaObject* meta, IComponent* parent)
    : metaManager_(kUiMetaManagerSlot, this),
      contextManager_(kUiContextManagerSlot, this),
      styleManager_(kUiStyleManagerSlot, this),
      extend_(kUiExtendSlot, this) {
    plugs_.slot(metaManager_, IMetaManager::kInterfaceId)
        .slot(contextManager_, IContextManager::kInterfaceId)
        .slot(styleManager_, IStyleManager::kInterfaceId)
        .slot(extend_, IUIViewExtend::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    ownStyleManager_.____attach(createComponent(kStyleManagerClass, this));
    listManager_.____attach(createComponent(kBusinessObjectListManagerClass, this));
    if (IBusinessObjectListManager* lists = listManager_.get()) lists->setUIView(this);
    applicationFolder_ = QCoreApplication::applicationDirPath().toStdWString();
}

// The owner hears the four removals in slot order before its runtime data goes; the managers
// it made go with its children.
UIViewImpl::~UIViewImpl() {
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* UIViewImpl::getPlug(const std::string& name) {
    if (name == "metaManager") return metaManager();
    if (name == "contextManager") return contextManager();
    if (name == "styleManager") return styleManager();
    if (name == "businessObjectListManager") return businessObjectListManager();
    if (name == "widget") return widget();
    if (name == "focusUnit") return focusUnit();
    if (name == "resource") return resource();
    if (name == "uiViewExtend") return uiViewExtend();
    return nullptr;
}

RESULT UIViewImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT UIViewImpl::getName(std::wstring& name) {
    name = name_;
    return RESULT_OK;
}

IComponent* UIViewImpl::metaManager() {
    return metaManager_.component();
}

IComponent* UIViewImpl::contextManager() {
    return contextManager_.component();
}

IComponent* UIViewImpl::styleManager() {
    IComponent* plugged = styleManager_.component();
    return plugged != nullptr ? plugged : ownStyleManager_.component();
}

IComponent* UIViewImpl::businessObjectListManager() {
    return listManager_.component();
}

IComponent* UIViewImpl::widget() {
    return widget_.component();
}

IComponent* UIViewImpl::focusUnit() {
    return focusUnit_.component();
}

IComponent* UIViewImpl::resource() {
    return resource_.component();
}

IComponent* UIViewImpl::uiViewExtend() {
    return extend_.component();
}

bool UIViewImpl::setMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool UIViewImpl::setContextManager(IComponent* manager) {
    return contextManager_.plug(manager);
}

bool UIViewImpl::setStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool UIViewImpl::setUIViewExtend(IComponent* extend) {
    return extend_.plug(extend);
}

bool UIViewImpl::clearMetaManager() {
    return metaManager_.unplug();
}

bool UIViewImpl::clearContextManager() {
    return contextManager_.unplug();
}

bool UIViewImpl::clearStyleManager() {
    return styleManager_.unplug();
}

bool UIViewImpl::clearUIViewExtend() {
    return extend_.unplug();
}

// The managers made at construction stay: a second pair would orphan the first.
RESULT UIViewImpl::create(IComponent* parent) {
    widgetParent_ = parent;
    resource_.____attach(createComponent("kiv.gui.Resource", this));
    widget_.____attach(createComponent("kiv.gui.Widget", parent));
    if (gui::IWidget* main = widget_.get()) main->create(parent);
    focusUnit_.____attach(createComponent("kiv.gui.FocusUnit", this));
    if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
        unit->setWidget(widget_.component());
    }
    return RESULT_OK;
}

RESULT UIViewImpl::loadUIDefine(const std::string& name) {
    if (loaded_) {
        logWriteRecord(kUiChannel, L"界面已经加载，不再加载: " + toWString(name), 3);
        return RESULT_NONE;
    }
    definition_.clear();
    const DefinitionRead read = readDefinitionFile(name, definition_);
    if (read == DefinitionRead::Unreadable) {
        definition_.clear();
        return RESULT_NONE;
    }
    if (read == DefinitionRead::Read) {
        loaded_ = true;
        if (!buildDefinition()) return RESULT_NONE;
    }
    return finishLoad();
}

bool UIViewImpl::buildDefinition() {
    std::wstring name;
    if (definition_.getValueByName("name", name)) name_ = name;
    UIScreenBuilder builder(*this, viewIds_, loggedClasses_);
    const data::Record& extend = definition_.at("extend");
    std::string extendClass;
    if (extend.isValid() && extend.getValueByName("componentname", extendClass)) {
        IComponent* made = builder.createDefined(extendClass, this);
        if (IUIViewExtend* typed = IUIViewExtend::cast(made)) {
            typed->setUIView(this);
            setUIViewExtend(made);
        }
    }
    bool failed = false;
    const data::Record& styles = definition_.at("styles");
    if (styles.isValid()) {
        IStyleManager* manager = IStyleManager::cast(styleManager());
        if (manager == nullptr || manager->loadStyles(styles) != RESULT_OK) {
            logWriteRecord(kUiChannel,
                           L"kiv.mvc.UIDefine loadUIDefine() parseStyle() 解析样式表出现错误！", 3);
            failed = true;
        }
    }
    const data::Record& model = definition_.at("model");
    if (model.isValid()) {
        IBusinessObjectListManager* lists = listManager_.get();
        if (lists == nullptr || lists->setDatasetDefine(model) != RESULT_OK) {
            logWriteRecord(kUiChannel,
                           L"kiv.mvc.UIDefine loadUIDefine() parseDataset() 解析数据集出现错误！",
                           3);
            failed = true;
        }
    }
    const data::Record& content = definition_.at("content");
    if (content.isValid()) builder.parseUIContent(content);
    const data::Record& views = definition_.at("views");
    if (views.isValid()) builder.parseViewContent(views);
    return !failed;
}

// The lists run their queries; the extension, when there is one, has the last word.
RESULT UIViewImpl::finishLoad() {
    IBusinessObjectListManager* lists = listManager_.get();
    if (lists == nullptr || lists->loadAll() != RESULT_OK) return RESULT_OK;
    IUIViewExtend* extend = extend_.get();
    return extend != nullptr ? extend->onUIDefineLoaded() : RESULT_OK;
}

RESULT UIViewImpl::businessObjectList(const std::string& name, IComponent*& list) {
    IBusinessObjectListManager* lists = listManager_.get();
    bool has = false;
    if (lists == nullptr || lists->hasList(name, has) != RESULT_OK || !has) return RESULT_NONE;
    return lists->findList(name, list);
}

RESULT UIViewImpl::elementKind(const data::Record& element, int& kind) {
    kind = elementKindOf(element.keyword());
    return RESULT_OK;
}

RESULT UIViewImpl::findComponent(const std::string& id, IComponent*& component) {
    const auto found = components_.find(id);
    if (found == components_.end()) return RESULT_NONE;
    component = found->second;
    return RESULT_OK;
}

RESULT UIViewImpl::registerComponent(const std::string& id, IComponent* component) {
    if (!components_.emplace(id, component).second) {
        logWriteRecord(kUiChannel, L"界面定义中ID重复: " + toWString(id), 3);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT UIViewImpl::viewCount(int& count) {
    count = static_cast<int>(viewIds_.size());
    return RESULT_OK;
}

RESULT UIViewImpl::dataViews(ComponentList& views) {
    for (const std::string& id : viewIds_) {
        const auto found = components_.find(id);
        if (found == components_.end() || found->second == nullptr) continue;
        const std::string& viewClass = found->second->metaObject().componentClass();
        if (viewClass == "kiv.mvc.FormView" || viewClass == "kiv.mvc.TableView" ||
            viewClass == "kiv.mvc.RepeatView") {
            views.push_back(found->second);
        }
    }
    return RESULT_OK;
}

RESULT UIViewImpl::firstListedView(const char* interfaceId, IComponent*& out) {
    for (const std::string& id : viewIds_) {
        const auto found = components_.find(id);
        if (found == components_.end()) continue;
        out = found->second != nullptr ? found->second->as(interfaceId) : nullptr;
        return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT UIViewImpl::viewWidget(int, IComponent*& widget) {
    return firstListedView(gui::IWidget::kInterfaceId, widget);
}

RESULT UIViewImpl::formView(int, IComponent*& view) {
    return firstListedView(IFormView::kInterfaceId, view);
}

RESULT UIViewImpl::appendNewObject() {
    IBusinessObjectListManager* lists = listManager_.get();
    IComponent* main = nullptr;
    if (lists == nullptr || lists->getMainList(main) != RESULT_OK) return RESULT_NONE;
    IBusinessObjectList* list = IBusinessObjectList::cast(main);
    if (list == nullptr) return RESULT_NONE;
    std::string className;
    list->getMetaClassName(className);
    IMetaManager* meta = metaManager_.get();
    if (meta == nullptr) return RESULT_NONE;
    data::Record object(className);
    if (meta->initObjectRecord(className, object) != RESULT_OK) return RESULT_NONE;
    return list->appendObject(object);
}

}  // namespace kiv::mvc
