/*
 * Stands in as an IEditor where nothing is to be edited: each override returns at once with false,
 * zero, a null pointer or no effect. It adds no fields, and the definition and view go straight to
 * the IEditor constructor. No override reads its arguments, so null entities and events make no
 * difference here.
 */
#pragma once
// The editor that does nothing: no selection, no features, every question answered false.

#include "kivcommon/api.h"
#include "kx/edit/ieditor.h"

namespace kx {

class KIV_API DefaultEditor : public IEditor {
public:
    DefaultEditor(EditorDefine& definition, View& view);
    // The factory of the "DefaultEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    void clearSelection() override {}
    Features features() const override { return Features(0); }
    DbEntity* entityUnderGrip() const override { return nullptr; }
    bool appendToSelection(DbObject*) override { return false; }
    bool removeFromSelection(DbObject*) override { return false; }
    bool setSelection(const std::vector<DbObjectReader>&) override { return false; }
    // The caller's vector is left as it was, not cleared, so entries already in it remain.
    void getSelection(std::vector<DbObjectReader>&, bool) const override {}
    int selectionCount() const override { return 0; }
    bool refresh() override { return false; }
    bool updateGrips() override { return false; }
    // Returns false without writing to the data tree.
    bool copySelection(Data&, const Variable&) override { return false; }
    bool deleteSelection(View&) override { return false; }
    bool hasSelection() const override { return false; }
    bool decoratesEntities() const override { return false; }
    void drawEntityDecoration(QPainter&, DbEntity*) override {}
    void draw(QPainter&) override {}
    // The bool reference is not written; a caller that reads it afterwards must have set it
    // beforehand.
    bool mousePress(const QPointF&, Qt::KeyboardModifiers, bool, bool&) override { return false; }
    bool mouseMove(const QPointF&, const QPointF&, Qt::KeyboardModifiers, bool) override {
        return false;
    }
    bool mouseRelease(const QPointF&, Qt::KeyboardModifiers) override { return false; }
    bool keyPress(QKeyEvent*) override { return false; }
    bool reserved() override { return false; }
    bool hover(const QPointF&) override { return false; }
    void beginCommand(Command&, bool) override {}
    void endCommand(bool) override {}
    bool isEditing(DbEntity*) const override { return false; }
    bool isSelected(DbEntity*) const override { return false; }
};

}  // namespace kx
