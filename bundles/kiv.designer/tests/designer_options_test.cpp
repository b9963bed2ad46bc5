// The solution configuration dialog of the run tree on the offscreen platform: accepted, its
// values become the debug project's and are saved; cancelled, nothing changes.

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "designermanagertesting.h"

namespace {

using designertest::ManagerTest;
using kiv::RESULT_OK;

// Fills the dialog's line edits in order and presses the button labelled `button`.
class Filler {
public:
    Filler(const QStringList& texts, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, texts, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            title_ = dialog->windowTitle();
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            for (int i = 0; i < edits.size(); ++i) {
                shown_ << edits[i]->text();
                if (i < texts.size()) edits[i]->setText(texts[i]);
            }
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            dialog->reject();
        });
        timer_.start();
    }
    const QString& title() const { return title_; }
    // What the line edits showed when the dialog came up.
    const QStringList& shown() const { return shown_; }

private:
    QTimer timer_;
    QString title_;
    QStringList shown_;
};

struct Settings {
    std::wstring path;
    std::wstring executer;
    std::string host;
    int port = 0;
};

Settings settingsOf(kiv::IComponent* debugProject) {
    Settings s;
    kiv::callProcedure(debugProject, "path", s.path);
    kiv::callProcedure(debugProject, "executer", s.executer);
    kiv::callProcedure(debugProject, "hostPort", s.host, s.port);
    return s;
}

TEST_F(ManagerTest, TheAcceptedConfigurationBecomesTheSolutionsDebugSettings) {
    designertest::useRunTreeLibrary();
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    {
        Filler filler({"/srv/应用", "runner", "10.0.0.2", "28890"}, "确定");
        kiv::callProcedure(action("atelix.solution.option"), "runAction");
        EXPECT_EQ(filler.title(), "解决方案配置");
        EXPECT_EQ(filler.shown(), (QStringList{"", "", "", ""}));
    }
    const Settings saved = settingsOf(manager->getPlug("DebugProject"));
    EXPECT_EQ(saved.path, L"/srv/应用");
    EXPECT_EQ(saved.executer, L"runner");
    EXPECT_EQ(saved.host, "10.0.0.2");
    EXPECT_EQ(saved.port, 28890);
    ASSERT_TRUE(std::filesystem::exists(dir.file("work/s.kdbg")));

    // Cancelled, and a port that is no number: the settings and their file stay.
    const std::string file = designertest::readFile(dir.file("work/s.kdbg"));
    {
        Filler filler({"/other", "other", "h", "x"}, "取消");
        kiv::callProcedure(action("atelix.solution.option"), "runAction");
        EXPECT_EQ(filler.shown(), (QStringList{"/srv/应用", "runner", "10.0.0.2", "28890"}));
    }
    EXPECT_EQ(settingsOf(manager->getPlug("DebugProject")).path, L"/srv/应用");
    EXPECT_EQ(designertest::readFile(dir.file("work/s.kdbg")), file);

    // Reopened, the solution reads them back.
    ASSERT_EQ(closeSolution(), RESULT_OK);
    ASSERT_EQ(openSolution(dir.file("work/s.ksln")), RESULT_OK);
    EXPECT_EQ(settingsOf(manager->getPlug("DebugProject")).port, 28890);
}

}  // namespace
