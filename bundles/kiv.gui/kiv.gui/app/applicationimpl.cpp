/*
 * Ties the life of the Qt application to that of one component: the constructor makes it and the
 * destructor takes it down. In between, app_ tells whether this component made one. If Qt already
 * had an application, app_ stays null and the operations leave that other application alone.
 */
#include "kiv.gui/app/applicationimpl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QTextCodec>

#include "kiv.gui/app/modeleditorfonts.h"
#include "kiv.gui/app/myapp.h"
#include "kiv.gui/app/runlaterbridge.h"
#include "kiv.gui/app/timertask.h"
#include "kiv.gui/graphic/iconimpl.h"
#include "kiv.gui/platform/fonts.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/accessors.h"
#include "kiv/log/log.h"
#include "kiv/runtime/quitrequest.h"
#include "kiv/support/format.h"
#include "kiv/tasks/guithread.h"

namespace kiv::gui {

namespace {

constexpr const char* kSource = "bundles/kiv.gui/kiv.gui/ApplicationImpl";

void logLine(const wchar_t* channel, float level, int line, const std::string& text) {
    logWriteRecord(channel, toWString(formatString("[%s , %d] ", kSource, line) + text), level);
}

}  // namespace

ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent*) {
    // The runtime data comes before the start-up and is released after the teardown, which still
    // sends a notification through this component.
    runtimeData().create(meta, this, nullptr, true);
    startUp();
}

ApplicationImpl::~ApplicationImpl() {
    tearDown();
    runtimeData().release();
}

void ApplicationImpl::startUp() {
    // Qt allows one application object per process. Returning before app_ is set also keeps the
    // teardown from deleting an application that belongs to someone else.
    if (QCoreApplication::instance() != nullptr) {
        logLine(L"Bundle", 1, __LINE__, "Qt应用程序已经存在, kiv.gui.Application 不再创建");
        return;
    }
    app_ = new MyApp(this);
    // The thread constructing this component becomes the GUI thread.
    setGuiThread();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf-8"));
    platform::installFontSubstitutions();
    // The lookup may find no font, and then Qt's default stays. It needs the application made
    // above, since Qt cannot tell the program's directory without one.
    if (auto font = platform::applicationFont(QCoreApplication::applicationDirPath())) {
        QApplication::setFont(*font);
    }
    ds::initFonts();
    installRunLaterBridge(app_);
}

void ApplicationImpl::tearDown() {
    uninstallRunLaterWakeUp();
    // The argument list holds nothing but its count, which is 0.
    void* none[] = {ProcArgs::countSlot(0)};
    sendNotify(EventId(kApplicationExitNotification, ""), none);
    if (app_ != nullptr) {
        app_->forgetOwner();
        forgetCurrentApplication();
        // Objects let go with deleteLater after the event loop ended go now, then the
        // application itself: nothing of it outlives the bundle's stop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ds::releaseFonts();
        delete app_;
        app_ = nullptr;
    }
    logLine(L"Timer", 3, __LINE__, formatString("Timer count = %d", TimerTask::count()));
}

uint64_t ApplicationImpl::owner() const {
    // Converts to QApplication before the address becomes a number, so that a caller casting it
    // back to QApplication gets the right address. Without an application the answer is 0.
    return reinterpret_cast<uintptr_t>(static_cast<QApplication*>(app_));
}

RESULT ApplicationImpl::setProperty(const std::string& name, const data::Record& values,
                                    const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

RESULT ApplicationImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

RESULT ApplicationImpl::setWindowIcon(IComponent* icon) {
    // Null when the component yields no native icon, and then the current icon stays.
    const auto* native = nativeObject<const QIcon>(icon, IIcon::kInterfaceId);
    if (app_ == nullptr || native == nullptr) return RESULT_NONE;
    QApplication::setWindowIcon(*native);
    return RESULT_OK;
}

RESULT ApplicationImpl::setStyleSheet(const std::string& styleSheet) {
    if (app_ == nullptr) return RESULT_NONE;
    app_->setStyleSheet(QString::fromStdString(styleSheet));
    return RESULT_OK;
}

RESULT ApplicationImpl::styleSheet(std::string& out) {
    if (app_ == nullptr) return RESULT_NONE;
    out = app_->styleSheet().toStdString();
    return RESULT_OK;
}

RESULT ApplicationImpl::exec() {
    if (app_ == nullptr) return RESULT_NONE;
    // Qt's exec would forget an exit asked for while a dialog ran before it.
    if (isQuitRequested()) return RESULT_OK;
    QApplication::exec();
    return RESULT_OK;
}

RESULT ApplicationImpl::beep() {
    if (app_ == nullptr) return RESULT_NONE;
    QApplication::beep();
    return RESULT_OK;
}

RESULT ApplicationImpl::reserved(int&) {
    return RESULT_NONE;
}

RESULT ApplicationImpl::closeAllWindows() {
    if (app_ != nullptr) QApplication::closeAllWindows();
    return RESULT_OK;
}

RESULT ApplicationImpl::quit() {
    if (app_ != nullptr) QCoreApplication::quit();
    return RESULT_OK;
}

}  // namespace kiv::gui
