/*
 * Shows signal rows as a flat list and turns a double click into a call of onOpen. setRows fills
 * rows_ and the items in the same order, so an item's index also finds its row.
 */
#include "kiv.designer/views/signalpage.h"

#include <QHeaderView>
#include <QString>

namespace kiv::designer {

SignalPage::SignalPage(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("信号"), QStringLiteral("脚本函数")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        const int row = indexOfTopLevelItem(item);
        // An item that is not at top level has index -1, and onOpen may not be set.
        if (row < 0 || row >= static_cast<int>(rows_.size()) || !onOpen) return;
        // The handler may show other rows: it gets its own copy.
        const SignalRow chosen = rows_[static_cast<std::size_t>(row)];
        onOpen(chosen);
    });
}

void SignalPage::setRows(const std::vector<SignalRow>& rows) {
    rows_ = rows;
    clear();
    for (const SignalRow& row : rows_) {
        auto* item = new QTreeWidgetItem(this, {QString::fromStdString(shownSignalName(row.signal)),
                                                QString::fromStdString(row.function)});
        // The column shows only the last element of the name; the tooltip gives it in full.
        item->setToolTip(0, QString::fromStdString(row.signal));
    }
    resizeColumnToContents(0);
}

}  // namespace kiv::designer
