/*
 * Answers the navigation widgets' calls from maps the test fills and notes their requests in
 * vectors the test reads afterwards. A lookup that finds nothing answers false, null or the nil
 * record and leaves its output argument alone. The free functions make icons, render widgets and
 * send wheel events directly.
 */
#include "navtestsupport.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "kiv/component/action.h"

namespace navtest {

QIcon plainIcon(const QColor& color, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QImage shotOf(QWidget* widget) {
    QImage shot(widget->size(), QImage::Format_ARGB32);
    shot.fill(Qt::black);
    // The empty flags leave out the window background and the child widgets, so the black fill
    // shows wherever the widget itself paints nothing.
    widget->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
    return shot;
}

// The delta is the vertical angle in eighths of a degree; 120 is one notch of a common mouse
// wheel. sendEvent delivers at once, so the widget has handled the turn on return.
void sendWheel(QWidget* widget, int delta) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

bool FakeNavHandler::image(const std::wstring& url, QImage& out) {
    auto found = images.find(url);
    if (found == images.end()) return false;
    out = found->second;
    return true;
}

bool FakeNavHandler::icon(const std::wstring& url, QIcon& out) {
    auto found = icons.find(url);
    if (found == icons.end()) return false;
    out = found->second;
    return true;
}

// The click is noted before whenClicked runs, so the callback already finds it in clicks. An item
// without an id is noted with an empty one.
void FakeNavHandler::itemClicked(kiv::gui::IUiNav* sender, const kiv::data::RecordRef& item) {
    std::string id;
    item.record().getValueByName("id", id);
    clicks.push_back({sender, id});
    if (whenClicked) whenClicked();
}

void FakeNavHandler::closePopup(const std::string& name, QEvent* /*event*/) {
    closedPopups.push_back(name);
}

kiv::gui::CachedModule* FakeNavHandler::findCachedModule(const std::string& /*id*/) {
    return nullptr;
}

// Every request gets the same `made` feature, so two modules asked for share one binding.
kiv::Feature* FakeNavHandler::createModule(const std::string& id, const std::wstring& module,
                                           int scope) {
    moduleRequests.push_back({id, module, scope});
    return &made;
}

bool FakeNavHandler::releaseCachedModule(const std::string& id, QWidget* /*parent*/) {
    released.push_back(id);
    return false;
}

kiv::Action* FakeNavHandler::getAction(const std::string& id) {
    auto found = actions.find(id);
    return found != actions.end() ? found->second : nullptr;
}

void FakeNavHandler::registerAction(kiv::Action* action) {
    if (action != nullptr) registered.push_back(action->id());
}

// The answer refers to one record that the next successful call refills; copy it to compare two
// ids. An id entered as false still gives a record, unlike one not entered.
const kiv::data::Record& FakeNavHandler::customRecord(const std::string& id) {
    auto found = selected.find(id);
    if (found == selected.end()) return kiv::data::Record::nil();
    custom_.clear();
    custom_.setValueByName("selected", found->second);
    return custom_;
}

}  // namespace navtest
