#pragma once
// The GUI widget an editor places over its cell: made once under the grid's widget, given
// the cell style's font, moved over the cell on every paint and released with the editor.
// The editor hears the Qt widget's changes through connections that end with it.

#include <QObject>
#include <QWidget>
#include <memory>
#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv/component/icomponent.h"

namespace kiv::mvc {

class CellWidget {
public:
    // `widthCut` pixels are left free at the cell's right edge.
    explicit CellWidget(const char* classId, int widthCut = 2)
        : classId_(classId), widthCut_(widthCut) {}
    ~CellWidget();
    CellWidget(const CellWidget&) = delete;
    CellWidget& operator=(const CellWidget&) = delete;

    // Makes the widget under the parent widget component (once) and sets the style's font.
    bool create(IComponent* parentWidget, IComponent* style);
    // x, y, width less the cut and height of the paint record.
    bool place(const grid::DrawContext* context);
    IComponent* component() const { return component_; }
    // The widget's Qt object as a T, or null.
    template <class T>
    T* qtWidget() const {
        return qobject_cast<T*>(nativeWidget());
    }
    // The context of the editor's connections: they end when the editor goes.
    QObject* listener() { return &listener_; }

private:
    QWidget* nativeWidget() const;

    const char* classId_;
    int widthCut_;
    IComponent* component_ = nullptr;  // owned
    QObject listener_;
};

}  // namespace kiv::mvc
