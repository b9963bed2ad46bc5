#pragma once
// UiViewDialog: the dialog in which a UI view shows its surface. One with an owner (the UI
// view's "showDialog") releases the owner component when it goes; one without (the view's
// "execDialog") hands the surface back, hidden and without parent, so the surface outlives it.

#include <QDialog>
#include <QPointer>

class QCloseEvent;

namespace kiv {
class ComponentWeakRef;
class IComponent;
}  // namespace kiv

namespace kiv::gui {

class UiViewDialog : public QDialog {
    Q_OBJECT

public:
    UiViewDialog(QWidget* parent, Qt::WindowFlags flags, QWidget* surface, IComponent* owner);
    ~UiViewDialog() override;

    // The owner while it is alive, else null.
    IComponent* owner() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> surface_;
    ComponentWeakRef* owner_ = nullptr;
};

}  // namespace kiv::gui
