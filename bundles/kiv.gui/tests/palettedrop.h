#pragma once
// A palette item's drag sent to a widget at a point of it: enter, move and drop, as the
// designer's palette gives them; true when the drop was accepted.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include "kiv.gui/designer/designdrag.h"
#include "kiv/data/record.h"

namespace guitest {

inline bool dropPaletteItem(QWidget* target, const QPoint& at,
                            const char* classId = "kiv.gui.Button", const char* name = "Button") {
    QMimeData mime;
    mime.setData(kiv::gui::designdrag::kMimeType,
                 kiv::gui::designdrag::encode(classId, name, QSize(80, 24), kiv::data::Record()));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace guitest
