#include "kiv.gui/container/tabimpl.h"

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/platform/text.h"

namespace kiv::gui {

namespace {

constexpr int kSides = 4;
constexpr int kShapes = 8;

}  // namespace

TabImpl::TabImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT TabImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiTab&) { binder().setLabel(label); });
}

RESULT TabImpl::label(std::wstring& out) {
    return withUi([&](UiTab&) { out = binder().label(); });
}

RESULT TabImpl::count(int& out) {
    return withUi([&](UiTab& bar) { out = bar.count(); });
}

RESULT TabImpl::setCurrentIndex(int index) {
    return withUi([&](UiTab& bar) { bar.setCurrentIndex(index); });
}

RESULT TabImpl::currentIndex(int& out) {
    return withUi([&](UiTab& bar) { out = bar.currentIndex(); });
}

RESULT TabImpl::setMoveable(bool movable) {
    return withUi([&](UiTab& bar) { bar.setMovable(movable); });
}

RESULT TabImpl::isMoveable(bool& out) {
    return withUi([&](UiTab& bar) { out = bar.isMovable(); });
}

RESULT TabImpl::setExpanding(bool expanding) {
    return withUi([&](UiTab& bar) { bar.setExpanding(expanding); });
}

RESULT TabImpl::isExpanding(bool& out) {
    return withUi([&](UiTab& bar) { out = bar.expanding(); });
}

RESULT TabImpl::setIconSize(int width, int height) {
    return withUi([&](UiTab& bar) { bar.setIconSize(QSize(width, height)); });
}

RESULT TabImpl::iconSize(int& width, int& height) {
    return withUi([&](UiTab& bar) {
        width = bar.iconSize().width();
        height = bar.iconSize().height();
    });
}

// Another side, the same family (rounded 0-3, triangular 4-7).
RESULT TabImpl::setTabPosition(int position) {
    return withUi([&](UiTab& bar) {
        const int shape = static_cast<int>(bar.shape());
        if (position < 0 || position >= kSides || shape >= kShapes) return;
        bar.setShape(static_cast<QTabBar::Shape>(shape < kSides ? position : position + kSides));
    });
}

RESULT TabImpl::tabPosition(int& out) {
    return withUi([&](UiTab& bar) { out = static_cast<int>(bar.shape()) % kSides; });
}

// The same side, the other family.
RESULT TabImpl::setShape(int shape) {
    return withUi([&](UiTab& bar) {
        const int current = static_cast<int>(bar.shape());
        if (current >= kShapes) return;
        const int side = current % kSides;
        bar.setShape(static_cast<QTabBar::Shape>(shape == 1 ? side + kSides : side));
    });
}

RESULT TabImpl::shape(int& out) {
    return withUi([&](UiTab& bar) { out = static_cast<int>(bar.shape()) >= kSides ? 1 : 0; });
}

RESULT TabImpl::addTab(const std::wstring& text, IComponent* icon) {
    return withUi([&](UiTab& bar) { bar.addTab(iconOf(icon), platform::fromWide(text)); });
}

}  // namespace kiv::gui
