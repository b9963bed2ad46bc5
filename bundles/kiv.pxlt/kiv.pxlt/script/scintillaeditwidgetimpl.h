#pragma once
// ScintillaEditWidgetImpl ("kiv.pxlt.ScintillaEditWidget"): a plain code editor as a widget
// component, made with its Qt widget. Focus goes through the editor's own focus message.

#include <QSize>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.pxlt/ieditwidget.h"
#include "kiv.pxlt/script/scintillaedit.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxlt {

// The editor joined to its component; its size hints fall back to the plain widget's.
class VScintillaEditWidget : public ScintillaEdit, public gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit VScintillaEditWidget(QWidget* parent) : ScintillaEdit(parent) {}

    void setSizeHintOverride(const QSize& size) { sizeHint_ = size; }
    void setMinimumSizeHintOverride(const QSize& size) { minimumSizeHint_ = size; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize sizeHint_{-1, -1};
    QSize minimumSizeHint_{-1, -1};
};

class ScintillaEditWidgetImpl final
    : public gui::WidgetComponent<IScintillaEditWidget, VScintillaEditWidget> {
public:
    ScintillaEditWidgetImpl(MetaObject* meta, IComponent* parent);

    RESULT setFocus() override;
    // The editor gives up the focus.
    RESULT setMouseFocus() override;
    // Both do nothing but answer for the widget.
    RESULT setSection(const data::Record& section) override;
    RESULT commitSection() override;
};

}  // namespace kiv::pxlt
