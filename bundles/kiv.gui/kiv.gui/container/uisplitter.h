#pragma once
// UiSplitter: the Qt widget of the splitter component. It keeps the remembered pane sizes (what
// the component reports and saves) and the save-status flag; a drag of a handle makes the live
// sizes the remembered ones, runs the widget's action and announces "SizesString" as changed.

#include <QList>
#include <QSplitter>
#include <QSplitterHandle>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiSplitter : public SizeHinted<QSplitter>, public Wrapper {
    Q_OBJECT

public:
    explicit UiSplitter(QWidget* parent);

    void connectOwnSignals();
    QList<int>& rememberedSizes() { return remembered_; }
    bool supportSaveStatus() const { return supportSaveStatus_; }
    void setSupportSaveStatus(bool support) { supportSaveStatus_ = support; }

protected:
    QSplitterHandle* createHandle() override;

private Q_SLOTS:
    void onSplitterMoved(int position, int index);

private:
    QList<int> remembered_;
    bool supportSaveStatus_ = true;
};

// A handle with two thin lines, unless the splitter has a style sheet.
class UiSplitterHandle : public QSplitterHandle {
public:
    UiSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_{230, 230, 230, 255};
};

}  // namespace kiv::gui
