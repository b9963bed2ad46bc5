#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/edit/propertyeditor.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/source/runlater.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

using classdeftest::TestObject;
using kx::DbObjectReader;
using kx::PropertyEditor;
using kx::Variable;

namespace {

// A test object whose interactive edit answers a prepared value, or refuses.
class EditingObject : public TestObject {
public:
    using TestObject::TestObject;
    mutable int edits = 0;
    bool accept = true;
    long long answer = 0;

protected:
    bool onEdit(kx::View&, const std::string&, const Variable&, Variable& out) const override {
        ++edits;
        if (!accept) return false;
        out.set(answer);
        return true;
    }
};

kx::DbObject* makeEditingObject(kx::ClassDefine* definition, kx::IObjectContainer* container) {
    return new EditingObject(definition, container);
}

// Counts the notifications of the editor it is attached to.
class CountingHandler : public PropertyEditor::IHandler {
public:
    void onPropertyChanged() override { ++propertyChanges; }
    void onSelectionChanged() override { ++selectionChanges; }
    int propertyChanges = 0;
    int selectionChanges = 0;
};

// Holds run-later work of the views until the test is over.
class HeldRunlater {
public:
    HeldRunlater() : previous_(kx::runlaterQueue()) {
        kx::runlaterQueue().append = [](kx::IRunlaterResponse*, int) { return true; };
        kx::runlaterQueue().remove = [](kx::IRunlaterResponse*) {};
    }
    ~HeldRunlater() { kx::runlaterQueue() = previous_; }

private:
    kx::RunlaterQueue previous_;
};

long long intOf(const kx::DbObject* object, const std::string& name) {
    Variable value;
    long long out = -1;
    if (object && object->get(name, value) == kx::RES_SUCCESS) value.get(out);
    return out;
}

const std::wstring kWidthKey = L"几何信息.width";

class PropertyEditorTest : public ::testing::Test {
protected:
    PropertyEditorTest() {
        kx::setRunMode(false);
        // Labels come from the translation table, which falls back to the text.
        ownLanguageTable_ = kx::tr("pet", L"probe").empty();
        if (ownLanguageTable_) kx::createLanguageTable();
        shapeClass_ = classdeftest::makeClass("pet.shape", "", R"d(r{
            define{ enums{ kinds{ a=1; b=2 } } }
            interface{ properties{
                width{ type="int"; access=199; category=2 }
                solo{ type="int"; access=7; category=2 }
                kind{ type="int"; access=71; category=2; enum="kinds" }
                badwidth{ type="int"; access=71; category=2 }
                hidden{ type="int"; access=3; category=2 }
            } } })d",
                                              makeEditingObject);
        otherClass_ = classdeftest::makeClass("pet.other", "", R"d(r{
            define{ enums{ kinds{ a=1; c=3 } } }
            interface{ properties{
                width{ type="int"; access=71; category=2 }
                kind{ type="int"; access=71; category=2; enum="kinds" }
            } } })d",
                                              makeEditingObject);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<kx::View>(model_, nullptr);
    }
    ~PropertyEditorTest() override {
        view_.reset();
        model_.clear();
        if (ownLanguageTable_) kx::destroyLanguageTable();
    }

    EditingObject* add(const std::string& className, const std::string& id, long long width) {
        auto* object = static_cast<EditingObject*>(kx::createObject(className, nullptr));
        object->setId(id);
        for (const char* name : {"width", "solo", "kind", "badwidth"}) {
            Variable value(width);
            object->values[name] = value;
        }
        block_->append(object, false);
        return object;
    }

    int undoCount() { return model_.actionHistory().undoCount(); }
    std::string lastActionName() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names.empty() ? std::string() : names.back();
    }

    bool ownLanguageTable_ = false;
    HeldRunlater held_;
    std::unique_ptr<kx::ClassDefine> shapeClass_;
    std::unique_ptr<kx::ClassDefine> otherClass_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<kx::View> view_;
};

TEST_F(PropertyEditorTest, OneObjectShowsItsShownClassPropertiesAndTheViewsObjectType) {
    EditingObject* a = add("pet.shape", "a", 3);
    PropertyEditor editor(*view_);
    ASSERT_TRUE(editor.setSelection(view_.get(), {DbObjectReader(a)}));

    // The view's own row comes first, then the class's shown properties by name.
    std::vector<std::string> names;
    for (int i = 0; i < editor.count(); ++i) names.push_back(editor.at(i).name());
    EXPECT_EQ(names, (std::vector<std::string>{"objecttype", "badwidth", "kind", "solo", "width"}));

    PropertyEditor::Field& width = editor.at(kWidthKey);
    ASSERT_TRUE(width.isValid());
    EXPECT_EQ(width.group(), kWidthKey);
    EXPECT_EQ(width.label(), L"width");
    EXPECT_EQ(width.access(), 199);
    EXPECT_TRUE(width.at(0).is(a));
    long long shown = 0;
    EXPECT_TRUE(width.value().get(shown));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(editor.at(L"几何信息.kind").enumDefine().getInt("b", 0), 2);
    EXPECT_FALSE(editor.at(L"几何信息.hidden").isValid());
    EXPECT_FALSE(editor.selectChanged());
}

TEST_F(PropertyEditorTest, MergedFieldWritesEveryOwnerInOneUndoableAction) {
    EditingObject* a = add("pet.shape", "a", 3);
    EditingObject* b = add("pet.shape", "b", 5);
    PropertyEditor editor(*view_);
    editor.setSelection(view_.get(), {DbObjectReader(a), DbObjectReader(b)});

    PropertyEditor::Field& width = editor.at(kWidthKey);
    ASSERT_TRUE(width.isValid());
    EXPECT_EQ(width.ownerCount(), 2);
    long long shown = 0;
    width.value().get(shown);
    EXPECT_EQ(shown, 3);  // the first owner's value

    const int before = undoCount();
    EXPECT_EQ(editor.modifyValueByEditor(kWidthKey, Variable(9LL)), kx::RES_SUCCESS);
    EXPECT_EQ(intOf(a, "width"), 9);
    EXPECT_EQ(intOf(b, "width"), 9);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastActionName(), "修改属性:width");
    editor.at(kWidthKey).value().get(shown);
    EXPECT_EQ(shown, 9);

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(intOf(a, "width"), 3);
    EXPECT_EQ(intOf(b, "width"), 5);
}

TEST_F(PropertyEditorTest, MultiSelectionKeepsOnlyFieldsEveryObjectShares) {
    EditingObject* a = add("pet.shape", "a", 1);
    EditingObject* b = add("pet.shape", "b", 2);
    EditingObject* c = add("pet.other", "c", 3);
    PropertyEditor editor(*view_);
    editor.setSelection(view_.get(), {DbObjectReader(a), DbObjectReader(b), DbObjectReader(c)});

    std::vector<std::string> names;
    for (int i = 0; i < editor.count(); ++i) names.push_back(editor.at(i).name());
    // "solo" is not mergeable, "badwidth" is missing on c, "kind" has different enumerations;
    // the view's single object-type row stays with its one owner.
    EXPECT_EQ(names, (std::vector<std::string>{"objecttype", "width"}));
    EXPECT_EQ(editor.at(0).group(), L"选择集 (3).objecttype");
    EXPECT_TRUE(editor.at(0).at(0).is(view_.get()));
    EXPECT_EQ(editor.at(kWidthKey).ownerCount(), 3);
    EXPECT_TRUE(editor.objectAt(1).is(b));
    EXPECT_FALSE(editor.objectAt(3).isValid());
}

TEST_F(PropertyEditorTest, ConflictingDefinitionsExcludeTheNameUntilReset) {
    EditingObject* a = add("pet.shape", "a", 1);
    EditingObject* b = add("pet.shape", "b", 2);
    EditingObject* c = add("pet.shape", "c", 3);
    const auto& solo = shapeClass_->findPropertyDefine("solo");
    PropertyEditor editor;  // stand-alone
    EXPECT_TRUE(editor.append(a, solo));
    EXPECT_FALSE(editor.append(b, solo));  // not mergeable: dropped
    EXPECT_EQ(editor.count(), 0);
    EXPECT_FALSE(editor.append(c, solo));  // excluded
    EXPECT_EQ(editor.count(), 0);
    editor.reset();
    EXPECT_TRUE(editor.append("solo", c));

    // Described fields: a single one never merges.
    PropertyEditor described;
    EXPECT_TRUE(
        described.append("x", L"X", a, L"g", true, Variable(1LL), true, 15, kx::Data::none()));
    EXPECT_FALSE(
        described.append("x", L"X", b, L"g", true, Variable(2LL), false, 15, kx::Data::none()));
    EXPECT_FALSE(described.at(L"g.x").isValid());
    // Not shown, or no value to copy: no field.
    EXPECT_FALSE(
        described.append("y", L"Y", a, L"g", true, Variable(1LL), false, 3, kx::Data::none()));
    EXPECT_FALSE(
        described.append("z", L"Z", a, L"g", true, Variable(), false, 15, kx::Data::none()));
    EXPECT_FALSE(described.append("z", L"Z", nullptr, L"g", true, Variable(1LL), false, 15,
                                  kx::Data::none()));
    // An incompatible value stays out without dropping the field.
    EXPECT_TRUE(
        described.append("w", L"W", a, L"g", true, Variable(1LL), false, 15, kx::Data::none()));
    EXPECT_FALSE(described.append("w", L"W", b, L"g", true, Variable(std::string("t")), false, 15,
                                  kx::Data::none()));
    EXPECT_EQ(described.at(L"g.w").ownerCount(), 1);
}

TEST_F(PropertyEditorTest, UnknownKeysAndIndexesGiveTheNoneField) {
    PropertyEditor editor(*view_);
    EXPECT_FALSE(editor.at(0).isValid());
    EXPECT_FALSE(editor.at(-1).isValid());
    EXPECT_FALSE(editor.at(L"no.such").isValid());
    Variable out;
    EXPECT_EQ(editor.editValueByEditor(L"no.such", out), kx::RES_NOT_HANDLED);
    EXPECT_EQ(editor.modifyValueByEditor(L"no.such", Variable(1LL)), kx::RES_NOT_HANDLED);
    EXPECT_FALSE(editor.updateValue());
}

TEST_F(PropertyEditorTest, RefusedWriteStillWritesAndRecordsTheOtherOwners) {
    EditingObject* a = add("pet.shape", "a", 1);
    EditingObject* b = add("pet.shape", "b", 2);
    PropertyEditor editor(*view_);
    editor.setSelection(view_.get(), {DbObjectReader(a), DbObjectReader(b)});
    a->writes.clear();
    b->writes.clear();
    EXPECT_EQ(editor.modifyValueByEditor(L"几何信息.badwidth", Variable(7LL)), kx::RES_ERROR);
    EXPECT_EQ(a->writes, (std::vector<std::string>{"badwidth"}));
    EXPECT_EQ(b->writes, (std::vector<std::string>{"badwidth"}));
    EXPECT_EQ(lastActionName(), "修改属性:badwidth");
}

TEST_F(PropertyEditorTest, InteractiveEditAsksTheFirstOwnerOnceOrCancels) {
    EditingObject* a = add("pet.shape", "a", 1);
    EditingObject* b = add("pet.shape", "b", 2);
    PropertyEditor editor(*view_);
    editor.setSelection(view_.get(), {DbObjectReader(a), DbObjectReader(b)});

    // Cancelled: nothing written, no new action.
    a->accept = false;
    const int before = undoCount();
    Variable out;
    EXPECT_EQ(editor.editValueByEditor(kWidthKey, out), PropertyEditor::EditCancelled);
    EXPECT_EQ(static_cast<int>(PropertyEditor::EditCancelled), 8);
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(intOf(a, "width"), 1);
    EXPECT_EQ(intOf(b, "width"), 2);

    a->accept = true;
    a->answer = 42;
    a->edits = b->edits = 0;
    EXPECT_EQ(editor.editValueByEditor(kWidthKey, out), kx::RES_SUCCESS);
    EXPECT_EQ(a->edits, 1);
    EXPECT_EQ(b->edits, 0);
    EXPECT_EQ(intOf(a, "width"), 42);
    EXPECT_EQ(intOf(b, "width"), 42);
    long long value = 0;
    EXPECT_TRUE(out.get(value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(PropertyEditorTest, HandlersAreAttachedToOneEditorAtATime) {
    PropertyEditor first(*view_);
    PropertyEditor second(*view_);
    auto a = std::make_unique<CountingHandler>();
    CountingHandler b;
    first.attach(a.get());
    EXPECT_EQ(a->editor(), &first);
    first.attach(&b);
    EXPECT_EQ(a->editor(), nullptr);
    EXPECT_EQ(first.handler(), &b);
    second.attach(&b);  // moves over
    EXPECT_EQ(first.handler(), nullptr);
    EXPECT_EQ(b.editor(), &second);
    second.attach(a.get());
    a.reset();  // a dying handler detaches itself
    EXPECT_EQ(second.handler(), nullptr);
    {
        PropertyEditor shortLived(*view_);
        shortLived.attach(&b);
    }
    EXPECT_EQ(b.editor(), nullptr);
}

TEST_F(PropertyEditorTest, NotificationsAndValueRefresh) {
    EditingObject* a = add("pet.shape", "a", 1);
    PropertyEditor editor(*view_);
    CountingHandler handler;
    editor.attach(&handler);
    editor.setSelection(view_.get(), {DbObjectReader(a)});
    EXPECT_EQ(handler.selectionChanges, 1);

    a->set("width", Variable(6LL));
    EXPECT_FALSE(editor.updateValue());
    EXPECT_EQ(handler.propertyChanges, 1);
    long long shown = 0;
    editor.at(kWidthKey).value().get(shown);
    EXPECT_EQ(shown, 6);

    // A field whose owner is gone keeps its value.
    a->erase();
    editor.updateValue();
    editor.at(kWidthKey).value().get(shown);
    EXPECT_EQ(shown, 6);

    editor.reset();
    EXPECT_TRUE(editor.selectChanged());
    EXPECT_EQ(editor.count(), 0);
    EXPECT_EQ(handler.selectionChanges, 1);  // reset does not notify
    editor.propertyChanged();
    editor.selectionChanged();
    EXPECT_EQ(handler.propertyChanges, 3);
    EXPECT_EQ(handler.selectionChanges, 2);
}

}  // namespace
