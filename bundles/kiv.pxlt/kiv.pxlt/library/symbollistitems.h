#pragma once
// The items of the library browser's lists and the data roles they carry. Each item class
// keeps the value of its own role in a member; every other role goes to QListWidgetItem.

#include <QListWidgetItem>
#include <QVariant>

namespace kiv::pxlt {

enum SymbolListRole : int {
    LibPathRole = 99,   // library id, "/" and the entry's file name
    LibKindRole = 100,  // "pxl" for a symbol drawing, else the class of the object to create
    CommandRole = 200,  // the drawing command id of a palette entry
    EntityRole = 300,   // the entity reference handed to the drawing view
};

template <int OwnRole>
class RoleListWidgetItem : public QListWidgetItem {
public:
    RoleListWidgetItem(const QIcon& icon, const QString& text, QListWidget* list = nullptr)
        : QListWidgetItem(icon, text, list, 0) {}

    QVariant data(int role) const override {
        return role == OwnRole ? own_ : QListWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override {
        if (role == OwnRole) {
            own_ = value;
        } else {
            QListWidgetItem::setData(role, value);
        }
    }

private:
    QVariant own_;
};

class QLibListWidgetItem : public RoleListWidgetItem<LibPathRole> {
public:
    using RoleListWidgetItem::RoleListWidgetItem;
};

class QExtendEntityListWidgetItem : public RoleListWidgetItem<EntityRole> {
public:
    QExtendEntityListWidgetItem(const QIcon& icon, const QString& text, QListWidget* list = nullptr)
        : RoleListWidgetItem(icon, text, list) {
        setSizeHint(QSize(60, 30));
    }
};

class QCommandListWidgetItem : public RoleListWidgetItem<CommandRole> {
public:
    QCommandListWidgetItem(const QIcon& icon, const QString& text, QListWidget* list = nullptr)
        : RoleListWidgetItem(icon, text, list) {
        setSizeHint(QSize(60, 30));
    }
};

}  // namespace kiv::pxlt
