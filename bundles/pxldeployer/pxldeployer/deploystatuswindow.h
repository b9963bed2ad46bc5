#pragma once
// DeployStatusWindow: the deployment tool's small window while it deploys: what it does, the
// files written of those announced, and at the end the result, read from the deployment
// client every fifth of a second. Closing it ends the tool's event loop, as the tray's exit
// entry does (a desktop without a tray has no other way out).

#include <QWidget>
#include <functional>
#include <string>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QTimer;

namespace kiv::deployer {

struct DeployStatus {
    int done = 0;
    int total = 0;
    std::wstring text;
    bool ended = false;
};

class DeployStatusWindow : public QWidget {
public:
    using Poll = std::function<DeployStatus()>;

    explicit DeployStatusWindow(Poll poll);

    // Reads the client now and shows what it answers.
    DeployStatus refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Poll poll_;
    QLabel* text_;
    QProgressBar* bar_;
    QTimer* timer_;
};

}  // namespace kiv::deployer
