// Objects' context menus: what each class level adds, which level carries out the chosen
// command, and the object strip that lets its objects show their own menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/editordefine.h"
#include "kx/entity/connector.h"
#include "kx/entity/curve.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/widget/qpxledit.h"
#include "kx/widget/qpxlobjectlist.h"
#include "kx/widget/qpxlview.h"

namespace {

using entitytest::Box;
using entitytest::mixedPath;
using entitytest::polyline;
using kx::IEditor;

// Stands in for the menu loop: records the entries shown ("-" a separator, a disabled entry
// ends in " (off)") and triggers the entry titled `pick`; `during` runs first.
class MenuPick {
public:
    explicit MenuPick(const std::string& pick = std::string(),
                      std::function<void()> during = nullptr) {
        kx::ContextMenu::setExecHook([this, pick, during](QMenu& menu, const QPoint&) -> QAction* {
            ++shows;
            for (QAction* action : menu.actions()) {
                std::string text = action->isSeparator() ? "-" : action->text().toStdString();
                if (!action->isEnabled()) text += " (off)";
                shown.push_back(text);
            }
            if (during) during();
            for (QAction* action : menu.actions())
                if (!pick.empty() && action->text().toStdString() == pick && action->isEnabled()) {
                    action->trigger();
                    return action;
                }
            return nullptr;
        });
    }
    ~MenuPick() { kx::ContextMenu::setExecHook({}); }
    MenuPick(const MenuPick&) = delete;
    MenuPick& operator=(const MenuPick&) = delete;

    std::vector<std::string> shown;
    int shows = 0;
};

using Entries = std::vector<std::string>;

const Entries kObjectEntries = {"复制 (off)", "删除", "-", "导出到PXL文件..."};
const Entries kZOrderEntries = {"上移", "移动到顶", "下移", "移动到底"};

Entries joined(std::initializer_list<Entries> groups) {
    Entries all;
    for (const Entries& group : groups) {
        if (!all.empty()) all.push_back("-");
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

// A menu group of one entry.
struct Group {
    Group(const char* command, const char* title) {
        data.push("action").setValue("command", command).setValue("title", title);
    }
    kx::Data data{"menu"};
};

// An editor with the grip feature that reports a selection of the chosen size.
class SelectingEditor : public entitytest::TestEditor {
public:
    SelectingEditor(kx::EditorDefine& definition, kx::View& view)
        : TestEditor(definition, view, IEditor::FeatureGrip) {}
    int selectionCount() const override { return selected; }
    int selected = 0;
};

kx::IEditor* makeSelectingEditor(kx::EditorDefine& definition, kx::View& view) {
    return new SelectingEditor(definition, view);
}

SelectingEditor& useSelectingEditor(kx::View& view) {
    static std::unique_ptr<kx::EditorDefine> definition;
    if (!definition)
        definition = std::make_unique<kx::EditorDefine>("CtxSelectingEditor", L"测试编辑",
                                                        &makeSelectingEditor);
    else if (!kx::editorRegistry().find("CtxSelectingEditor"))
        kx::registerEditor(kx::editorRegistry(), definition.get());
    view.addEditorSupport("CtxSelectingEditor");
    view.setEditor("CtxSelectingEditor");
    return dynamic_cast<SelectingEditor&>(*view.editor());
}

class ObjectMenuTest : public ::testing::Test {
protected:
    ObjectMenuTest() {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
    }
    ~ObjectMenuTest() override { kx::ContextMenu::setExecHook({}); }

    Box* addBox(const std::string& id) {
        auto* box = new Box(QRectF(0, 0, 10, 10), nullptr, nullptr);
        box->setId(id);
        block_->append(box, false);
        return box;
    }
    std::vector<std::string> order() {
        std::vector<std::string> ids;
        for (kx::DbObject* object : block_->objects()) ids.push_back(object->id());
        return ids;
    }
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene_.model.actionHistory().getUndoList(names);
        return names;
    }
    // Opens the object's menu with a fresh ContextMenu, after `before` was pushed if given.
    bool open(kx::DbObject& object, const QPointF& point, int grip, std::string& command,
              const kx::Data* before = nullptr) {
        kx::ContextMenu menu(scene_.view, QPoint(5, 5));
        if (before) menu.push(*before);
        return object.onContextMenu(scene_.view, menu, point, grip, command);
    }

    entitytest::Scene scene_;
    kx::BlockRef* block_ = nullptr;
};

// ---- the object level

TEST_F(ObjectMenuTest, ObjectEntriesSitAboveWhatWasPushedBefore) {
    classdeftest::TestObject object(nullptr, nullptr);
    const Group view("view::thing", "视图项");
    MenuPick pick;
    std::string command = "stale";
    EXPECT_FALSE(open(object, QPointF(), -1, command, &view.data));
    EXPECT_EQ(pick.shown, joined({kObjectEntries, {"视图项"}}));
    EXPECT_TRUE(command.empty()) << "dismissed";

    // A party that does not want object entries gets only its own.
    MenuPick again;
    kx::ContextMenu menu(scene_.view, QPoint());
    menu.ignore("object");
    menu.push(view.data);
    EXPECT_FALSE(object.onContextMenu(scene_.view, menu, QPointF(), -1, command));
    EXPECT_EQ(again.shown, Entries{"视图项"});
}

TEST_F(ObjectMenuTest, CopyIsEnabledOnlyWithASelection) {
    classdeftest::TestObject object(nullptr, nullptr);
    SelectingEditor& editor = useSelectingEditor(scene_.view);
    std::string command;
    {
        MenuPick pick("复制");
        EXPECT_FALSE(open(object, QPointF(), -1, command));
        EXPECT_EQ(pick.shown.front(), "复制 (off)");
    }
    editor.selected = 1;
    MenuPick pick("复制");
    EXPECT_TRUE(open(object, QPointF(), -1, command));
    EXPECT_EQ(pick.shown.front(), "复制");
    EXPECT_EQ(command, "DbObject::copy");
}

TEST_F(ObjectMenuTest, OnlyTheViewsObjectCommandsAnswerTrue) {
    struct Case {
        const char* pushedCommand;  // an entry some other party pushed, or null
        const char* title;          // the entry chosen
        const char* command;        // the command given back
        bool answer;
    };
    const Case cases[] = {
        {nullptr, "删除", "DbObject::delete", true},
        {nullptr, "导出到PXL文件...", "DbObject::export", true},
        {"DbObject::paste", "粘贴", "DbObject::paste", true},
        {"zoom::in", "放大", "zoom::in", false},
    };
    classdeftest::TestObject object(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Group pushed(c.pushedCommand ? c.pushedCommand : "", c.title);
        MenuPick pick(c.title);
        std::string command;
        EXPECT_EQ(open(object, QPointF(), -1, command, c.pushedCommand ? &pushed.data : nullptr),
                  c.answer);
        EXPECT_EQ(command, c.command);
    }
}

// ---- the entity level

TEST_F(ObjectMenuTest, EntityAddsTheZOrderGroupBelowTheObjectEntries) {
    Box* box = addBox("a");
    const Group view("view::thing", "视图项");
    MenuPick pick;
    std::string command;
    EXPECT_FALSE(open(*box, QPointF(), -1, command, &view.data));
    EXPECT_EQ(pick.shown, joined({kObjectEntries, kZOrderEntries, {"视图项"}}));
    EXPECT_EQ(pick.shows, 1);
}

TEST_F(ObjectMenuTest, ZOrderCommandsMoveTheEntityAsOneUndoableAction) {
    struct Case {
        const char* id;
        const char* title;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"b", "上移", {"a", "c", "b", "d"}},
        {"b", "移动到顶", {"a", "c", "d", "b"}},
        {"c", "下移", {"a", "c", "b", "d"}},
        {"c", "移动到底", {"c", "a", "b", "d"}},
        // The container keeps the index inside the drawing.
        {"d", "上移", {"a", "b", "c", "d"}},
        {"a", "下移", {"a", "b", "c", "d"}},
    };
    for (const char* id : {"a", "b", "c", "d"}) addBox(id);
    const std::vector<std::string> initial = order();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.title);
        MenuPick pick(c.title);
        std::string command;
        EXPECT_TRUE(open(*block_->find(c.id), QPointF(), -1, command));
        EXPECT_EQ(order(), c.order);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(block_->find(c.order[i])->index(), static_cast<int64_t>(i));
        EXPECT_EQ(undoNames().back(), c.title);
        ASSERT_TRUE(scene_.model.undo());
        EXPECT_EQ(order(), initial);
    }
}

TEST_F(ObjectMenuTest, ZOrderWithoutContainerIsTakenAndChangesNothing) {
    Box loose(QRectF(0, 0, 10, 10), nullptr, nullptr);
    MenuPick pick("移动到顶");
    std::string command;
    EXPECT_TRUE(open(loose, QPointF(), -1, command));
    EXPECT_EQ(command, "DbEntity::top");
    EXPECT_EQ(loose.index(), -1);
    EXPECT_TRUE(undoNames().empty());
}

TEST_F(ObjectMenuTest, EntityLeavesTheObjectCommandsToTheView) {
    addBox("a");
    Box* box = addBox("b");
    MenuPick pick("删除");
    std::string command;
    EXPECT_TRUE(open(*box, QPointF(), -1, command));
    EXPECT_EQ(command, "DbObject::delete");
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(undoNames().empty());

    // Not an entity command: given back, not taken.
    const Group other("other::thing", "其他");
    MenuPick again("其他");
    EXPECT_FALSE(open(*box, QPointF(), -1, command, &other.data));
    EXPECT_EQ(command, "other::thing");
}

TEST_F(ObjectMenuTest, EntityDeletedWhileItsMenuIsOpenIsLeftAlone) {
    addBox("a");
    Box* box = addBox("b");
    MenuPick pick("上移", [box] { delete box; });
    std::string command;
    kx::ContextMenu menu(scene_.view, QPoint());
    EXPECT_FALSE(box->onContextMenu(scene_.view, menu, QPointF(), -1, command));
    EXPECT_EQ(order(), std::vector<std::string>{"a"});
    EXPECT_TRUE(undoNames().empty());
}

// ---- the curve

class CurveMenuTest : public ObjectMenuTest {
protected:
    CurveMenuTest() {
        curve_ = dynamic_cast<kx::DbCurve*>(kx::createObject("curve", nullptr));
        if (curve_) block_->append(curve_, false);
    }
    kx::DbCurve* curve_ = nullptr;
};

TEST_F(CurveMenuTest, AwayFromGripsTheGripEditorOffersNodeInsertion) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), polyline({{0, 0}, {10, 0}, {10, 10}}));
    std::string command;
    {
        MenuPick pick;
        EXPECT_FALSE(open(*curve_, QPointF(11, 5), -1, command));
        EXPECT_EQ(pick.shown, joined({kObjectEntries, kZOrderEntries})) << "no grip editor";
    }
    entitytest::useTestEditor(scene_.view, IEditor::FeatureGrip);
    MenuPick pick("添加直线节点");
    EXPECT_TRUE(open(*curve_, QPointF(11, 5), -1, command));
    EXPECT_EQ(pick.shown,
              joined({kObjectEntries, kZOrderEntries, {"添加直线节点", "添加曲线节点"}}));
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {11, 5}, {10, 10}}));
    EXPECT_EQ(undoNames(), std::vector<std::string>{"添加曲线直线段"});
    ASSERT_TRUE(scene_.model.undo());
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {10, 10}}));
}

TEST_F(CurveMenuTest, GripEntriesFollowWhatTheElementAllows) {
    ASSERT_NE(curve_, nullptr);
    struct Case {
        QPainterPath path;
        int grip;
        Entries nodeEntries;
    };
    const Case cases[] = {
        {mixedPath(), 1, {"删除节点", "转换为曲线段"}},
        {mixedPath(), 4, {"删除节点", "转换为线段"}},
        {mixedPath(), 2, {"删除节点 (off)"}},  // a control point
        {mixedPath(), 0, {"删除节点"}},        // the start, followed by a line
        {polyline({{0, 0}, {10, 0}}), 1, {"删除节点 (off)", "转换为曲线段"}},
        // The start of a lone segment: removing it would leave no shape.
        {polyline({{0, 0}, {10, 0}}), 0, {"删除节点 (off)"}},
    };
    entitytest::useTestEditor(scene_.view, IEditor::FeatureGrip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip);
        curve_->importFrom(QPen(), QBrush(), c.path);
        MenuPick pick;
        std::string command;
        EXPECT_FALSE(open(*curve_, QPointF(), c.grip, command));
        EXPECT_EQ(pick.shown, joined({kObjectEntries, kZOrderEntries, c.nodeEntries}));
        EXPECT_EQ(curve_->path(), c.path);
    }
}

TEST_F(CurveMenuTest, ChosenNodeCommandsChangeThePathUndoably) {
    ASSERT_NE(curve_, nullptr);
    struct Case {
        int grip;
        const char* title;
        QPainterPath after;
        const char* action;
    };
    const Case cases[] = {
        {4, "转换为线段", polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), "转换曲线到直线"},
        {4, "删除节点", polyline({{0, 0}, {10, 0}, {30, 0}}), "删除曲线节点"},
        {5, "删除节点",
         [] {
             QPainterPath p;
             p.moveTo(0, 0);
             p.lineTo(10, 0);
             p.cubicTo(QPointF(10, 5), QPointF(20, 5), QPointF(20, 0));
             return p;
         }(),
         "删除曲线节点"},
    };
    entitytest::useTestEditor(scene_.view, IEditor::FeatureGrip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        curve_->importFrom(QPen(), QBrush(), mixedPath());
        MenuPick pick(c.title);
        std::string command;
        EXPECT_TRUE(open(*curve_, QPointF(), c.grip, command));
        EXPECT_EQ(curve_->path(), c.after);
        EXPECT_EQ(undoNames().back(), c.action);
        ASSERT_TRUE(scene_.model.undo());
        EXPECT_EQ(curve_->path(), mixedPath());
    }

    // A line becomes a cubic ending at the same point.
    curve_->importFrom(QPen(), QBrush(), mixedPath());
    MenuPick pick("转换为曲线段");
    std::string command;
    EXPECT_TRUE(open(*curve_, QPointF(), 1, command));
    EXPECT_EQ(curve_->path().elementCount(), 8);
    EXPECT_EQ(curve_->path().elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_EQ(QPointF(curve_->path().elementAt(3)), QPointF(10, 0));
    EXPECT_EQ(undoNames().back(), "转换直线到曲线");
}

TEST_F(CurveMenuTest, EntityCommandsAreNotTakenForNodeCommands) {
    ASSERT_NE(curve_, nullptr);
    addBox("top");
    curve_->importFrom(QPen(), QBrush(), mixedPath());
    entitytest::useTestEditor(scene_.view, IEditor::FeatureGrip);
    MenuPick pick("上移");
    std::string command;
    EXPECT_TRUE(open(*curve_, QPointF(15, 1), -1, command));
    EXPECT_EQ(curve_->index(), 1);
    EXPECT_EQ(curve_->path(), mixedPath());
    EXPECT_EQ(undoNames(), std::vector<std::string>{"上移"});
}

TEST_F(CurveMenuTest, NodeCommandsRunWhoeverOfferedThem) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), polyline({{0, 0}, {10, 0}, {10, 10}}));
    // No grip editor: the curve adds nothing, but a pushed node command still runs.
    const Group pushed("DbCurve::add_line", "外部添加");
    MenuPick pick("外部添加");
    std::string command;
    EXPECT_TRUE(open(*curve_, QPointF(11, 5), -1, command, &pushed.data));
    EXPECT_EQ(curve_->path().elementCount(), 4);
}

TEST_F(CurveMenuTest, CurveDeletedWhileItsMenuIsOpenIsLeftAlone) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), polyline({{0, 0}, {10, 0}, {10, 10}}));
    entitytest::useTestEditor(scene_.view, IEditor::FeatureGrip);
    kx::DbCurve* curve = curve_;
    curve_ = nullptr;
    MenuPick pick("添加直线节点", [curve] { delete curve; });
    std::string command;
    kx::ContextMenu menu(scene_.view, QPoint());
    EXPECT_FALSE(curve->onContextMenu(scene_.view, menu, QPointF(11, 5), -1, command));
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(undoNames().empty());
}

// ---- the connector

class ConnectorMenuTest : public ObjectMenuTest {
protected:
    ConnectorMenuTest() {
        conn_ = dynamic_cast<kx::DbConnector*>(kx::createObject("conn", nullptr));
        if (conn_) block_->append(conn_, false);
    }
    void setStyle(int style) { conn_->set("style", kx::Variable(static_cast<long long>(style))); }
    kx::DbConnector* conn_ = nullptr;
};

TEST_F(ConnectorMenuTest, AddingANodeSwitchesToTheEditedStyle) {
    ASSERT_NE(conn_, nullptr);
    struct Case {
        int style;
        int editedStyle;
        QPainterPath::ElementType inserted;
    };
    const Case cases[] = {
        {kx::DbConnector::Line2P, kx::DbConnector::Polyline, QPainterPath::LineToElement},
        {kx::DbConnector::Curve2P, kx::DbConnector::Curve, QPainterPath::CurveToElement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        setStyle(c.style);
        conn_->updateEntity();
        const QPainterPath before = conn_->path();
        MenuPick pick("添加节点");
        std::string command;
        EXPECT_TRUE(open(*conn_, QPointF(25, 3), -1, command));
        EXPECT_EQ(pick.shown, joined({kObjectEntries, kZOrderEntries, {"添加节点"}}));
        EXPECT_EQ(conn_->style(), c.editedStyle);
        EXPECT_EQ(conn_->path().elementCount(),
                  before.elementCount() + (c.inserted == QPainterPath::LineToElement ? 1 : 3));
        EXPECT_EQ(conn_->path().elementAt(1).type, c.inserted);
        EXPECT_EQ(undoNames().back(), "添加节点");
        ASSERT_TRUE(scene_.model.undo());
        EXPECT_EQ(conn_->style(), c.style);
        EXPECT_EQ(conn_->path(), before);
    }
}

TEST_F(ConnectorMenuTest, GripMenuOnlyForEditedStyles) {
    ASSERT_NE(conn_, nullptr);
    conn_->updateEntity();
    MenuPick pick("删除节点");
    std::string command = "stale";
    EXPECT_FALSE(open(*conn_, QPointF(), 1, command));
    EXPECT_EQ(pick.shows, 0) << "no menu for the automatic routes";
}

TEST_F(ConnectorMenuTest, RemoveIsEnabledOnlyWhereADeletionApplies) {
    ASSERT_NE(conn_, nullptr);
    QPainterPath oneCubic;
    oneCubic.moveTo(0, 0);
    oneCubic.cubicTo(QPointF(10, 0), QPointF(20, 10), QPointF(30, 10));
    struct Case {
        int style;
        QPainterPath path;
        int grip;
        bool enabled;
    };
    const Case cases[] = {
        {kx::DbConnector::Polyline, polyline({{0, 0}, {10, 0}, {10, 10}}), 1, true},
        {kx::DbConnector::Polyline, polyline({{0, 0}, {10, 0}}), 1, false},
        {kx::DbConnector::Curve, oneCubic, 3, false},
        {kx::DbConnector::Curve, oneCubic, 1, false},  // a control point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip);
        conn_->importFrom(QPen(), c.path);
        setStyle(c.style);
        MenuPick pick("删除节点");
        std::string command;
        EXPECT_EQ(open(*conn_, QPointF(), c.grip, command), c.enabled);
        EXPECT_EQ(pick.shown.back(), c.enabled ? "删除节点" : "删除节点 (off)");
        if (c.enabled) {
            EXPECT_EQ(conn_->path(), polyline({{0, 0}, {10, 10}}));
            EXPECT_EQ(undoNames().back(), "删除节点");
        }
    }
}

TEST_F(ConnectorMenuTest, ConnectorDeletedWhileItsMenuIsOpenIsLeftAlone) {
    ASSERT_NE(conn_, nullptr);
    setStyle(kx::DbConnector::Polyline);
    kx::DbConnector* conn = conn_;
    conn_ = nullptr;
    MenuPick pick("添加节点", [conn] { delete conn; });
    std::string command;
    kx::ContextMenu menu(scene_.view, QPoint());
    EXPECT_FALSE(conn->onContextMenu(scene_.view, menu, QPointF(25, 3), -1, command));
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(undoNames().empty());
}

// ---- the object strip

// A non-visual object that adds an entry of its own and handles it.
class MenuObject : public classdeftest::TestObject {
public:
    MenuObject(kx::ClassDefine* definition, kx::IObjectContainer* container)
        : TestObject(definition, container) {}

    bool onContextMenu(kx::View& view, kx::ContextMenuEntries& menu, const QPointF& point,
                       int flags, std::string& command) override {
        seenView = &view;
        seenPoint = point;
        seenFlags = flags;
        menu.push(Group("MenuObject::own", "自有项").data);
        if (DbObject::onContextMenu(view, menu, point, flags, command)) return true;
        if (command != "MenuObject::own") return false;
        ++ownRuns;
        return true;
    }

    kx::View* seenView = nullptr;
    QPointF seenPoint;
    int seenFlags = 0;
    int ownRuns = 0;
};

kx::DbObject* makeMenuObject(kx::ClassDefine* definition, kx::IObjectContainer* container) {
    return new MenuObject(definition, container);
}

class StripMenuTest : public ::testing::Test {
protected:
    StripMenuTest()
        : objectClass_((entitytest::ensureGuiApplication(),
                        classdeftest::makeClass("ctxobject", "", "r{}", makeMenuObject))),
          edit(std::make_unique<QPxlEdit>()),
          list(nullptr, edit.get()) {
        kx::setRunMode(false);
        edit->resize(400, 300);
        edit->show();
        auto* block = new kx::BlockRef();
        edit->view()->kxmodel().attach(*block);
        object = dynamic_cast<MenuObject*>(kx::createObject("ctxobject", nullptr));
        if (object) {
            object->setId("m1");
            block->append(object, false);
        }
        list.resize(300, 60);
        list.show();
        list.setShowView(true);
        list.onAddObject();
    }
    ~StripMenuTest() override {
        kx::ContextMenu::setExecHook({});
        list.setEdit(nullptr);
    }

    kx::BlockRef& block() { return edit->view()->kxmodel().block(); }
    QPoint itemPoint() {
        return list.listWidget()->visualItemRect(list.listWidget()->item(0)).center();
    }
    void rightClick(const QPoint& pos) { emit list.listWidget()->customContextMenuRequested(pos); }

    std::unique_ptr<kx::ClassDefine> objectClass_;
    std::unique_ptr<QPxlEdit> edit;
    QPxlObjectList list;
    MenuObject* object = nullptr;
};

TEST_F(StripMenuTest, TheObjectShowsTheStripsMenuWithItsOwnEntries) {
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(list.listWidget()->count(), 1);
    const QPoint at = itemPoint();
    {
        MenuPick pick("自有项");
        rightClick(at);
        // No object entries: the strip does not want them.
        EXPECT_EQ(pick.shown, (Entries{"自有项", "-", "删除", "-", "隐藏对象列表"}));
    }
    EXPECT_EQ(object->ownRuns, 1);
    EXPECT_EQ(object->seenView, &edit->view()->kxview());
    EXPECT_EQ(object->seenPoint, QPointF(at));
    EXPECT_EQ(object->seenFlags, -1);
    EXPECT_NE(block().find("m1"), nullptr);
    EXPECT_TRUE(list.isExpanded());
}

TEST_F(StripMenuTest, StripCommandsStillRunAfterTheObjectsMenu) {
    ASSERT_NE(object, nullptr);
    {
        MenuPick pick("隐藏对象列表");
        rightClick(itemPoint());
    }
    EXPECT_FALSE(list.isExpanded());
    EXPECT_EQ(object->ownRuns, 0);
    list.setShowView(true);

    MenuPick pick("删除");
    rightClick(itemPoint());
    EXPECT_EQ(block().find("m1"), nullptr);
}

}  // namespace
