#include "kiv.gui/widget/widgetcore.h"

#include <QLayout>
#include <QRegion>
#include <QSizePolicy>
#include <algorithm>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/action.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::gui {

namespace {

constexpr const char* kFontInterface = "kiv.gui.IFont";
constexpr const char* kWidgetLayoutInterface = "kiv.gui.ILayout";

// The action a component with the action feature shares, when it has one.
const Action* sharedAction(const Feature& feature) {
    const Action* action = actionOfFeature(feature);
    return action != nullptr && action->actionValid() ? action : nullptr;
}

}  // namespace

QWidget* WidgetCore::widget() const {
    return binder_.widget();
}

template <class Work>
RESULT WidgetCore::withWidget(Work work) const {
    QWidget* ui = widget();
    if (ui == nullptr) return RESULT_NONE;
    work(*ui);
    return RESULT_OK;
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
    return withWidget([&](QWidget& ui) {
        ui.setWindowTitle(platform::fromWide(label));
        binder_.setLabel(label);
    });
}

RESULT WidgetCore::label(std::wstring& out) const {
    return withWidget([&](QWidget& ui) { out = platform::toWide(ui.windowTitle()); });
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
    return withWidget([&](QWidget& ui) {
        ui.setToolTip(toQString(text));
        binder_.setTooltip(text);
    });
}

RESULT WidgetCore::toolTip(std::wstring& out) const {
    return withWidget([&](QWidget& ui) { out = platform::toWide(ui.toolTip()); });
}

RESULT WidgetCore::setEnabled(bool enabled) {
    return withWidget([&](QWidget& ui) {
        ui.setEnabled(enabled);
        binder_.setEnabled(enabled);
    });
}

RESULT WidgetCore::isEnabled(bool& out) const {
    return withWidget([&](QWidget& ui) { out = ui.isEnabled(); });
}

RESULT WidgetCore::setVisible(bool visible) {
    return withWidget([&](QWidget& ui) {
        ui.setVisible(visible);
        binder_.setVisible(visible);
    });
}

// Whether the widget is meant to be shown, also inside a window that is not shown yet.
RESULT WidgetCore::isVisible(bool& out) const {
    return withWidget([&](QWidget& ui) { out = !ui.isHidden(); });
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

// Hands the action's number out as it is: reading it changes nothing.
RESULT WidgetCore::actionHandle(unsigned long long& out) const {
    out = binder_.handleId();
    return RESULT_OK;
}

RESULT WidgetCore::setAcceptDrops(bool accept) {
    return withWidget([&](QWidget& ui) { ui.setAcceptDrops(accept); });
}

RESULT WidgetCore::acceptDrops(bool& out) const {
    return withWidget([&](QWidget& ui) { out = ui.acceptDrops(); });
}

RESULT WidgetCore::hasFocus(bool& out) const {
    return withWidget([&](QWidget& ui) { out = ui.hasFocus(); });
}

RESULT WidgetCore::frameSize(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        width = ui.frameSize().width();
        height = ui.frameSize().height();
    });
}

RESULT WidgetCore::size(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        width = ui.width();
        height = ui.height();
    });
}

RESULT WidgetCore::frameGeometry(int& left, int& top, int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        const QRect frame = ui.frameGeometry();
        left = frame.x();
        top = frame.y();
        width = frame.width();
        height = frame.height();
    });
}

RESULT WidgetCore::setGeometry(int left, int top, int width, int height) {
    return withWidget([&](QWidget& ui) { ui.setGeometry(left, top, width, height); });
}

RESULT WidgetCore::geometry(int& left, int& top, int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        const QRect area = ui.geometry();
        left = area.x();
        top = area.y();
        width = area.width();
        height = area.height();
    });
}

RESULT WidgetCore::setMinSize(int width, int height) {
    return withWidget([&](QWidget& ui) {
        if (width > 0) ui.setMinimumWidth(width);
        if (height > 0) ui.setMinimumHeight(height);
    });
}

RESULT WidgetCore::minSize(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        width = ui.minimumWidth();
        height = ui.minimumHeight();
    });
}

RESULT WidgetCore::setMaxSize(int width, int height) {
    return withWidget([&](QWidget& ui) {
        if (width > 0) ui.setMaximumWidth(width);
        if (height > 0) ui.setMaximumHeight(height);
    });
}

RESULT WidgetCore::maxSize(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        width = ui.maximumWidth();
        height = ui.maximumHeight();
    });
}

RESULT WidgetCore::isFullScreen(bool& out) const {
    return withWidget([&](QWidget& ui) { out = ui.isFullScreen(); });
}

RESULT WidgetCore::width(int& out) const {
    return withWidget([&](QWidget& ui) { out = ui.width(); });
}

RESULT WidgetCore::height(int& out) const {
    return withWidget([&](QWidget& ui) { out = ui.height(); });
}

RESULT WidgetCore::sizeHint(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        const QSize hint = ui.sizeHint();
        width = hint.width();
        height = hint.height();
    });
}

RESULT WidgetCore::minimumSizeHint(int& width, int& height) const {
    return withWidget([&](QWidget& ui) {
        const QSize hint = ui.minimumSizeHint();
        width = hint.width();
        height = hint.height();
    });
}

RESULT WidgetCore::setStyleSheet(const std::string& styleSheet) {
    return withWidget([&](QWidget& ui) { ui.setStyleSheet(platform::fromNarrow(styleSheet)); });
}

RESULT WidgetCore::styleSheet(std::string& out) const {
    return withWidget([&](QWidget& ui) { out = platform::toNarrow(ui.styleSheet()); });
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
    QLayout* native = nativeObject<QLayout>(layout, kWidgetLayoutInterface);
    if (ui == nullptr || native == nullptr) return RESULT_NONE;
    ui->setLayout(native);
    return ui->layout() != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT WidgetCore::setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                                 unsigned int verticalStretch) {
    return withWidget([&](QWidget& ui) {
        QSizePolicy policy(static_cast<QSizePolicy::Policy>(horizontal),
                           static_cast<QSizePolicy::Policy>(vertical), QSizePolicy::DefaultType);
        policy.setHorizontalStretch(static_cast<int>(std::min(horizontalStretch, 255u)));
        policy.setVerticalStretch(static_cast<int>(std::min(verticalStretch, 255u)));
        ui.setSizePolicy(policy);
    });
}

RESULT WidgetCore::sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                              unsigned int& verticalStretch) const {
    return withWidget([&](QWidget& ui) {
        const QSizePolicy policy = ui.sizePolicy();
        horizontal = policy.horizontalPolicy();
        vertical = policy.verticalPolicy();
        horizontalStretch = static_cast<unsigned int>(policy.horizontalStretch());
        verticalStretch = static_cast<unsigned int>(policy.verticalStretch());
    });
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
    return withWidget([&](QWidget& ui) { timerId = ui.startTimer(interval, Qt::CoarseTimer); });
}

RESULT WidgetCore::killTimer(int timerId) {
    return withWidget([&](QWidget& ui) { ui.killTimer(timerId); });
}

RESULT WidgetCore::move(int x, int y) {
    return withWidget([&](QWidget& ui) { ui.move(x, y); });
}

RESULT WidgetCore::update() {
    return withWidget([&](QWidget& ui) { ui.update(); });
}

RESULT WidgetCore::updateGeometry() {
    return withWidget([&](QWidget& ui) { ui.updateGeometry(); });
}

RESULT WidgetCore::resize(int width, int height) {
    return withWidget([&](QWidget& ui) { ui.resize(width, height); });
}

RESULT WidgetCore::setFocus() {
    return withWidget([&](QWidget& ui) { ui.setFocus(Qt::OtherFocusReason); });
}

RESULT WidgetCore::show() {
    return withWidget([&](QWidget& ui) { ui.show(); });
}

RESULT WidgetCore::showFullScreen() {
    return withWidget([&](QWidget& ui) { ui.showFullScreen(); });
}

RESULT WidgetCore::showMaximized() {
    return withWidget([&](QWidget& ui) { ui.showMaximized(); });
}

RESULT WidgetCore::showMinimized() {
    return withWidget([&](QWidget& ui) { ui.showMinimized(); });
}

RESULT WidgetCore::showNormal() {
    return withWidget([&](QWidget& ui) { ui.showNormal(); });
}

RESULT WidgetCore::hide() {
    return withWidget([&](QWidget& ui) { ui.hide(); });
}

RESULT WidgetCore::stackUnder(IComponent* other) {
    if (other == nullptr) return withWidget([](QWidget& ui) { ui.lower(); });
    QWidget* below = nativeWidget(other);
    if (below == nullptr) return RESULT_NONE;
    return withWidget([below](QWidget& ui) { ui.stackUnder(below); });
}

RESULT WidgetCore::setMask(int left, int top, int right, int bottom) {
    return withWidget([&](QWidget& ui) {
        ui.setMask(QRegion(QRect(left, top, right - left + 1, bottom - top + 1)));
    });
}

RESULT WidgetCore::clearMask() {
    return withWidget([&](QWidget& ui) { ui.clearMask(); });
}

RESULT WidgetCore::setMouseFocus() {
    return withWidget([&](QWidget& ui) { ui.setFocus(Qt::MouseFocusReason); });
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
