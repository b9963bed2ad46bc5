#pragma once
// The selection of one view: the active editor with what it has selected, the entity last
// pressed, hit tests, and the block and set whose anchor slots are shown.

#include <QPointF>
#include <QPolygonF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/data/data.h"
#include "kx/entity/entitymouseevent.h"
#include "kx/value/objectref.h"

namespace kx {

class BlockRef;
class DbEntity;
class DbSet;
class IEditor;
class IEntityFilter;
class View;

class KIV_API ViewSelection {
public:
    explicit ViewSelection(View& view) : view_(view) {}
    ViewSelection(const ViewSelection&) = delete;
    ViewSelection& operator=(const ViewSelection&) = delete;

    bool hintTest(const QPointF& world, IEntityFilter* filter, double tolerance);
    DbEntity* hintTestForEvent(const QPointF& world, int kind,
                               std::vector<EntityMouseEvent>& events);

    void select(DbEntity* entity);
    const DbObjectReader& selectedEntity() const { return pressedEntity_; }
    bool selectByPolygon(const QPolygonF& polygon, bool crossing, std::vector<DbEntity*>& out);
    bool setSelection(const std::vector<std::string>& ids);
    bool setSelectionByObject(const std::vector<DbObjectReader>& objects);
    bool appendToSelection(DbEntity* entity);
    void clearSelection();
    void getSelection(std::vector<DbObjectReader>& out, bool sorted);
    DbEntity* entityUnderGrip() const;
    bool setAnchorBaseEntity(BlockRef* block, DbSet* set);
    bool showAnchorSlot(BlockRef* block, DbSet* set) const;
    void clearPressedEntity() { pressedEntity_ = DbObjectReader(); }
    void clearAnchorBase() {
        anchorBaseBlock_ = nullptr;
        anchorBaseSet_ = nullptr;
    }

    bool addEditorSupport(const std::string& name);
    bool setEditor(const std::string& name);
    void resetEditorTable();
    IEditor* editor() const { return editor_; }
    // Deletes the active editor; the view has none until the next setEditor.
    void endEditor();
    unsigned editorFeatures() const;
    const Data& editorTable() const { return editorTable_; }

private:
    View& view_;
    DbObjectReader pressedEntity_;
    IEditor* editor_ = nullptr;
    Data editorTable_;
    BlockRef* anchorBaseBlock_ = nullptr;
    DbSet* anchorBaseSet_ = nullptr;
};

}  // namespace kx
