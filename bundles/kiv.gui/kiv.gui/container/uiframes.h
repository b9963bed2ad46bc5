#pragma once
// The Qt widgets of the framed components: UiFrame (frame and frame container), UiGroupBox and
// UiScrollArea, whose children and layout live on a content widget inside the scrolled area.
// While bound they send their paint events (the scroll area's viewport) and, but for the group
// box, their resize events as the widget component's signals; unbound they paint nothing.

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiFrame : public SizeHinted<QFrame>, public Wrapper, public IAcceptDrops {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper kiv::gui::IAcceptDrops)

public:
    explicit UiFrame(QWidget* parent) : SizeHinted<QFrame>(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class UiGroupBox : public SizeHinted<QGroupBox>, public Wrapper, public IAcceptDrops {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper kiv::gui::IAcceptDrops)

public:
    explicit UiGroupBox(QWidget* parent) : SizeHinted<QGroupBox>(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

class UiScrollArea : public SizeHinted<QScrollArea>, public Wrapper {
    Q_OBJECT

public:
    explicit UiScrollArea(QWidget* parent);

    // The scrolled widget that holds the children and the layout.
    QWidget* content() const { return widget(); }

protected:
    // The scroll area's own resizes; those of its viewport also reach resizeEvent.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kiv::gui
