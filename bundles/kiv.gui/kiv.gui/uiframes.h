#pragma once
// The Qt widgets of the framed components: UiFrame (frame and frame container), UiGroupBox and
// UiScrollArea, whose children and layout live on a content widget inside the scrolled area.

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>

#include "kiv.gui/binder.h"
#include "kiv.gui/sizehinted.h"

namespace kiv::gui {

class UiFrame : public SizeHinted<QFrame>, public Wrapper {
    Q_OBJECT

public:
    explicit UiFrame(QWidget* parent) : SizeHinted<QFrame>(parent) {}
};

class UiGroupBox : public SizeHinted<QGroupBox>, public Wrapper {
    Q_OBJECT

public:
    explicit UiGroupBox(QWidget* parent) : SizeHinted<QGroupBox>(parent) {}
};

class UiScrollArea : public SizeHinted<QScrollArea>, public Wrapper {
    Q_OBJECT

public:
    explicit UiScrollArea(QWidget* parent);

    // The scrolled widget that holds the children and the layout.
    QWidget* content() const { return widget(); }
};

}  // namespace kiv::gui
