#pragma once
// The class chooser: lists the registered classes that are neither entities nor interfaces; a
// double-click chooses one and accepts the dialog.

#include <QDialog>
#include <string>

#include "kivcommon/api.h"

class QListWidget;
class QListWidgetItem;

namespace kx {

class KIV_API SelectClass : public QDialog {
    Q_OBJECT
public:
    explicit SelectClass(QWidget* parent = nullptr);
    ~SelectClass() override;

    // The chosen class name (UTF-8); empty until an item was double-clicked.
    const std::string& className() const { return className_; }

public slots:
    void onItemDoubleClicked(QListWidgetItem* item);

private:
    std::string className_;
    QListWidget* list_ = nullptr;
};

}  // namespace kx
