#pragma once
// The Qt classes of the four buttons. Each connects its clicked() and toggled(bool) to its own
// slots when bound; the slots run the shared action and send "kiv.gui.signal.button.clicked"
// and "kiv.gui.signal.button.toggled" through the button component. Each button runs its
// action once per click.

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QPushButton>
#include <QRadioButton>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiButton : public SizeHinted<QPushButton>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiButton(QWidget* parent) : SizeHinted<QPushButton>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onclicked();
    void onToggled(bool checked);
};

class UiCheckBox : public SizeHinted<QCheckBox>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiCheckBox(QWidget* parent) : SizeHinted<QCheckBox>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onclicked();
    void onToggled(bool checked);
};

class UiRadioButton : public SizeHinted<QRadioButton>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiRadioButton(QWidget* parent) : SizeHinted<QRadioButton>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onclicked();
    void onToggled(bool checked);
};

class UiCommandLinkButton : public SizeHinted<QCommandLinkButton>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiCommandLinkButton(QWidget* parent) : SizeHinted<QCommandLinkButton>(parent) {}
    void connectOwnSignals();

private Q_SLOTS:
    void onclicked();
    void onToggled(bool checked);
};

}  // namespace kiv::gui
