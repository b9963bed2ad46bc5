#pragma once
// Stand-ins the main-window tests plug in: a close handler ("kiv.guitest.CloseHandler") whose
// "requestClose" answers what it was told and counts the requests, and a dock
// ("kiv.guitest.FakeDock"), a widget of the GUI bundle's kind over a QDockWidget.

#include <QDockWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

class UiFakeDock : public kiv::gui::SizeHinted<QDockWidget>, public kiv::gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiFakeDock(QWidget* parent) : SizeHinted<QDockWidget>(parent) {}
};

void declareMainWindowFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
