/*
 * Lays out the menu row and keeps one perspective button checked at a time. The menu bar and the
 * extra layout are made on first demand and placed before the perspective bar. Menus are held by
 * QPointer, so one deleted elsewhere reads as null and is skipped or dropped. Perspectives live in
 * a map by id whose actions belong to the perspective bar; a user's click on a new one signals the
 * owner, while a change made through setCurrentPerspective does not.
 */
#include "kiv.gui/window/uimenuwidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolBar>
#include <QVBoxLayout>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uimenubar.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

namespace {

// The cast is unchecked, so T must be the type whose pointer the component stores as its owner; a
// null component gives null.
template <class T>
T* ownerOf(IComponent* component) {
    return component != nullptr ? reinterpret_cast<T*>(static_cast<uintptr_t>(component->owner()))
                                : nullptr;
}

}  // namespace

UiMenuWidget::UiMenuWidget(QWidget* parent, IComponent* resource) : QWidget(parent) {
    if (resource != nullptr) resource_.____attach(resource);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    column->addLayout(row_);
    perspectiveBar_ = new QToolBar(this);
    perspectiveBar_->setIconSize(QSize(16, 16));
    perspectiveBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    perspectiveBar_->hide();
    row_->addWidget(perspectiveBar_);
    connect(perspectiveBar_, &QToolBar::actionTriggered, this, &UiMenuWidget::onActionTriggered);
}

UiMenuWidget::~UiMenuWidget() {
    clearMenus();
    resource_.____detach(false);
}

// The content menu handler is handed over here, once, so it must be set before the first call; the
// setter alone does not reach an existing bar. Inserting at 0 and 1 gives the order menu bar,
// extra layout, perspective bar.
UiMenuBar* UiMenuWidget::ensureMenuBar() {
    if (menuBar_ != nullptr) return menuBar_;
    menuBar_ = new UiMenuBar(this);
    menuBar_->setNativeMenuBar(true);
    menuBar_->setContentMenuExtend(contentMenu_);
    row_->insertWidget(0, menuBar_);
    rowLayout_.____attach(createComponent(std::string("kiv.gui.HLayout"), nullptr));
    if (ILayout* layout = ILayout::cast(rowLayout_.component())) {
        layout->setContentsMargins(0, 0, 0, 0);
        auto* object = ownerOf<QObject>(rowLayout_.component());
        if (auto* box = qobject_cast<QLayout*>(object)) row_->insertLayout(1, box);
    }
    return menuBar_;
}

void UiMenuWidget::clearMenus() {
    for (const QPointer<UiMenu>& menu : menus_) {
        retireLater(menu);
    }
    menus_.clear();
    if (menuBar_ != nullptr) menuBar_->clear();
}

void UiMenuWidget::addMenu(UiMenu* menu) {
    menus_.emplace_back(menu);
}

// `prune` returns true for an empty menu. Its action is taken off the bar before the entry is
// erased, and the menu object itself is not deleted here; a menu already gone loses just its
// entry.
void UiMenuWidget::pruneMenus(bool (*prune)(UiMenu&)) {
    for (auto it = menus_.begin(); it != menus_.end();) {
        UiMenu* menu = *it;
        if (menu != nullptr && !prune(*menu)) {
            ++it;
            continue;
        }
        if (menu != nullptr && menuBar_ != nullptr) menuBar_->removeAction(menu->menuAction());
        it = menus_.erase(it);
    }
}

void UiMenuWidget::applyIcon(QAction* action, const std::string& iconId) {
    IResource* resource = IResource::cast(resource_.component());
    IComponent* icon = nullptr;
    if (resource != nullptr && !iconId.empty() && resource->icon(iconId, icon) == RESULT_OK) {
        if (const auto* shown = ownerOf<QIcon>(icon)) {
            action->setIcon(*shown);
            return;
        }
    }
    // An empty id, no resource or a failed lookup clears the icon, so a button does not keep that
    // of its former id.
    action->setIcon(QIcon());
}

void UiMenuWidget::showBarWhenChoosing() {
    perspectiveBar_->setVisible(perspectives_.size() > 1);
}

void UiMenuWidget::addPerspective(const std::string& id, const std::wstring& label,
                                  const std::string& iconId) {
    // A known id is updated in place, so its button keeps its position and checked state, and the
    // icon is looked up again only when its id changed.
    auto found = perspectives_.find(id);
    if (found == perspectives_.end()) {
        Perspective entry{label, iconId, perspectiveBar_->addAction(platform::fromWide(label))};
        entry.action->setCheckable(true);
        applyIcon(entry.action, iconId);
        perspectives_.emplace(id, entry);
    } else {
        Perspective& entry = found->second;
        entry.label = label;
        entry.action->setText(platform::fromWide(label));
        if (entry.iconId != iconId) {
            entry.iconId = iconId;
            applyIcon(entry.action, iconId);
        }
    }
    showBarWhenChoosing();
}

void UiMenuWidget::removePerspective(const std::string& id) {
    auto found = perspectives_.find(id);
    if (found == perspectives_.end()) return;
    perspectiveBar_->removeAction(found->second.action);
    // removeAction only takes the action off the bar, so it is deleted separately, and later, in
    // case it is still in use by a running click. Removing the checked perspective checks no
    // other, and currentPerspective() then returns false.
    found->second.action->deleteLater();
    perspectives_.erase(found);
    showBarWhenChoosing();
}

void UiMenuWidget::uncheckOthers(const QAction* kept) {
    for (auto& [id, entry] : perspectives_) {
        if (entry.action != kept && entry.action->isChecked()) entry.action->setChecked(false);
    }
}

void UiMenuWidget::setCurrentPerspective(const std::string& id) {
    auto found = perspectives_.find(id);
    if (found == perspectives_.end() || found->second.action->isChecked()) return;
    // setChecked does not emit the bar's actionTriggered, so this path sends no perspective
    // signal.
    found->second.action->setChecked(true);
    uncheckOthers(found->second.action);
}

bool UiMenuWidget::currentPerspective(std::string& out) const {
    for (const auto& [id, entry] : perspectives_) {
        if (entry.action->isChecked()) {
            out = id;
            return true;
        }
    }
    return false;
}

void UiMenuWidget::clearPerspectives() {
    for (auto& [id, entry] : perspectives_) {
        perspectiveBar_->removeAction(entry.action);
        entry.action->deleteLater();
    }
    perspectives_.clear();
    perspectiveBar_->hide();
}

// A click that unchecked the current perspective checks it again and says nothing.
void UiMenuWidget::onActionTriggered(QAction* action) {
    const std::string* clicked = nullptr;
    for (const auto& [id, entry] : perspectives_) {
        if (entry.action == action) clicked = &id;
    }
    if (clicked == nullptr) return;
    // Qt has flipped the check mark before this slot runs. With A current, a click on B arrives
    // with B checked: A is unchecked and B signalled. A second click on B arrives unchecked and
    // falls through to the lines that check it again.
    if (action->isChecked()) {
        // The id is copied because `clicked` points at a map key, which a receiver of the signal
        // could destroy by removing the perspective.
        std::string id = *clicked;
        uncheckOthers(action);
        sendSignal(owner_, kPerspectiveChangedSignal, id);
        return;
    }
    action->setChecked(true);
    uncheckOthers(action);
}

}  // namespace kiv::gui
