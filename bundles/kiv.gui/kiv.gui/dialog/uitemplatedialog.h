#pragma once
// UiTemplateDialog: the Qt dialog of "kiv.gui.TemplateDialog" with its frame: the content area
// "contentWidget", a sunken line, and OK "确定" and Cancel "取消" at the bottom right, which
// accept and reject through the component. Its close signals are those of the plain dialog.

#include <QDialog>

#include "kiv.gui/dialog/uidialog.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QPushButton;

namespace kiv::gui {

class UiTemplateDialog : public SizeHinted<QDialog>, public Wrapper {
    Q_OBJECT

public:
    explicit UiTemplateDialog(QWidget* parent);

    QWidget* content() const { return content_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public Q_SLOTS:
    void okClicked(bool checked);
    void cancelClicked(bool checked);
    void accepted() { closeSignals_.onAccepted(); }
    void finished(int result) { closeSignals_.onFinished(result); }
    void rejected() { closeSignals_.onRejected(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* content_;
    QPushButton* ok_;
    QPushButton* cancel_;
    DialogCloseSignals closeSignals_{*this};
};

}  // namespace kiv::gui
