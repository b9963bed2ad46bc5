/*
 * Creates the framed components and maps their properties to Qt. Each constructor sets up the
 * runtime data and then makes the Qt widget without a parent; later calls reach that widget
 * through the binder. FrameImpl needs nothing more, as its operations come from FrameGroup. The
 * scroll area differs from the others in having two widgets: layout and added children go to its
 * content widget, while frame, direction and scroll bar settings apply to the area itself.
 */
#include "kiv.gui/container/frameimpls.h"

#include "kiv.gui/platform/text.h"

namespace kiv::gui {

FrameImpl::FrameImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

GroupBoxImpl::GroupBoxImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT GroupBoxImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiGroupBox& box) {
        box.setTitle(platform::fromWide(label));
        // The binder gets the text as well as Qt. label() reads the Qt title, so a text given
        // through setTitle is also returned as the label.
        binder().setLabel(label);
    });
}

RESULT GroupBoxImpl::label(std::wstring& out) {
    return title(out);
}

RESULT GroupBoxImpl::setAlignment(int alignment) {
    return withUi([&](UiGroupBox& box) { box.setAlignment(alignment); });
}

RESULT GroupBoxImpl::alignment(int& out) {
    return withUi([&](UiGroupBox& box) { out = static_cast<int>(box.alignment()); });
}

RESULT GroupBoxImpl::setCheckable(bool checkable) {
    // Qt checks a box when it becomes checkable, so setCheckable(true) followed by
    // setChecked(false) gives an unchecked box; the reverse order does not.
    return withUi([&](UiGroupBox& box) { box.setCheckable(checkable); });
}

RESULT GroupBoxImpl::isCheckable(bool& out) {
    return withUi([&](UiGroupBox& box) { out = box.isCheckable(); });
}

RESULT GroupBoxImpl::setChecked(bool checked) {
    // Qt ignores this while the box is not checkable, and the call reports no difference.
    return withUi([&](UiGroupBox& box) { box.setChecked(checked); });
}

RESULT GroupBoxImpl::isChecked(bool& out) {
    return withUi([&](UiGroupBox& box) { out = box.isChecked(); });
}

RESULT GroupBoxImpl::setFlat(bool flat) {
    return withUi([&](UiGroupBox& box) { box.setFlat(flat); });
}

RESULT GroupBoxImpl::isFlat(bool& out) {
    return withUi([&](UiGroupBox& box) { out = box.isFlat(); });
}

RESULT GroupBoxImpl::setTitle(const std::wstring& title) {
    return withUi([&](UiGroupBox& box) { box.setTitle(platform::fromWide(title)); });
}

RESULT GroupBoxImpl::title(std::wstring& out) {
    return withUi([&](UiGroupBox& box) { out = platform::toWide(box.title()); });
}

FrameContainerImpl::FrameContainerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT FrameContainerImpl::setLayoutDirection(int direction) {
    return containerlayout::setLayoutDirection(binder().widget(), direction);
}

RESULT FrameContainerImpl::layoutDirection(int& out) {
    return containerlayout::layoutDirection(binder().widget(), out);
}

ScrollAreaImpl::ScrollAreaImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// Null until the Qt widget exists; addChild relies on this to refuse early.
QWidget* ScrollAreaImpl::layoutHost() {
    UiScrollArea* area = binder().ui();
    return area != nullptr ? area->content() : nullptr;
}

std::vector<QWidget*> ScrollAreaImpl::childrenToArrange() {
    // The area's own children come first, then the content's. The flag differs because the area
    // also holds Qt's own helper widgets, such as the viewport and scroll bars, which must not be
    // arranged.
    std::vector<QWidget*> children = containerlayout::childWidgets(binder().widget(), true);
    for (QWidget* child : containerlayout::childWidgets(layoutHost(), false)) {
        children.push_back(child);
    }
    return children;
}

RESULT ScrollAreaImpl::addChild(const Feature& child) {
    QWidget* host = layoutHost();
    QWidget* childWidget = nativeWidget(child.component());
    // The area itself is refused, since placing it inside its own content would make a cycle of
    // parents.
    if (host == nullptr || childWidget == nullptr || childWidget == binder().widget()) {
        return RESULT_NONE;
    }
    // The host becomes the child's Qt owner. Qt hides a widget as its parent changes, so a child
    // that was visible needs showing again.
    childWidget->setParent(host);
    return RESULT_OK;
}

RESULT ScrollAreaImpl::setLayoutDirection(int direction) {
    return containerlayout::setLayoutDirection(binder().widget(), direction);
}

RESULT ScrollAreaImpl::layoutDirection(int& out) {
    return containerlayout::layoutDirection(binder().widget(), out);
}

RESULT ScrollAreaImpl::setAlignment(int alignment) {
    // The number is a combination of Qt alignment flags, so several can be set at once. It shows
    // when the content is smaller than the viewport.
    return withUi(
        [&](UiScrollArea& area) { area.setAlignment(static_cast<Qt::Alignment>(alignment)); });
}

RESULT ScrollAreaImpl::alignment(int& out) {
    return withUi([&](UiScrollArea& area) { out = static_cast<int>(area.alignment()); });
}

RESULT ScrollAreaImpl::setWidgetResizable(bool resizable) {
    // When true, Qt resizes the content with the viewport; when false, the content keeps its own
    // size and is scrolled.
    return withUi([&](UiScrollArea& area) { area.setWidgetResizable(resizable); });
}

RESULT ScrollAreaImpl::isWidgetResizable(bool& out) {
    return withUi([&](UiScrollArea& area) { out = area.widgetResizable(); });
}

RESULT ScrollAreaImpl::setHorizontalScrollBarPolicy(int policy) {
    return withUi([&](UiScrollArea& area) {
        // Qt's numbers apply: 0 shows the bar as needed, 1 never, 2 always. Other values are not
        // filtered out here.
        area.setHorizontalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(policy));
    });
}

RESULT ScrollAreaImpl::horizontalScrollBarPolicy(int& out) {
    return withUi(
        [&](UiScrollArea& area) { out = static_cast<int>(area.horizontalScrollBarPolicy()); });
}

RESULT ScrollAreaImpl::setVerticalScrollBarPolicy(int policy) {
    return withUi([&](UiScrollArea& area) {
        // Set apart from the horizontal policy, so 1 there and 0 here gives an area that scrolls
        // by bar only up and down.
        area.setVerticalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(policy));
    });
}

RESULT ScrollAreaImpl::verticalScrollBarPolicy(int& out) {
    return withUi(
        [&](UiScrollArea& area) { out = static_cast<int>(area.verticalScrollBarPolicy()); });
}

}  // namespace kiv::gui
