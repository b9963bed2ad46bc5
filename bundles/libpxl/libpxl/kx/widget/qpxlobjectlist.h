#pragma once
// A strip beside the editing frame that lists the drawing's non-visual objects (objects that
// are not entities) by class icon and id; selects, adds and deletes them.

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"
#include "kx/widget/qpxledit.h"

class QListWidget;
class QListWidgetItem;

namespace kx {
class Command;
class DbObject;
}  // namespace kx

class KIV_API QPxlObjectList : public QWidget {
    Q_OBJECT

public:
    QPxlObjectList(QWidget* parent, QPxlEdit* edit);

    int barSize() const { return barSize_; }
    void setEdit(QPxlEdit* edit) { edit_ = edit; }
    QPxlEdit* edit() const { return edit_.data(); }
    bool isExpanded() const { return expanded_; }
    void setShowView(bool show);

    QListWidget* listWidget() const { return list_; }
    const std::vector<kx::DbObjectReader>& objects() const { return objects_; }

    // Drops dead entries and appends the drawing's new non-entity objects.
    void onAddObject();
    // Drops dead entries.
    void onDeleteObject();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Creates an object of the class through the command and puts it into the drawing; null
    // when that failed (an object the drawing refused is erased).
    kx::DbObject* addObjectOfClass(kx::Command& command, const std::string& className);

private slots:
    void onItemClicked(QListWidgetItem* item);
    void onCustomContextMenuRequested(QPoint pos);

private:
    // Drops entries whose object is gone; true when any was dropped.
    bool dropDead();
    void rebuild();
    kx::DbObject* findObject(const QString& id) const;
    // Shows the object's menu (or the strip's own without an object) at a list point; the
    // chosen command, empty when none was chosen.
    std::string showMenu(kx::DbObject* object, const QPoint& pos);
    void runMenuCommand(kx::DbObject* object, const std::string& command);

    std::vector<kx::DbObjectReader> objects_;
    QListWidget* list_ = nullptr;
    // The frame is not our parent and may go first.
    QPointer<QPxlEdit> edit_;
    int barSize_;
    bool expanded_ = false;
};
