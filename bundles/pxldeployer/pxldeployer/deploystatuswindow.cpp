/*
 * Shows a deployment's progress by asking a callback for it and painting the answer. The
 * constructor builds the widgets before its first refresh, which needs them; later ones come from
 * the timer or a caller, who gets the same status back.
 */
#include "pxldeployer/deploystatuswindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kiv::deployer {

DeployStatusWindow::DeployStatusWindow(Poll poll)
    : poll_(std::move(poll)),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      timer_(new QTimer(this)) {
    setWindowTitle(QString::fromWCharArray(L"pxl发布工具"));
    setMinimumWidth(420);
    text_->setWordWrap(true);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_->start(200);
    refresh();
}

DeployStatus DeployStatusWindow::refresh() {
    const DeployStatus status = poll_ ? poll_() : DeployStatus();
    const QString text = QString::fromStdWString(status.text);
    if (text != text_->text()) {
        text_->setText(text);
        adjustSize();  // a longer text takes more lines
    }
    if (status.total > 0) {
        // Widened first, since done * 100 can overflow an int; 3 of 12 gives 25. With no total and
        // no end yet, the bar keeps its last value.
        bar_->setValue(static_cast<int>(static_cast<long long>(status.done) * 100 / status.total));
    } else if (status.ended) {
        bar_->setValue(100);
    }
    return status;
}

void DeployStatusWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}

}  // namespace kiv::deployer
