#pragma once
// What several of kiv.tmk2's test files share.

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QTimer>
#include <string>

#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.tmk2/iwizards.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "projecttool/project/projecttype.h"

namespace tmk2test {

// A project wizard run as the application designer's page (`page`, the double
// "kiv.tmktest.DesignerPage") drives it: the wizard finds its manager through `application`,
// takes the page and the type's record, the page names the project, then the wizard finishes.
// The finish's ok flag; false when a step before it failed.
inline bool runProjectWizard(kiv::tmk2::IProjectWizard* wizard, kiv::IComponent* application,
                             kiv::IComponent* page, kiv::tmk2::IProjectManager* manager,
                             const std::wstring& type, std::wstring name) {
    if (wizard == nullptr || !wizard->installPlugToSlot("Application", application) ||
        !wizard->installPlugToSlot("WizardPages", page)) {
        return false;
    }
    kiv::tmk2::ProjectTypeInfo info;
    manager->findProjectType(type, info);
    kiv::data::Record record;
    kiv::projecttool::projectTypeToRecord<kiv::projecttool::Edition2>(info, record);
    wizard->setData(record);
    if (kiv::callProcedure(page, "enterName", name) != kiv::RESULT_OK) return false;
    bool ok = false;
    return wizard->finishWizard(ok) == kiv::RESULT_OK && ok;
}

// Answers text input dialogs with `text` (accepted), or cancels them; closes any other modal
// dialog (a message box), counting it.
class TextAnswer {
public:
    explicit TextAnswer(const QString& text, bool accept = true) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, text, accept] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (dialog == nullptr) {
                if (auto* other = qobject_cast<QDialog*>(modal)) {
                    ++messages_;
                    other->reject();
                }
                return;
            }
            ++answered_;
            dialog->setTextValue(text);
            if (accept) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        timer_.start();
    }
    int answered() const { return answered_; }
    int messages() const { return messages_; }

private:
    QTimer timer_;
    int answered_ = 0;
    int messages_ = 0;
};

}  // namespace tmk2test
