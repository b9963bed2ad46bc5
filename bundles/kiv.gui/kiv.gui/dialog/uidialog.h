#pragma once
// UiDialog: the Qt dialog of "kiv.gui.Dialog". Every way it closes reaches its component
// through QDialog's accepted(), finished(int) and rejected(), which become the component's
// "kiv.gui.signal.dialog.*" signals. Its show event tells the component (onShow) instead of
// QDialog's own placement.

#include <QDialog>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

// The close signals of a bound dialog, sent from its component, each after running the
// component's action: "finished" with the result first, then "accepted" or "rejected" (Qt
// announces acceptance and rejection before the end, so they wait for it).
class DialogCloseSignals {
public:
    explicit DialogCloseSignals(Wrapper& dialog) : dialog_(dialog) {}

    void onAccepted() { pending_ = Pending::Accepted; }
    void onRejected() { pending_ = Pending::Rejected; }
    void onFinished(int result);

private:
    enum class Pending { None, Accepted, Rejected };

    Wrapper& dialog_;
    Pending pending_ = Pending::None;
};

class UiDialog : public SizeHinted<QDialog>, public Wrapper {
    Q_OBJECT

public:
    explicit UiDialog(QWidget* parent);

public Q_SLOTS:
    void accepted() { closeSignals_.onAccepted(); }
    void finished(int result) { closeSignals_.onFinished(result); }
    void rejected() { closeSignals_.onRejected(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogCloseSignals closeSignals_{*this};
};

}  // namespace kiv::gui
