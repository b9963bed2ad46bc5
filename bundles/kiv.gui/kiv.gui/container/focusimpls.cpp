/*
 * Moves the focus by consent. FocusGroupImpl::focus asks each unit whose widget is registered and
 * enabled, the unit asks its members except the one gaining focus, and the first refusal stops the
 * move. If all agree, the group signals the unit that contains the widget. Plugging a unit into
 * the group registers its widget and hands the group to the unit, which passes it on to its
 * members; unplugging reverses this. The container takes part as a member and forwards the notices
 * to the widget it shows.
 */
#include "kiv.gui/container/focusimpls.h"

#include <QHBoxLayout>
#include <QLayout>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

FocusGroupImpl::FocusGroupImpl(MetaObject* meta, IComponent* parent) {
    // The slot's callbacks keep registered_ in step with the plugged units, so addUnit and
    // removeUnit only have to change the slot.
    plugs_.multiSlot(
        units_, IFocusUnit::kInterfaceId, [this](IComponent* unit) { registerUnit(unit); },
        [this](IComponent* unit) { unregisterUnit(unit); });
    runtimeData().create(meta, this, parent, true);
}

FocusGroupImpl::~FocusGroupImpl() {
    units_.clear();
    runtimeData().release();
}

// The result points into registered_ and is valid only until an entry is added or erased. The null
// check matters because an entry whose handle is empty would otherwise match a null widget.
FocusGroupImpl::Registered* FocusGroupImpl::registered(const IComponent* widget) {
    if (widget == nullptr) return nullptr;
    for (Registered& entry : registered_) {
        if (entry.widget.get() == widget) return &entry;
    }
    return nullptr;
}

void FocusGroupImpl::registerUnit(IComponent* plug) {
    IFocusUnit* unit = IFocusUnit::cast(plug);
    // The unit's widget is read here, and setWidget does not register it later, so a unit needs
    // its widget before it is plugged. A widget has one registration: a second unit for the same
    // widget adds no entry and is not given the group.
    if (unit == nullptr || registered(unit->widget()) != nullptr) return;
    registered_.emplace_back();
    registered_.back().widget.assign(unit->widget());
    unit->setGroup(this);
}

void FocusGroupImpl::unregisterUnit(IComponent* plug) {
    IFocusUnit* unit = IFocusUnit::cast(plug);
    Registered* entry = unit != nullptr ? registered(unit->widget()) : nullptr;
    if (entry == nullptr) return;
    // The pointer difference is the entry's index: for the third entry it is 2. The erase makes
    // `entry` stale, so it is not used afterwards.
    registered_.erase(registered_.begin() + (entry - registered_.data()));
    unit->setGroup(nullptr);
}

bool FocusGroupImpl::addUnit(IComponent* unit) {
    return units_.add(unit);
}

bool FocusGroupImpl::removeUnit(IComponent* unit) {
    return units_.remove(unit);
}

RESULT FocusGroupImpl::focus(IComponent* focusWidget, bool alternative) {
    IFocusUnit* holder = nullptr;
    for (int i = 0; i < units_.count(); ++i) {
        IFocusUnit* unit = units_.at(i);
        // Looked up before the enabled check, so a disabled unit can still be the holder. With A
        // enabled and B disabled but containing the widget, only A's members are asked, yet the
        // signal announces B.
        if (holder == nullptr && unit->contains(focusWidget) == RESULT_OK) holder = unit;
        const Registered* entry = registered(unit->widget());
        if (entry == nullptr || !entry->enabled) continue;
        const RESULT agreed =
            alternative ? unit->notifyOthersAlt(focusWidget) : unit->notifyOthers(focusWidget);
        // Units asked before the refusal have already had their notice and get no second one to
        // take it back.
        if (agreed != RESULT_OK) return RESULT_NONE;
    }
    // A widget that no unit contains still gets RESULT_OK if all agree, but no signal is sent.
    if (holder != nullptr) {
        IComponent* sender = this;
        IComponent* announced = holder;
        sendSignal(sender, kFocusSignal, announced);
    }
    return RESULT_OK;
}

RESULT FocusGroupImpl::enableWidget(IComponent* widget) {
    // A widget without a registration is ignored and the answer is still RESULT_OK; hasWidget
    // tells the two cases apart.
    if (Registered* entry = registered(widget)) entry->enabled = true;
    return RESULT_OK;
}

RESULT FocusGroupImpl::disableWidget(IComponent* widget) {
    if (Registered* entry = registered(widget)) entry->enabled = false;
    return RESULT_OK;
}

RESULT FocusGroupImpl::hasWidget(IComponent* widget) {
    return registered(widget) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT FocusGroupImpl::hasUnit(IComponent* unit) {
    std::vector<IComponent*> plugged;
    units_.components(plugged);
    for (IComponent* held : plugged) {
        if (unit != nullptr && held == unit) return RESULT_OK;
    }
    return RESULT_NONE;
}

FocusUnitImpl::FocusUnitImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

FocusUnitImpl::~FocusUnitImpl() {
    group_.reset();
    runtimeData().release();
}

IComponent* FocusUnitImpl::getPlug(const std::string& name) {
    return name == "widget" ? widget() : nullptr;
}

RESULT FocusUnitImpl::setProperty(const std::string& name, const data::Record& values,
                                  const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

RESULT FocusUnitImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

RESULT FocusUnitImpl::setEventHandler(unsigned long long handler) {
    eventHandler_ = handler;
    return RESULT_OK;
}

RESULT FocusUnitImpl::eventHandler(unsigned long long& out) {
    out = eventHandler_;
    return RESULT_OK;
}

RESULT FocusUnitImpl::setWidget(IComponent* widget) {
    widget_.assign(widget);
    return RESULT_OK;
}

RESULT FocusUnitImpl::setGroup(IComponent* group) {
    // Anything that is not a focus group is stored as null, so passing null or another component
    // takes the group away from all members.
    group_.assign(IFocusGroup::cast(group));
    std::vector<IComponent*> members;
    // The members are copied to a vector first, so the calls below do not run while the set itself
    // is being walked.
    members_.components(members);
    for (IComponent* member : members) {
        IFocusWidget* focusWidget = IFocusWidget::cast(member);
        if (focusWidget == nullptr) continue;
        if (group_.get() != nullptr) {
            focusWidget->setFocusGroup(group_.get());
        } else {
            focusWidget->clearFocusGroup();
        }
    }
    return RESULT_OK;
}

RESULT FocusUnitImpl::addWidget(IComponent* focusWidget) {
    IFocusWidget* member = IFocusWidget::cast(focusWidget);
    if (member == nullptr || !members_.add(focusWidget)) return RESULT_NONE;
    // setGroup reaches the members present at that moment; this line covers those added later, so
    // units can be filled before or after they are plugged.
    if (group_.get() != nullptr) member->setFocusGroup(group_.get());
    return RESULT_OK;
}

RESULT FocusUnitImpl::askOthers(IComponent* except, bool alternative) {
    std::vector<IComponent*> members;
    members_.components(members);
    for (IComponent* member : members) {
        IFocusWidget* focusWidget = IFocusWidget::cast(member);
        // The widget about to gain focus is not asked about its own move. With a null `except`
        // each focus widget is asked, and a unit with no other members agrees.
        if (member == except || focusWidget == nullptr) continue;
        const RESULT agreed =
            alternative ? focusWidget->focusNotifyAlt() : focusWidget->focusNotify();
        if (agreed != RESULT_OK) return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT FocusUnitImpl::notifyOthers(IComponent* focusWidget) {
    return askOthers(focusWidget, false);
}

RESULT FocusUnitImpl::notifyOthersAlt(IComponent* focusWidget) {
    return askOthers(focusWidget, true);
}

RESULT FocusUnitImpl::contains(IComponent* focusWidget) {
    return members_.has(focusWidget) ? RESULT_OK : RESULT_NONE;
}

FocusWidgetContainerImpl::FocusWidgetContainerImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup_, IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

FocusWidgetContainerImpl::~FocusWidgetContainerImpl() {
    binder().releaseWidget();
    focusGroup_.unplug();
}

IComponent* FocusWidgetContainerImpl::getPlug(const std::string& name) {
    if (name == "widget") return focusWidget();
    return WidgetComponent::getPlug(name);
}

bool FocusWidgetContainerImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool FocusWidgetContainerImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void FocusWidgetContainerImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

RESULT FocusWidgetContainerImpl::createWidget(IComponent* parent) {
    // Taken before the base call, because afterwards a new widget and an existing one look alike.
    // A repeated call must not build a second box: a Qt widget has one layout.
    const bool isNew = binder().widget() == nullptr;
    const RESULT made = WidgetComponent::createWidget(parent);
    if (isNew && binder().widget() != nullptr) {
        // Passing the widget installs the layout on it and makes it the owner, so the box is not
        // deleted here. setFocusWidget refuses to work without this layout.
        auto* box = new QHBoxLayout(binder().widget());
        box->setContentsMargins(0, 0, 0, 0);
    }
    return made;
}

RESULT FocusWidgetContainerImpl::setLayout(IComponent* layout) {
    if (binder().widget() == nullptr) return RESULT_NONE;
    if (layout != nullptr) core().setLayout(layout);
    return RESULT_OK;
}

RESULT FocusWidgetContainerImpl::focusNotify() {
    IFocusWidget* shown = IFocusWidget::cast(shown_.get());
    // An empty container agrees, as does one showing a component that is not a focus widget, so
    // neither can block a move.
    return shown != nullptr ? shown->focusNotify() : RESULT_OK;
}

RESULT FocusWidgetContainerImpl::focusNotifyAlt() {
    IFocusWidget* shown = IFocusWidget::cast(shown_.get());
    return shown != nullptr ? shown->focusNotifyAlt() : RESULT_OK;
}

IComponent* FocusWidgetContainerImpl::focusWidget() {
    return IFocusWidget::cast(shown_.get());
}

// The new widget is checked before the one shown so far is released.
RESULT FocusWidgetContainerImpl::setFocusWidget(IComponent* widget) {
    QWidget* ui = binder().widget();
    QWidget* shownWidget = nativeWidget(widget);
    IComponent* shown = shown_.get();
    // The same widget is refused because the code below would release it and then go on using it.
    if (ui == nullptr || ui->layout() == nullptr || shownWidget == nullptr || shown == widget) {
        return RESULT_NONE;
    }
    // The old widget is released before the new one enters the box, so the two are not laid out
    // side by side.
    if (shown != nullptr) shown->release();
    shown_.assign(widget);
    ui->layout()->addWidget(shownWidget);
    // Qt can hide a widget when its parent changes, so it is shown explicitly.
    shownWidget->setVisible(true);
    return RESULT_OK;
}

}  // namespace kiv::gui
