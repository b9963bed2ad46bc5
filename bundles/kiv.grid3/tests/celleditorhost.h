#pragma once
// The host of the cell-editor tests: a controller double (a Qt widget as the editors' parent,
// the binding, the editor factory) that records every listener call, answers writeField and
// the owner's questions as scripted, and ends an edit as the controller's cache does: on
// Enter, commit or cancel it writes a modified value (commit only), closes the editor and
// forgets it.

#include <QColor>
#include <QSize>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/editorfactory.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btree.h"

namespace grid3test {

class EditorHost : public G3::IController, public G3::DBObject {
public:
    EditorHost() : factory_(this) { widget_.resize(400, 300); }
    ~EditorHost() { closeEditor(); }

    // Listener calls in order: "write <text>", "enter 1", "commit 0", "cancel 1".
    std::vector<std::string> calls;
    bool acceptWrites = true;
    bool endsEdits = true;
    float scale = 1.0f;
    bool clickEdit = false;
    bool keyboard = false;
    kiv::IComponent* owner = nullptr;
    kiv::data::Record define;
    // initCustomCombox: answered when set, with these entries and text entry.
    bool customAnswer = false;
    std::vector<std::wstring> customEntries;
    bool customEditable = true;
    // Run during writeField (e.g. to raise the data generation).
    std::function<void()> duringWrite;

    // The cell of the record; the nil field when it has none.
    kiv::BField cell(const std::string& key, const std::wstring& field) {
        kiv::BTree node;
        kiv::BField value;
        if (getRecord(key, node) != kiv::RESULT_OK || !node.getValue(field, value)) {
            return kiv::BField::nil();
        }
        return value;
    }

    // Creates, loads and activates the editor of the key as the cache does; null (and no edit)
    // when the factory declines. A picker ends its edit inside activate, so the answer may be
    // gone already: check editor() afterwards.
    G3::IEditor* open(const std::wstring& key, const std::string& record, const std::wstring& field,
                      int reason = 2) {
        closeEditor();
        editor_ = factory_.create(key, reason, this, field, record, cell(record, field), &widget_);
        if (editor_ == nullptr) return nullptr;
        G3::IEditor* opened = editor_;
        opened->setValue(cell(record, field));
        opened->activate();
        return opened;
    }
    G3::IEditor* editor() const { return editor_; }
    int endings = 0;

    void endEdit(bool withCommit) {
        if (editor_ == nullptr) return;
        ++endings;
        if (withCommit && editor_->isModified()) editor_->commit();
        closeEditor();
    }
    void closeEditor() {
        if (editor_ == nullptr) return;
        G3::IEditor* closing = editor_;
        editor_ = nullptr;
        closing->close();
    }

    bool writeField(kiv::BField& field) override {
        calls.push_back("write " + field.toString());
        if (duringWrite) duringWrite();
        return acceptWrites;
    }
    void onEditorEnter(bool focus) override {
        calls.push_back(std::string("enter ") + (focus ? "1" : "0"));
        if (endsEdits) endEdit(true);
    }
    void onEditorCommit(bool focus) override {
        calls.push_back(std::string("commit ") + (focus ? "1" : "0"));
        if (endsEdits) endEdit(true);
    }
    void onEditorCancel(bool focus) override {
        calls.push_back(std::string("cancel ") + (focus ? "1" : "0"));
        if (endsEdits) endEdit(false);
    }
    kiv::IComponent* component() override { return owner; }
    float unitScale() override { return scale; }
    float fontScale() override { return 1.0f; }
    QPaintDevice* paintDevice() override { return nullptr; }
    QWidget* widget() override { return &widget_; }
    const QSize* textPadding() override { return &padding_; }
    const QColor* backgroundColor() override { return &background_; }
    kiv::BTree& currentTree() override { return tree_; }
    bool isClickEdit() override { return clickEdit; }
    bool containsKey(const std::string&) override { return true; }
    const kiv::data::Record& editorDefine(const std::string&, const std::wstring&) override {
        return define;
    }
    GCache* cache() override { return nullptr; }
    GRenderFactories& renderFactories() override { return *renderFactories_; }
    GEditorFactory& editorFactories() override { return factory_; }
    G3::DBObject* dbObject() override { return this; }
    void setTextMode(int mode) override { textMode_ = mode; }
    int textMode() override { return textMode_; }
    bool initCustomCombox(const std::string*, const std::wstring*, std::vector<std::wstring>* items,
                          bool* editable) override {
        if (!customAnswer) return false;
        *items = customEntries;
        *editable = customEditable;
        return true;
    }
    bool formatField(kiv::BField&, std::wstring*) override { return false; }
    bool fieldTooltip(const std::string*, const std::wstring*, std::wstring*) override {
        return false;
    }
    void setSupportKeyboard(bool on) override { keyboard = on; }
    bool supportKeyboard() override { return keyboard; }

    QWidget& parentWidget() { return widget_; }

private:
    QWidget widget_;
    GEditorFactory factory_;
    G3::IEditor* editor_ = nullptr;
    QSize padding_{1, 0};
    QColor background_{252, 252, 252};
    kiv::BTree tree_;
    GRenderFactories* renderFactories_ = nullptr;
    int textMode_ = 1;
};

}  // namespace grid3test
