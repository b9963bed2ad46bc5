#include "kiv.gui/widgetcore.h"

#include <QLayout>
#include <QRegion>
#include <QSizePolicy>
#include <algorithm>

#include "kiv.gui/binder.h"
#include "kiv.gui/conversions.h"
#include "kiv.gui/iwidget.h"
#include "kiv.gui/platform/text.h"
#include "kiv/component/action.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::gui {

namespace {

constexpr const char* kFontInterface = "kiv.gui.IFont";
constexpr const char* kLayoutInterface = "kiv.gui.ILayout";

// The native object of a component of the given interface, as T.
template <class T>
T* nativeObject(IComponent* component, const char* interfaceId) {
    if (component == nullptr || component->as(interfaceId) == nullptr) return nullptr;
    return reinterpret_cast<T*>(static_cast<uintptr_t>(component->owner()));
}

// The action a component with the action feature shares, when it names a live one.
Action* sharedAction(const Feature& feature) {
    Feature caller(feature);
    if (caller.component() == nullptr) return nullptr;
    Action* action = nullptr;
    void* args[] = {ProcArgs::countSlot(1), &action};
    if (caller.kpc("getActionHandle", args) != RESULT_OK || !Action::isLive(action)) {
        return nullptr;
    }
    return action;
}

}  // namespace

QWidget* nativeWidget(IComponent* component) {
    return nativeObject<QWidget>(IWidget::cast(component), IWidget::kInterfaceId);
}

QWidget* WidgetCore::widget() const {
    return binder_.widget();
}

RESULT WidgetCore::setId(const std::string& id) {
    binder_.setId(id);
    return RESULT_OK;
}

RESULT WidgetCore::id(std::string& out) const {
    out = binder_.id();
    return RESULT_OK;
}

RESULT WidgetCore::setLabel(const std::wstring& label) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setWindowTitle(platform::fromWide(label));
    binder_.setLabel(label);
    return RESULT_OK;
}

RESULT WidgetCore::label(std::wstring& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = platform::toWide(ui->windowTitle());
    return RESULT_OK;
}

RESULT WidgetCore::setIconId(const std::string& iconId) {
    binder_.setIconId(iconId);
    return RESULT_NONE;  // a plain widget shows no icon
}

RESULT WidgetCore::iconId(std::string& out) const {
    out = binder_.iconId();
    return RESULT_OK;
}

RESULT WidgetCore::setToolTip(const std::wstring& text) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setToolTip(toQString(text));
    binder_.setTooltip(text);
    return RESULT_OK;
}

RESULT WidgetCore::toolTip(std::wstring& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = platform::toWide(ui->toolTip());
    return RESULT_OK;
}

RESULT WidgetCore::setEnabled(bool enabled) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setEnabled(enabled);
    binder_.setEnabled(enabled);
    return RESULT_OK;
}

RESULT WidgetCore::isEnabled(bool& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->isEnabled();
    return RESULT_OK;
}

RESULT WidgetCore::setVisible(bool visible) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setVisible(visible);
    binder_.setVisible(visible);
    return RESULT_OK;
}

// Whether the widget is meant to be shown, also inside a window that is not shown yet.
RESULT WidgetCore::isVisible(bool& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = !ui->isHidden();
    return RESULT_OK;
}

RESULT WidgetCore::setRecord(const data::Record& record) {
    data::Record& kept = binder_.record();
    if (&kept != &record) kept.copyFrom(record, true);
    return RESULT_OK;
}

RESULT WidgetCore::record(data::Record& out) const {
    if (&out == &binder_.const_record()) return RESULT_OK;
    out.clear();
    out.copyFrom(binder_.const_record(), true);
    return RESULT_OK;
}

// Hands the action out as it is: reading it changes nothing.
RESULT WidgetCore::actionHandle(Action*& out) {
    out = &binder_;
    return RESULT_OK;
}

RESULT WidgetCore::setAcceptDrops(bool accept) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setAcceptDrops(accept);
    return RESULT_OK;
}

RESULT WidgetCore::acceptDrops(bool& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->acceptDrops();
    return RESULT_OK;
}

RESULT WidgetCore::hasFocus(bool& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->hasFocus();
    return RESULT_OK;
}

RESULT WidgetCore::frameSize(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    width = ui->frameSize().width();
    height = ui->frameSize().height();
    return RESULT_OK;
}

RESULT WidgetCore::size(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    width = ui->width();
    height = ui->height();
    return RESULT_OK;
}

RESULT WidgetCore::frameGeometry(int& left, int& top, int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    const QRect frame = ui->frameGeometry();
    left = frame.x();
    top = frame.y();
    width = frame.width();
    height = frame.height();
    return RESULT_OK;
}

RESULT WidgetCore::setGeometry(int left, int top, int width, int height) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setGeometry(left, top, width, height);
    return RESULT_OK;
}

RESULT WidgetCore::geometry(int& left, int& top, int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    const QRect area = ui->geometry();
    left = area.x();
    top = area.y();
    width = area.width();
    height = area.height();
    return RESULT_OK;
}

RESULT WidgetCore::setMinSize(int width, int height) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    if (width > 0) ui->setMinimumWidth(width);
    if (height > 0) ui->setMinimumHeight(height);
    return RESULT_OK;
}

RESULT WidgetCore::minSize(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    width = ui->minimumWidth();
    height = ui->minimumHeight();
    return RESULT_OK;
}

RESULT WidgetCore::setMaxSize(int width, int height) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    if (width > 0) ui->setMaximumWidth(width);
    if (height > 0) ui->setMaximumHeight(height);
    return RESULT_OK;
}

RESULT WidgetCore::maxSize(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    width = ui->maximumWidth();
    height = ui->maximumHeight();
    return RESULT_OK;
}

RESULT WidgetCore::isFullScreen(bool& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->isFullScreen();
    return RESULT_OK;
}

RESULT WidgetCore::width(int& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->width();
    return RESULT_OK;
}

RESULT WidgetCore::height(int& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->height();
    return RESULT_OK;
}

RESULT WidgetCore::sizeHint(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    const QSize hint = ui->sizeHint();
    width = hint.width();
    height = hint.height();
    return RESULT_OK;
}

RESULT WidgetCore::minimumSizeHint(int& width, int& height) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    const QSize hint = ui->minimumSizeHint();
    width = hint.width();
    height = hint.height();
    return RESULT_OK;
}

RESULT WidgetCore::setStyleSheet(const std::string& styleSheet) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setStyleSheet(platform::fromNarrow(styleSheet));
    return RESULT_OK;
}

RESULT WidgetCore::styleSheet(std::string& out) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    out = platform::toNarrow(ui->styleSheet());
    return RESULT_OK;
}

RESULT WidgetCore::setFont(IComponent* font) {
    QWidget* ui = widget();
    const QFont* native = nativeObject<QFont>(font, kFontInterface);
    if (ui == nullptr || native == nullptr) return RESULT_NONE;
    ui->setFont(*native);
    return RESULT_OK;
}

RESULT WidgetCore::setLayout(IComponent* layout) {
    QWidget* ui = widget();
    QLayout* native = nativeObject<QLayout>(layout, kLayoutInterface);
    if (ui == nullptr || native == nullptr) return RESULT_NONE;
    ui->setLayout(native);
    return ui->layout() != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT WidgetCore::setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                                 unsigned int verticalStretch) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    QSizePolicy policy(static_cast<QSizePolicy::Policy>(horizontal),
                       static_cast<QSizePolicy::Policy>(vertical), QSizePolicy::DefaultType);
    policy.setHorizontalStretch(static_cast<int>(std::min(horizontalStretch, 255u)));
    policy.setVerticalStretch(static_cast<int>(std::min(verticalStretch, 255u)));
    ui->setSizePolicy(policy);
    return RESULT_OK;
}

RESULT WidgetCore::sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                              unsigned int& verticalStretch) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    const QSizePolicy policy = ui->sizePolicy();
    horizontal = policy.horizontalPolicy();
    vertical = policy.verticalPolicy();
    horizontalStretch = static_cast<unsigned int>(policy.horizontalStretch());
    verticalStretch = static_cast<unsigned int>(policy.verticalStretch());
    return RESULT_OK;
}

RESULT WidgetCore::ownsAction(const Feature& action) const {
    const Action* shared = sharedAction(action);
    return shared != nullptr && binder_.is(shared) ? RESULT_OK : RESULT_NONE;
}

RESULT WidgetCore::setActionFeature(const Feature& action) {
    binder_.actionFeature().shareFrom(action);
    if (const Action* shared = sharedAction(binder_.actionFeature())) binder_.attach(shared);
    return RESULT_OK;
}

RESULT WidgetCore::addChild(const Feature& child, bool intoLayout) {
    QWidget* ui = widget();
    QWidget* childWidget = nativeWidget(child.component());
    if (ui == nullptr || childWidget == nullptr || childWidget == ui) return RESULT_NONE;
    childWidget->setParent(ui);
    if (intoLayout && ui->layout() != nullptr) ui->layout()->addWidget(childWidget);
    return RESULT_OK;
}

RESULT WidgetCore::startTimer(int interval, int& timerId) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    timerId = ui->startTimer(interval, Qt::CoarseTimer);
    return RESULT_OK;
}

RESULT WidgetCore::killTimer(int timerId) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->killTimer(timerId);
    return RESULT_OK;
}

RESULT WidgetCore::move(int x, int y) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->move(x, y);
    return RESULT_OK;
}

RESULT WidgetCore::update() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->update();
    return RESULT_OK;
}

RESULT WidgetCore::updateGeometry() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->updateGeometry();
    return RESULT_OK;
}

RESULT WidgetCore::resize(int width, int height) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->resize(width, height);
    return RESULT_OK;
}

RESULT WidgetCore::setFocus() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setFocus(Qt::OtherFocusReason);
    return RESULT_OK;
}

RESULT WidgetCore::show() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->show();
    return RESULT_OK;
}

RESULT WidgetCore::showFullScreen() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->showFullScreen();
    return RESULT_OK;
}

RESULT WidgetCore::showMaximized() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->showMaximized();
    return RESULT_OK;
}

RESULT WidgetCore::showMinimized() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->showMinimized();
    return RESULT_OK;
}

RESULT WidgetCore::showNormal() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->showNormal();
    return RESULT_OK;
}

RESULT WidgetCore::hide() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->hide();
    return RESULT_OK;
}

RESULT WidgetCore::stackUnder(IComponent* other) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    if (other == nullptr) {
        ui->lower();
        return RESULT_OK;
    }
    QWidget* below = nativeWidget(other);
    if (below == nullptr) return RESULT_NONE;
    ui->stackUnder(below);
    return RESULT_OK;
}

RESULT WidgetCore::setMask(int left, int top, int right, int bottom) {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setMask(QRegion(QRect(left, top, right - left + 1, bottom - top + 1)));
    return RESULT_OK;
}

RESULT WidgetCore::clearMask() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->clearMask();
    return RESULT_OK;
}

RESULT WidgetCore::setMouseFocus() {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    ui->setFocus(Qt::MouseFocusReason);
    return RESULT_OK;
}

RESULT WidgetCore::grabInto(IComponent* image) {
    if (image == nullptr || widget() == nullptr) return RESULT_NONE;
    IComponent* self = &self_;
    void* args[] = {ProcArgs::countSlot(1), &self};
    return image->kpc("grabWidget", args);
}

QWidget* WidgetCore::parentWidgetFor(IComponent* parent) const {
    if (parent != nullptr) return nativeWidget(parent);
    for (IComponent* ancestor = self_.parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        if (ancestor->as(IWidget::kInterfaceId) != nullptr) return nativeWidget(ancestor);
    }
    return nullptr;
}

}  // namespace kiv::gui
