/*
 * Fills its list once, while the dialog is built, and hands the text of the double-clicked row
 * back as the chosen class name.
 */
#include "libpxlent/dialogs/selectclass.h"

#include <QIcon>
#include <QListWidget>
#include <QVBoxLayout>

#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/object/classdefine.h"

namespace kx {

SelectClass::SelectClass(QWidget* parent) : QDialog(parent) {
    resize(400, 600);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("classList"));
    list_->setIconSize(QSize(32, 32));
    layout->addWidget(list_);

    for (const auto& entry : ClassDefine::classDefineMap()) {
        const ClassDefine* define = entry.second;
        if (!define || define->inheritFrom("entity") || define->isInterface()) continue;
        std::wstring iconPath;
        QIcon icon;
        // A class whose icon address does not resolve is still listed, with an empty icon.
        if (getResourceUrl(define->iconUrl(), iconPath))
            icon = QIcon(QString::fromStdWString(iconPath));
        // Giving list_ as parent appends the item and makes the list its owner. The text must stay
        // the bare class name, because onItemDoubleClicked() reads the choice back from it.
        new QListWidgetItem(icon, QString::fromStdWString(toWString(define->name())), list_);
    }
    connect(list_, &QListWidget::itemDoubleClicked, this, &SelectClass::onItemDoubleClicked);
}

SelectClass::~SelectClass() = default;

void SelectClass::onItemDoubleClicked(QListWidgetItem* item) {
    if (!item) return;
    className_ = item->text().toUtf8().toStdString();
    // 1 is QDialog::Accepted. className_ is filled first, since done() ends the dialog and its
    // caller may then read the name.
    done(1);
}

}  // namespace kx
