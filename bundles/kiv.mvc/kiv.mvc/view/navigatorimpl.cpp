/*
 * Builds a bar of five buttons and ties it to a business-object list through plug slots. A plugged
 * manager is asked for the list of the bar's data set, that list is plugged in turn, and binding
 * it joins its actions to the buttons and its signals to the bar's slots; unbinding reverses both.
 * The data set name is read when the manager is plugged and the query dialog module when the list
 * is bound, so both must be set before that. The widgets exist only under a QApplication, so
 * methods that use them check for null first.
 */
#include "kiv.mvc/view/navigatorimpl.h"

#include <QApplication>

#include "kiv.mvc/listsignals.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/runtime/language.h"

namespace kiv::mvc {

namespace {

// One row per button. The row number is also the button's index in buttons_, so the order must
// match the button constants, which index both arrays.
struct NavigatorButton {
    const char* action;  // the list's action it shares
    const char* icon;
    const wchar_t* caption;
};

// In creation order: new, delete, save, cancel, query.
const NavigatorButton kNavigatorButtons[] = {
    {"insert", "kiv.mvc.icon.new", L"添加"},  {"delete", "kiv.mvc.icon.delete", L"删除"},
    {"save", "kiv.mvc.icon.save", L"保存"},   {"cancel", "kiv.mvc.icon.cancel", L"取消"},
    {"query", "kiv.mvc.icon.query", L"查询"},
};

// The order the bar shows them in.
const int kNavigatorLayoutOrder[] = {DBNavigatorImpl::kQueryButton, DBNavigatorImpl::kNewButton,
                                     DBNavigatorImpl::kDeleteButton, DBNavigatorImpl::kSaveButton,
                                     DBNavigatorImpl::kCancelButton};

// Connecting and disconnecting both walk this one table, so each connection is removed with the
// same signal, key and slot it was made with.
struct NavigatorSignal {
    const char* signal;
    const char* key;
    const char* slot;
};

const NavigatorSignal kNavigatorSignals[] = {
    {kListChangedSignal, "!7", "onBusinessObjectListChanged"},
    {kListRootChangedSignal, "!7", "onBusinessObjectListRootChanged"},
    {kObjectNodeSelectSignal, "#B #B !O", "onObjectSelect"},
    {kViewRowSelectSignal, "#B !0 #B", "onViewRowSelect"},
};

// The live action handle of a button, or null.
Action* actionOf(IComponent* button) {
    // The widget gives its action as a number, which is looked up anew on each call, so no action
    // pointer is stored between calls. A component that is no widget, or a failed query, gives
    // null.
    gui::IWidget* widget = gui::IWidget::cast(button);
    unsigned long long handle = 0;
    if (widget == nullptr || widget->actionHandle(handle) != RESULT_OK) return nullptr;
    return findActionHandle(handle);
}

}  // namespace

DBNavigatorImpl::DBNavigatorImpl()
    : listManager_("BusinessObjectListManager", this),
      list_("_dataSet", this),
      metaManager_("MetaManager", this),
      styleManager_("StyleManager", this) {
    // The manager's callback fills the list slot, whose own callback binds the buttons. Only the
    // list slot has a removal callback; the meta and style managers are merely held.
    plugs_
        .slot(listManager_, IBusinessObjectListManager::kInterfaceId,
              [this](IComponent* manager) { takeListOf(manager); })
        .emptiedByName()
        .slot(
            list_, IBusinessObjectList::kInterfaceId, [this](IComponent* list) { bindList(list); },
            [this](IComponent* list) { unbindList(list); })
        .emptiedByName()
        .slot(metaManager_, IMetaManager::kInterfaceId)
        .emptiedByName()
        .slot(styleManager_, IStyleManager::kInterfaceId)
        .emptiedByName();
    // Widgets need the Qt application: without one the bar has none.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) build();
}

void DBNavigatorImpl::build() {
    resource_.____attach(createComponent("kiv.gui.Resource", nullptr));
    widget_.____attach(createComponent("kiv.gui.Widget", nullptr));
    gui::IWidget* bar = widget_.get();
    // Without the bar there is no parent for the buttons, so buttons_ and layout_ stay empty and
    // later calls find null.
    if (bar == nullptr) return;
    bar->create(nullptr);
    // Equal maximum and minimum heights hold the bar at 35.
    bar->setMaxSize(-1, 35);
    bar->setMinSize(-1, 35);
    layout_.____attach(createComponent("kiv.gui.HLayout", nullptr));
    if (gui::ILayout* layout = layout_.get()) layout->setContentsMargins(9, 2, 9, 2);
    for (int i = 0; i < 5; ++i) {
        buttons_[i].____attach(createComponent("kiv.gui.Button", nullptr));
        gui::IButton* button = buttons_[i].get();
        if (button == nullptr) continue;
        button->create(widget_.component());
        // A button has no action until a list is bound, so it starts disabled. unbindList returns
        // it to this same state, icon and label.
        button->setEnabled(false);
        button->setIconId(kNavigatorButtons[i].icon);
        button->setLabel(tr(std::string("kiv.mvc.DBNavigator"), kNavigatorButtons[i].caption));
    }
    if (gui::ILayout* layout = layout_.get()) {
        // Goes through indices because the shown order differs from the creation order: the query
        // button is created last but added first. A button that could not be created is left out.
        for (int index : kNavigatorLayoutOrder) {
            if (IComponent* button = buttons_[index].component()) layout->addWidget(button);
        }
        // The stretch takes the spare width, so the buttons stay together instead of spreading
        // over the bar.
        layout->addStretch(0);
    }
    bar->setLayout(layout_.component());
}

// The bar hears its four removals in slot order before its runtime data goes.
DBNavigatorImpl::~DBNavigatorImpl() {
    // Removing the list runs unbindList, which uses buttons_, so this must happen before the
    // members are destroyed.
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* DBNavigatorImpl::getPlug(const std::string& name) {
    if (name == "widget") return widget();
    if (name == "designUiComponent") return designUiComponent();
    return nullptr;
}

// The plugged object must itself be of the slot's interface type.

// Without a slot name, every slot whose interface the component answers is emptied.

RESULT DBNavigatorImpl::setDataset(const std::string& name) {
    // Just stores the name. A list already bound stays, and the new name counts when a manager is
    // next plugged.
    dataset_ = name;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::getDataset(std::string& name) {
    name = dataset_;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::setQueryDialogModule(const std::wstring& id) {
    queryDialogModule_ = id;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::getQueryDialogModule(std::wstring& id) {
    id = queryDialogModule_;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::createWidget(IComponent* parent) {
    gui::IWidget* bar = widget_.get();
    // A missing parent or bar counts as success here, unlike in the geometry and enabling methods,
    // which answer RESULT_NONE without a bar.
    if (parent == nullptr || bar == nullptr) return RESULT_OK;
    return bar->createWidget(parent);
}

RESULT DBNavigatorImpl::setGeometry(int left, int top, int width, int height) {
    gui::IWidget* bar = widget_.get();
    return bar != nullptr ? bar->setGeometry(left, top, width, height) : RESULT_NONE;
}

RESULT DBNavigatorImpl::getGeometry(int& left, int& top, int& width, int& height) {
    gui::IWidget* bar = widget_.get();
    return bar != nullptr ? bar->geometry(left, top, width, height) : RESULT_NONE;
}

RESULT DBNavigatorImpl::setEnabled(bool enabled) {
    gui::IWidget* bar = widget_.get();
    return bar != nullptr ? bar->setEnabled(enabled) : RESULT_NONE;
}

RESULT DBNavigatorImpl::getEnabled(bool& enabled) {
    gui::IWidget* bar = widget_.get();
    return bar != nullptr ? bar->isEnabled(enabled) : RESULT_NONE;
}

RESULT DBNavigatorImpl::setShown(int index, bool visible) {
    // The index must be one of the button constants, 0 to 4, as it goes straight into the array.
    gui::IButton* button = buttons_[index].get();
    return button != nullptr ? button->setVisible(visible) : RESULT_NONE;
}

RESULT DBNavigatorImpl::shown(int index, bool& visible) {
    gui::IButton* button = buttons_[index].get();
    return button != nullptr ? button->isVisible(visible) : RESULT_NONE;
}

// The data-set manager hands out the list of the bar's data set; the list binds the buttons.

void DBNavigatorImpl::takeListOf(IComponent* plugged) {
    IBusinessObjectListManager* manager = IBusinessObjectListManager::cast(plugged);
    IComponent* found = nullptr;
    // If the manager has no such list, nothing is plugged and the list slot stays as it was.
    if (manager != nullptr && manager->findList(dataset_, found) == RESULT_OK && found != nullptr) {
        installBusinessObjectList(found);
    }
}

void DBNavigatorImpl::bindList(IComponent* plugged) {
    IBusinessObjectList* list = IBusinessObjectList::cast(plugged);
    if (list == nullptr) return;
    // Starts at 0, so a list that does not report its type is treated as a main list, with all
    // five actions.
    int type = 0;
    list->getListType(type);
    list->setQueryDialogModule(L"m:" + queryDialogModule_);
    // Other types offer just new and delete. The three buttons hidden here are also passed over in
    // the loop below and get no action.
    if (type != 0) {
        for (int index : {kNewButton, kDeleteButton}) setShown(index, true);
        for (int index : {kQueryButton, kSaveButton, kCancelButton}) setShown(index, false);
    }
    for (int index : {kQueryButton, kSaveButton, kCancelButton, kNewButton, kDeleteButton}) {
        const bool mainOnly =
            index == kQueryButton || index == kSaveButton || index == kCancelButton;
        if (mainOnly && type != 0) continue;
        if (Action* handle = actionOf(buttons_[index].component())) {
            // The button's own action is handed to the list under the name in the table;
            // unbindList later releases it with attach(nullptr).
            list->getAction(kNavigatorButtons[index].action, handle);
        }
    }
    for (const NavigatorSignal& signal : kNavigatorSignals) {
        connectSignal(plugged, EventId(signal.signal, signal.key), this, signal.slot, false);
    }
}

void DBNavigatorImpl::unbindList(IComponent* plugged) {
    for (int i = 0; i < 5; ++i) {
        gui::IButton* button = buttons_[i].get();
        Action* handle = actionOf(buttons_[i].component());
        // Passes over buttons without a valid action, such as the three that a list of another
        // type left unjoined.
        if (button == nullptr || handle == nullptr || handle->actionValid() == false) continue;
        handle->attach(nullptr);
        button->setEnabled(false);
        button->setIconId(kNavigatorButtons[i].icon);
        button->setLabel(tr(std::string("kiv.mvc.DBNavigator"), kNavigatorButtons[i].caption));
    }
    // The buttons are reset even without a list component; only the disconnecting needs one.
    if (plugged == nullptr) return;
    for (const NavigatorSignal& signal : kNavigatorSignals) {
        disconnectSignal(plugged, EventId(signal.signal, signal.key), this, signal.slot);
    }
}

bool DBNavigatorImpl::installBusinessObjectListManager(IComponent* manager) {
    // The slot's callback does the rest, so a list plugged directly is bound just like one that
    // came through the manager.
    return listManager_.plug(manager);
}

bool DBNavigatorImpl::installBusinessObjectList(IComponent* list) {
    return list_.plug(list);
}

bool DBNavigatorImpl::installMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool DBNavigatorImpl::installStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool DBNavigatorImpl::uninstallBusinessObjectListManager(IComponent*) {
    // The argument is ignored in these four methods: whatever the slot holds is removed.
    return listManager_.unplug();
}

bool DBNavigatorImpl::uninstallBusinessObjectList(IComponent*) {
    return list_.unplug();
}

bool DBNavigatorImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}

bool DBNavigatorImpl::uninstallStyleManager(IComponent*) {
    return styleManager_.unplug();
}

// The bar at that size in a new "kiv.gui.Image"; 0 and no image without a widget.
RESULT DBNavigatorImpl::renderImage(int width, int height, int, IComponent*& image) {
    image = nullptr;
    gui::IWidget* bar = widget_.get();
    if (bar == nullptr) return RESULT_NONE;
    // This resizes the bar itself, not a copy, so a visible bar changes size too.
    bar->resize(width, height);
    return bar->renderToImage(width, height, data::Record(), image);
}

RESULT DBNavigatorImpl::renderDevice(int width, int height, int, int, int, IComponent*& device,
                                     bool& flag) {
    // Both outputs are set before the check, so a failure leaves null and false. On success the
    // device is the bar's own widget component, resized, and no new one is made.
    device = nullptr;
    flag = false;
    gui::IWidget* bar = widget_.get();
    if (bar == nullptr) return RESULT_NONE;
    bar->resize(width, height);
    device = widget_.component();
    return RESULT_OK;
}

}  // namespace kiv::mvc
