#pragma once
// The designer bridge of one view: the design tool's adapter, what the view tells it (objects
// added, changed and deleted, selection and action states), what the tool asks of the view, and
// objects dragged into the view from the tool.

#include <QPoint>
#include <QRectF>
#include <map>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/object/viewcontext.h"
#include "kx/value/objectref.h"

namespace kx {

class Data;
class DbObject;
class IIdeAdapter;
class Variable;
class View;

class KIV_API ViewDesignerBridge {
public:
    explicit ViewDesignerBridge(View& view) : view_(view) {}
    ViewDesignerBridge(const ViewDesignerBridge&) = delete;
    ViewDesignerBridge& operator=(const ViewDesignerBridge&) = delete;

    void setIdeAdapter(IIdeAdapter* adapter);
    IIdeAdapter* ideAdapter() const { return adapter_; }
    bool ide_supportBind();
    bool ide_objectBindData(const DbObjectReader& object);
    bool ide_selectionChanged(const std::vector<DbObjectReader>& objects);
    void ide_objectsChanged(const std::vector<DbObjectReader>& objects);
    void ide_actionStatusChanged(ViewActionType type);
    bool ide_DbSetMade(const std::vector<std::string>& memberIds, const DbObjectReader& set);
    void ide_DbSetExploded(const std::string& setId,
                           const std::map<std::string, std::string>& idMap,
                           const std::vector<DbObjectReader>& objects);

    bool requestChangeObjectProperty(const std::vector<DbObjectReader>& objects,
                                     const std::string& name, const Variable& value);
    bool requestDeleteObject(DbObject* object);
    bool requestSelectObject(DbObject* object);
    void onObjectAdded(DbObject* object);

    bool beginDragPxl(const std::string& name, const QPoint& point);
    bool beginDragPxlByDefine(const Data& data, const QPoint& point);
    void dragPxl(const QPoint& point);
    bool endDragPxl(const QPoint& point, bool drop);
    // Erases an object still dragged in; it belongs to nobody else.
    void eraseDragged();
    // The object dragged in and its bounds, for painting.
    DbObject* dragged() const { return draggedFrameObject_ ? draggedFrameObject_ : draggedEntity_; }
    const QRectF& dragRect() const { return dragRect_; }

private:
    // The view's deferred work reports the objects collected here.
    friend class View;

    View& view_;
    IIdeAdapter* adapter_ = nullptr;
    std::vector<DbObjectReader> addedObjects_;
    std::vector<DbObjectReader> changedObjects_;
    std::vector<std::string> deletedIds_;
    DbObject* draggedFrameObject_ = nullptr;
    DbObject* draggedEntity_ = nullptr;
    QRectF dragRect_;
};

}  // namespace kx
