/*
 * Builds a tool bar from a named define and takes it apart again. fillToolBar clears the bar,
 * fetches the ordered items, lets filterToolBarDefine drop what cannot be shown and hands the rest
 * to buildToolBarItems, which creates plain actions, widgets and menu buttons. Actions travel
 * through the filtered record as numeric handles and are looked up again when the buttons are
 * made. A menu button whose action has a widget agent outlives the build that made it: clearItems
 * gives it back, and the next build finds it through that action.
 */
#include "kiv.gui/menu/uitoolbar.h"

#include <QPointer>
#include <QWidgetAction>

#include "kiv.gui/menu/definekinds.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/iwidgetagent.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/componentinfo.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

using data::Record;

namespace {

// The chosen entry's bridge, else null.
UiAction* bridgeOf(QAction* action) {
    if (action == nullptr) return nullptr;
    // The bridge is expected as a direct child of the QAction. Entries that open a sub-menu or
    // separate others are built without one and give null.
    for (QObject* child : action->children()) {
        if (auto* bridge = qobject_cast<UiAction*>(child)) return bridge;
    }
    return nullptr;
}

QString widened(const QString& text) {
    return QStringLiteral(" ") + text + QStringLiteral(" ");
}

QWidget* widgetOf(IComponent* component) {
    // owner() holds the widget's address as a number, so 0 becomes a null pointer. The component
    // itself must not be null, and its owner must really be a QWidget, because the cast checks
    // nothing.
    return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner()));
}

// Shows a widget that outlives the tool bar's actions (the button a widget agent keeps): the
// tool bar borrows it, and releasing it hides and unparents it instead of deleting it.
class LentWidgetAction : public QWidgetAction {
public:
    LentWidgetAction(QWidget* widget, QObject* parent) : QWidgetAction(parent), lent_(widget) {}

protected:
    QWidget* createWidget(QWidget* parent) override {
        // The QPointer turns null once the button has been destroyed elsewhere, so a dead button
        // is not handed to the bar.
        if (lent_.isNull()) return nullptr;
        lent_->setParent(parent);
        return lent_;
    }
    void deleteWidget(QWidget* widget) override {
        widget->hide();
        widget->setParent(nullptr);
    }

private:
    QPointer<QWidget> lent_;
};

}  // namespace

// --- UiToolBar

UiToolBar::UiToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

UiToolBar::~UiToolBar() {
    // Runs while the bar is still whole: lent buttons must lose their parent before the QWidget
    // destructor deletes the bar's children.
    clearItems();
    resource_.____detach(false);
}

void UiToolBar::setResource(IComponent* resource) {
    resource_.____detach(false);
    if (resource != nullptr) resource_.____attach(resource);
}

void UiToolBar::clearItems() {
    std::vector<QAction*> lent;
    for (const auto& item : items_) {
        // Collected now because items_.clear() destroys the entries through which these actions
        // can be reached. QToolBar::clear() only takes actions off the bar and does not delete
        // them.
        if (dynamic_cast<LentWidgetAction*>(item->qaction.data()) != nullptr)
            lent.push_back(item->qaction);
        if (IComponent* shown = item->component.component()) {
            if (QWidget* widget = widgetOf(shown)) {
                widget->hide();
                widget->setParent(nullptr);
            }
            // Only action buttons have a bridge, so only their action's component is reset. Menu
            // button entries leave action null, which keeps the widget agent on its action for
            // agentButton to find at the next build.
            if (item->action != nullptr && item->action->component() != nullptr) {
                item->action->setComponentInfo(ComponentInfo::nil());
            }
        }
        // As in UiMenu::clearItems, the bridge has to drop its shell before items_.clear() frees
        // it.
        if (item->action != nullptr) item->action->forgetShell();
        item->component.____detach(false);
    }
    items_.clear();
    clear();
    for (QAction* action : lent) delete action;  // their widgets are back with their agents
}

// --- UiToolButton

UiToolButton::UiToolButton(QWidget* parent, const QString& text, UiMenu* menu,
                           QToolButton::ToolButtonPopupMode mode, kiv::Action* own)
    : QToolButton(parent) {
    if (own != nullptr) ownAction_.attach(own);
    setText(text);
    setMenu(menu);
    setPopupMode(mode);
    auto* bar = qobject_cast<QToolBar*>(parent);
    setToolButtonStyle(bar != nullptr ? bar->toolButtonStyle() : Qt::ToolButtonTextUnderIcon);
    // The menu must already be filled here, as the button starts out showing one of its entries:
    // the one whose id the own action's record holds under "currentAction", or the first when none
    // is recorded. If the recorded id is not in the menu, the button keeps the text it was given
    // and has no current action.
    if (menu != nullptr && !menu->actions().isEmpty()) {
        std::string chosen;
        if (ownAction_.actionValid())
            ownAction_.const_record().getValueByName("currentAction", chosen);
        if (chosen.empty()) {
            makeCurrent(menu->actions().first());
        } else {
            for (QAction* entry : menu->actions()) {
                UiAction* bridge = bridgeOf(entry);
                if (bridge != nullptr && bridge->id() == chosen) {
                    makeCurrent(entry);
                    break;
                }
            }
        }
    }
    // The signatures written as text pick the overload: clicked(bool) goes to onClicked(bool),
    // which forwards to the version without arguments.
    connect(this, SIGNAL(triggered(QAction*)), this, SLOT(onThisTriggered(QAction*)));
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onClicked(bool)));
}

void UiToolButton::makeCurrent(QAction* action) {
    setText(widened(action->text()));
    setIcon(action->icon());
    // Unlike onThisTriggered, this does not write to the own action's record, so merely building a
    // button never counts as a choice.
    if (UiAction* bridge = bridgeOf(action)) current_.attach(bridge);
}

void UiToolButton::onTriggered(QAction* action) {
    onThisTriggered(action);
}

void UiToolButton::onThisTriggered(QAction* action) {
    if (action == nullptr) return;
    setText(widened(action->text()));
    setIcon(action->icon());
    UiAction* bridge = bridgeOf(action);
    if (bridge == nullptr) return;
    current_.attach(bridge);
    // Keeps the choice beyond this button. After an entry with the id "open" is chosen, a new
    // button built for the same own action starts with "open" again.
    if (ownAction_.actionValid()) ownAction_.record().setValueByName("currentAction", bridge->id());
}

void UiToolButton::onClicked(bool) {
    onClicked();
}

void UiToolButton::onClicked() {
    TriggerGuard running(this);
    // Without a current action, for instance when the first entry opens a sub-menu, a click runs
    // nothing.
    if (current_.actionValid()) current_.runAction();
}

// --- building

bool filterToolBarDefine(IComponent* resource, const Record& ordered, const ActionMap& actions,
                         Record& out) {
    // A resource that is no IResource gives null here. Sub-menu items are then skipped, while
    // actions and separators are still kept.
    IResource* defines = IResource::cast(resource);
    EntryFilter filter(out);
    for (unsigned i = 0; i < ordered.count(); ++i) {
        const Record& item = ordered.const_at(i);
        int type = 0;
        if (!item.getValueByName("type", type)) continue;
        if (type == kActionEntry) {
            filter.keepAction(item, actions.find(item.keyword()), "action");
        } else if (type == kSubMenuEntry && defines != nullptr) {
            IComponent* found = nullptr;
            if (defines->menuDefine(item.keyword(), found) != RESULT_OK) continue;
            IMenuDefine* menu = IMenuDefine::cast(found);
            Record menuOrdered;
            if (menu == nullptr || menu->buildOrdered(menuOrdered) != RESULT_OK) continue;
            Record filtered;
            // A menu with no entry left to show gets no button at all.
            if (!filterMenuDefine(menuOrdered, actions, filtered)) continue;
            Record& copy = filter.keep(item, kSubMenuEntry);
            // The filtered menu is stored as a value named "menu", not as children of the item;
            // addMenuButton reads it back under that name.
            copy.setValueByName("menu", filtered);
            std::string own;
            Action* action = item.getValueByName("action", own) ? actions.find(own) : nullptr;
            // An own action that is missing or hidden costs the button only its "menuaction"
            // value. The button is still built, but without an action of its own.
            if (action != nullptr && action->visible()) {
                copy.setValueByName("menuaction",
                                    static_cast<unsigned long long>(action->handleId()));
            }
        } else if (type == kSeparatorEntry) {
            filter.keepSeparator(item);
        }
    }
    return filter.finish();
}

namespace {

// An action button: the action's own widget when its component is a widget, else a plain
// tool-bar action. False when nothing was added.
bool addActionButton(UiToolBar* toolBar, Action* action) {
    IComponent* component = action->component();
    // The component is read a second time after start(), since starting the action may be what
    // provides it.
    if (component == nullptr || component->owner() == 0) {
        action->start();
        component = action->component();
    }
    auto data = std::make_unique<UiToolBar::ActionData>();
    if (IWidget* widget = IWidget::cast(component)) {
        unsigned long long own = 0;
        Action* widgetAction = nullptr;
        if (widget->actionHandle(own) == RESULT_OK) widgetAction = findActionHandle(own);
        QWidget* qwidget = widgetOf(component);
        // Leaves before anything has been added to the bar, so a failure needs no undoing.
        if (widgetAction == nullptr || qwidget == nullptr) return false;
        // Ties the widget's own action to the one from the define, unless both are the same
        // already.
        if (!widgetAction->is(action)) widgetAction->attach(action);
        data->qaction = toolBar->addWidget(qwidget);
        qwidget->setVisible(true);
        // This reference lets clearItems find the widget later and take it off the bar.
        data->component.____attach(component);
    } else {
        data->qaction = toolBar->addAction(platform::fromWide(action->label()));
    }
    data->action = new UiAction(data->qaction, action, toolBar->resource(), data.get());
    toolBar->addItem(std::move(data));
    return true;
}

// The button of a menu button's own action, kept by a widget agent that the action owns, so that
// one button object (with its current item) serves every build: the button of an earlier build,
// back on the tool bar, or a new one handed to a new agent. Null when the action's component is
// something else; then the button gets no agent.
QToolButton* agentButton(UiToolBar* toolBar, const QString& text, UiMenu* menu, Action& own,
                         Component& agentRef) {
    IComponent* component = own.component();
    // On the first build the action has no component with an owner, so an agent and a button are
    // created below. On the next build the agent is found here and its button returned with a new
    // menu; the text passed in goes unused, so the button still shows the entry chosen last.
    if (component != nullptr && component->owner() != 0) {
        IWidgetAgent* agent = IWidgetAgent::cast(component);
        auto* earlier =
            agent != nullptr ? qobject_cast<QToolButton*>(widgetOf(component)) : nullptr;
        if (earlier == nullptr) return nullptr;
        earlier->setMenu(menu);
        agentRef.____attach(component);
        return earlier;
    }
    if (!own.setComponentInfo(ComponentInfo("kiv.gui.WidgetAgent"))) return nullptr;
    IWidgetAgent* agent = IWidgetAgent::cast(own.component());
    if (agent == nullptr) return nullptr;
    auto* button = new UiToolButton(toolBar, text, menu, QToolButton::MenuButtonPopup, &own);
    agent->setWidget(button);
    // A valid agentRef is also the sign by which addMenuButton knows that the button is only lent
    // to the bar.
    agentRef.____attach(own.component());
    return button;
}

bool addMenuButton(UiToolBar* toolBar, const Record& item) {
    std::wstring title;
    Record menuRecord;
    if (!item.getValueByName("title", title) || !item.getValueByName("menu", menuRecord)) {
        return false;
    }
    auto* menu = new UiMenu(toolBar, toolBar->resource());
    // Has to come before the button is made, because the UiToolButton constructor reads the menu's
    // entries to choose its current one.
    fillMenu(menu, menuRecord);
    QString text = platform::fromWide(kiv::tr(title, title));
    unsigned long long handle = 0;
    item.getValueByName("menuaction", handle);
    Action* own = handle != 0 ? findActionHandle(handle) : nullptr;
    auto data = std::make_unique<UiToolBar::ActionData>();
    QToolButton* button =
        own != nullptr ? agentButton(toolBar, text, menu, *own, data->component) : nullptr;
    if (button == nullptr) {
        // Reached without an own action, and also when that action's component is something other
        // than an agent. In the second case own is still passed on, so the choice is recorded all
        // the same.
        button = new UiToolButton(toolBar, text, menu, QToolButton::InstantPopup, own);
    }
    button->setMenu(menu);
    data->subMenu = menu;
    if (data->component.isValid()) {
        // addWidget() would make the bar's action the owner of the button and delete it with that
        // action. The lending action only hides and unparents it, which is also why the button
        // must be shown again below.
        data->qaction = new LentWidgetAction(button, toolBar);
        toolBar->addAction(data->qaction);
        button->setVisible(true);
    } else {
        data->qaction = toolBar->addWidget(button);
    }
    toolBar->addItem(std::move(data));
    return true;
}

}  // namespace

bool buildToolBarItems(UiToolBar* toolBar, const Record& filtered) {
    int added = 0;
    for (unsigned i = 0; i < filtered.count(); ++i) {
        const Record& item = filtered.const_at(i);
        int type = 0;
        if (!item.getValueByName("type", type)) continue;
        if (type == kSeparatorEntry) {
            auto data = std::make_unique<UiToolBar::ActionData>();
            data->qaction = toolBar->addSeparator();
            toolBar->addItem(std::move(data));
        } else if (type == kActionEntry) {
            unsigned long long handle = 0;
            Action* action =
                item.getValueByName("action", handle) ? findActionHandle(handle) : nullptr;
            if (action != nullptr && addActionButton(toolBar, action)) ++added;
        } else if (type == kSubMenuEntry) {
            if (addMenuButton(toolBar, item)) ++added;
        }
    }
    // Separators do not count. A record with one separator and one action whose handle is no
    // longer found gives false, although the separator is on the bar.
    return added > 0;
}

bool fillToolBar(UiToolBar* toolBar, const std::string& name, const ActionMap& actions) {
    IResource* resource = IResource::cast(toolBar->resource());
    if (resource == nullptr) return false;
    // Comes after the resource check but before the define is looked up: without a resource the
    // old items stay, while an unknown name leaves the bar empty.
    toolBar->clearItems();
    IComponent* found = nullptr;
    if (resource->toolBarDefine(name, found) != RESULT_OK) return false;
    IToolBarDefine* define = IToolBarDefine::cast(found);
    Record ordered;
    if (define == nullptr || define->orderedItems(ordered) != RESULT_OK) return false;
    Record filtered;
    // The result can be ignored, since an empty record makes buildToolBarItems return false. The
    // options below are applied even then.
    filterToolBarDefine(resource, ordered, actions, filtered);
    // The options are set on the first successful fill only, so later fills leave the bar's
    // settings alone. The starting values hold where the define does not change them; 15 is 1 + 2
    // + 4 + 8, all four sides in Qt::ToolBarAreas.
    if (!toolBar->optionsApplied()) {
        int areas = 15;
        bool floatable = false, moveable = true;
        define->allowedAreas(areas);
        define->floatable(floatable);
        define->moveable(moveable);
        toolBar->setAllowedAreas(Qt::ToolBarAreas(areas));
        toolBar->setFloatable(floatable);
        toolBar->setMovable(moveable);
        toolBar->setOptionsApplied();
    }
    return buildToolBarItems(toolBar, filtered);
}

}  // namespace kiv::gui
