// The desktop's quiet opener: with no launcher to be found it answers false and Qt's complaint
// reaches neither standard error nor the handler in force, which gets its messages back after.

#include <gtest/gtest.h>

#include <QUrl>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/platform/desktopopener.h"
#include "kivtest/tempdir.h"

namespace {

std::vector<std::string>& heardMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void hearMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    heardMessages().push_back(text.toStdString());
}

// An environment variable set for the test's span, restored after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(DesktopOpener, WithoutALauncherItAnswersFalseAndQtStaysQuiet) {
    ASSERT_NE(guitest::application(), nullptr);
    kivtest::TempDir dir;
    // Nothing to find an opener with, whatever platform plugin runs the test.
    const ScopedVariable path("PATH", dir.path().c_str());
    const ScopedVariable desktop("XDG_CURRENT_DESKTOP", nullptr);
    const ScopedVariable session("DESKTOP_SESSION", nullptr);
    heardMessages().clear();
    const QtMessageHandler before = qInstallMessageHandler(hearMessage);
    const bool opened = kiv::gui::platform::openWithDesktopQuietly(
        QUrl::fromLocalFile(QString::fromStdString(dir.path())));
    qWarning("after");
    qInstallMessageHandler(before);
    EXPECT_FALSE(opened);
    EXPECT_EQ(heardMessages(), std::vector<std::string>{"after"});
}

}  // namespace
