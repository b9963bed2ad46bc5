/*
 * Checks a model from attaching a drawing to letting it go, using real views and real files in a
 * temporary folder. Tests build a model, hang counting views on it, attach a drawing with one
 * shape and then compare the model's answers with what the views recorded. Deferred work is caught
 * in a held queue, so a test decides when it runs and can count it first. Saving and loading go
 * through a folder registered under an alias in the shared application info, which is taken out
 * again afterwards. The closing tests cover the number tables that stand for live objects.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/layer.h"
#include "kx/model/model.h"
#include "kx/model/objecthandles.h"
#include "kx/value/objectref.h"
#include "kx/view/uiview.h"
#include "model_testsupport.h"
#include "view_testsupport.h"

using classdeftest::TestObject;
using kx::BlockRef;
using kx::Data;
using kx::DbObjectReader;
using kx::Layer;
using kx::Model;
using kx::Variable;
using kx::View;
using modeltest::newShape;
using modeltest::xOf;

namespace {

// The handler of a counting view, built before the view that reports to it.
struct CountingHandler {
    viewtest::RecordingViewHandler handler;
};

// A view that counts what its model tells it; its handler counts redraws.
class CountingView : private CountingHandler, public View {
public:
    // Base classes are built in the order listed, so handler already exists when View receives its
    // address. As a plain member of this class it would be built only after View.
    explicit CountingView(Model& model) : View(model, &handler) {}

    void onUndo() override { ++undos; }
    void onRedo() override { ++redos; }
    void onOffset(const QPointF& offset) override { offsets.push_back(offset); }

    // The load results the view was told: a taken page or a failed load.
    std::vector<bool> loaded() const {
        std::vector<bool> results;
        // Other statuses are skipped and the order is kept, so two successful loads in a row read
        // as {true, true}.
        for (kx::ViewStatus status : handler.statuses) {
            if (status == kx::VS_RESET) results.push_back(true);
            if (status == kx::VS_LOAD_FAILED) results.push_back(false);
        }
        return results;
    }
    int redraws() const { return handler.redraws; }

    int undos = 0;
    int redos = 0;
    std::vector<QPointF> offsets;
};

// Keeps the shape class registered for the length of a test. Models and drawings are locals of the
// test body, so they are gone before the class is released with the fixture.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() : shapeClass_(modeltest::makeShapeClass()) { kx::setRunMode(false); }

    // A model with an attached drawing holding shape "a".
    BlockRef* attachDrawing(Model& model) {
        // Nothing here deletes the block: once attached it is the model's to release, which
        // detach() does. Callers must not use the returned pointer after that.
        auto* block = new BlockRef();
        model.attach(*block);
        block->append(newShape("a", 1), false);
        return block;
    }

    std::unique_ptr<kx::ClassDefine> shapeClass_;
};

// An alias folder for drawing files, registered while the test runs.
class AliasFolder {
public:
    AliasFolder() {
        EXPECT_TRUE(folder_.isValid());
        // An empty name yields the folder itself without a trailing slash, so ":mtdraw/first.pxl"
        // resolves to first.pxl inside the temporary folder.
        kx::appInfo().resourceAliases[L"mtdraw"] = path(L"");
    }
    // The alias table is shared by the whole process, so the entry must not outlive the folder.
    // The destructor body runs before folder_ is destroyed, which keeps that order.
    ~AliasFolder() { kx::appInfo().resourceAliases.erase(L"mtdraw"); }

    std::wstring path(const std::wstring& name) const {
        std::wstring base = folder_.path().toStdWString();
        return name.empty() ? base : base + L"/" + name;
    }
    // Writes a text-form drawing with one shape of the given x.
    void writeDrawing(const std::wstring& name, long long x) const {
        Data tree;
        // A failed ASSERT leaves only this function, not the calling test, which would then go on
        // to load a file that was not written.
        ASSERT_TRUE(tree.readFromString("r{ content{ mtshape{ id=\"s1\"; x=" + std::to_string(x) +
                                        " } } }"));
        ASSERT_TRUE(tree.save(path(name)));
    }

private:
    QTemporaryDir folder_;
};

}  // namespace

TEST_F(ModelTest, LayersAreMadeOnceByName) {
    Model model;
    Layer& first = model.createLayer("walls");
    ASSERT_TRUE(first.isValid());
    // Addresses are compared, because a second layer of the same name would look equal by its
    // values alone.
    EXPECT_EQ(&model.createLayer("walls"), &first);
    EXPECT_EQ(&model.getLayer("walls"), &first);
    EXPECT_TRUE(first.isOn());
    EXPECT_FALSE(first.isFreeze());
    EXPECT_FALSE(first.isPrintable());
    // Layers come back as references, so refusal shows as an invalid layer rather than a null
    // pointer. An empty name, an unknown name and the none model all end that way.
    EXPECT_FALSE(model.createLayer("").isValid());
    EXPECT_FALSE(model.getLayer("doors").isValid());
    EXPECT_FALSE(Model::none().createLayer("walls").isValid());
    EXPECT_TRUE(first.rename("floors"));
    EXPECT_EQ(first.name(), "floors");
    EXPECT_FALSE(Layer::none().rename("x"));
}

TEST_F(ModelTest, ManyChangesCauseOneRedrawOfEachView) {
    // Declared before the model so that it is destroyed after it: the last change below leaves an
    // entry queued, and the dying model still needs this queue to take it out.
    modeltest::HeldRunlater runlater;
    Model model;
    CountingView one(model);
    CountingView two(model);
    BlockRef* block = attachDrawing(model);
    auto* shape = static_cast<TestObject*>(block->find("a"));
    for (long long x = 0; x < 10; ++x) ASSERT_EQ(shape->set("x", Variable(x)), kx::RES_SUCCESS);
    // Ten changes share one queued entry, and delivering that entry redraws both views once each.
    EXPECT_EQ(runlater.queued.size(), 1u);
    runlater.deliver();
    EXPECT_EQ(one.redraws(), 1);
    EXPECT_EQ(two.redraws(), 1);
    // After delivery the model must be able to queue again; if it still believed a redraw was
    // pending, this change would never show.
    shape->set("x", Variable(42LL));
    EXPECT_EQ(runlater.queued.size(), 1u);
    EXPECT_FALSE(model.onObjectRequest(shape, static_cast<kx::RequestModelAction>(1)));
}

TEST_F(ModelTest, DestroyedModelLeavesNoQueuedWork) {
    modeltest::HeldRunlater runlater;
    {
        Model model;
        BlockRef* block = attachDrawing(model);
        block->find("a")->set("x", Variable(3LL));
        EXPECT_EQ(runlater.queued.size(), 1u);
    }
    // The model's end took its entry out of the queue. Left there, it would make a later deliver()
    // call through a pointer to a destroyed object.
    EXPECT_TRUE(runlater.queued.empty());
}

TEST_F(ModelTest, UndoAndRedoRefreshTheViews) {
    Model model;
    CountingView view(model);
    BlockRef* block = attachDrawing(model);
    for (long long x : {5, 6, 7}) {
        model.beginAction("move");
        // The shape is handed to the open action before its x changes, so that undo can return to
        // the earlier value. The history thus takes x from 1 to 5, 6 and 7.
        model.appendModifyObjectAction(block->find("a"));
        block->find("a")->set("x", Variable(x));
        ASSERT_TRUE(model.endAction(true));
    }
    // Views hear onUndo for each committed action as well, not just for an undo, hence three calls
    // before anything was undone.
    EXPECT_EQ(view.undos, 3);
    // Two steps back lead from 7 over 6 to 5, yet the views are told once for the whole jump, so
    // the count goes from 3 to 4.
    ASSERT_TRUE(model.gotoAction(-2));
    EXPECT_EQ(view.undos, 4);
    EXPECT_EQ(xOf(block->find("a")), 5);
    ASSERT_TRUE(model.gotoAction(2));
    EXPECT_EQ(view.redos, 1);
    // The jump forward used up the redo steps; a redo with nothing left fails and leaves the views
    // alone, as does a jump of zero steps.
    EXPECT_FALSE(model.redo());
    EXPECT_EQ(view.redos, 1);
    EXPECT_FALSE(model.gotoAction(0));
    model.beginAction("dropped");
    // Ending with false discards the action: the call answers false and the views get no further
    // onUndo.
    EXPECT_FALSE(model.endAction(false));
    EXPECT_EQ(view.undos, 4);
}

TEST_F(ModelTest, ClearReleasesTheDrawingAndForgetsTheHistory) {
    Model model;
    CountingView view(model);
    BlockRef* block = attachDrawing(model);
    // The readers turn invalid when their object is destroyed, so they can be asked after
    // detach(), when the raw block pointer may no longer be touched.
    DbObjectReader drawing = block;
    DbObjectReader shape = block->find("a");
    model.beginAction("move");
    model.endAction(true);
    model.detach();
    EXPECT_FALSE(drawing.isValid());
    EXPECT_FALSE(shape.isValid());
    EXPECT_FALSE(model.block().isValid());
    EXPECT_EQ(model.actionHistory().undoCount(), 0);
}

TEST_F(ModelTest, OffsetMovesTheDrawingAndTellsTheViews) {
    Model model;
    CountingView view(model);
    // Without a drawing there is nothing to move, and the view is not told either: only the later,
    // successful offset ends up in its list.
    EXPECT_FALSE(model.offset(QPointF(1, 1)));
    BlockRef* block = attachDrawing(model);
    ASSERT_TRUE(model.offset(QPointF(2, 3)));
    EXPECT_EQ(block->offset(), QPointF(2, 3));
    ASSERT_EQ(view.offsets.size(), 1u);
    EXPECT_EQ(view.offsets[0], QPointF(2, 3));
    EXPECT_FALSE(Model::none().offset(QPointF(1, 1)));
}

TEST_F(ModelTest, GrabbingTheMouseReachesEveryView) {
    Model model;
    EXPECT_FALSE(model.isGrabMouse(nullptr));
    // Held by pointer so that this view can be destroyed in mid-test while the other one keeps the
    // grab.
    auto one = std::make_unique<CountingView>(model);
    CountingView two(model);
    entitytest::Box box(QRectF(0, 0, 1, 1), nullptr, nullptr);
    // The box belongs to no drawing; the grab is only compared by its pointer.
    kx::DbEntity* marker = &box;
    ASSERT_TRUE(model.grabMouse(marker));
    EXPECT_TRUE(model.isGrabMouse(marker));
    one.reset();
    EXPECT_TRUE(model.isGrabMouse(marker)) << "the other view holds the grab too";
    EXPECT_FALSE(Model::none().grabMouse(marker));
}

TEST_F(ModelTest, DesignEntityFlagNeedsADrawing) {
    Model model;
    // With no drawing attached the setter has no effect and the flag still reads true. The same
    // call works once a drawing is there.
    model.setShowDesignEntity(false);
    EXPECT_TRUE(model.showDesignEntity());
    attachDrawing(model);
    model.setShowDesignEntity(false);
    EXPECT_FALSE(model.showDesignEntity());
}

TEST_F(ModelTest, LoadingAMissingFileTellsNoView) {
    Model model;
    CountingView view(model);
    Data design;
    EXPECT_FALSE(model.load(L"/nonexistent/kx/missing.pxl", design, &view));
    // An alias that is not registered fails like a path that does not exist: neither a reset nor a
    // failure status reaches the view, and the model stays without a drawing.
    EXPECT_FALSE(model.loadForEdit(L":mtnoalias/missing.pxl", design, &view));
    EXPECT_TRUE(view.loaded().empty());
    EXPECT_FALSE(model.block().isValid());
    EXPECT_FALSE(Model::none().load(L"/x.pxl", design, nullptr));
}

TEST_F(ModelTest, LoadForEditSaveAndLoadAgain) {
    AliasFolder folder;
    folder.writeDrawing(L"first.pxl", 7);
    viewtest::HeldCodes held;
    Model model;
    CountingView view(model);
    Data design;
    ASSERT_TRUE(model.loadForEdit(L":mtdraw/first.pxl", design, &view));
    // The view's status is checked only after the held codes have been handed over.
    held.deliver();
    EXPECT_EQ(view.loaded(), std::vector<bool>{true});
    ASSERT_TRUE(model.block().isValid());
    EXPECT_EQ(model.block().model(), &model);
    const kx::DbObject* shape = model.block().find("s1");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(xOf(shape), 7);
    // The caller's design tree received the file tree.
    EXPECT_TRUE(design.const_at("content").isValid());

    // The change from 7 to 8 is made in memory only, so finding 8 in the second file shows that
    // save() wrote the current state and not the tree that was loaded.
    model.block().find("s1")->set("x", Variable(8LL));
    ASSERT_TRUE(model.save(folder.path(L"second.pxl"), &view));
    Data saved;
    ASSERT_TRUE(saved.load(folder.path(L"second.pxl")));
    // Starts at a value other than 8, so a read that stores nothing cannot pass.
    long long x = 0;
    ASSERT_TRUE(saved.const_at("content").const_at("mtshape").getValue("x", x));
    EXPECT_EQ(x, 8);

    Data unused;
    // Loads over the drawing already shown. The new shape is in place before the held codes are
    // delivered, and the view's results add up to two.
    ASSERT_TRUE(model.loadForEdit(L":mtdraw/second.pxl", unused, &view));
    EXPECT_EQ(xOf(model.block().find("s1")), 8);
    held.deliver();
    EXPECT_EQ(view.loaded(), (std::vector<bool>{true, true}));
}

TEST_F(ModelTest, LoadForRunningThroughAnAlias) {
    AliasFolder folder;
    folder.writeDrawing(L"run.pxl", 5);
    Model model;
    CountingView view(model);
    Data design;
    ASSERT_TRUE(model.load(L":mtdraw/run.pxl", design, &view));
    ASSERT_TRUE(model.block().isValid());
    EXPECT_EQ(xOf(model.block().find("s1")), 5);
    // The alias is known here, but a path that resolves to no file still makes the load fail.
    EXPECT_FALSE(model.load(L":mtdraw/absent.pxl", design, &view));
}

TEST_F(ModelTest, SaveNeedsADrawing) {
    AliasFolder folder;
    Model model;
    EXPECT_FALSE(model.save(folder.path(L"empty.pxl"), nullptr));
    // The refused save must not leave an empty file behind. QDir::exists() answers for plain files
    // as well as folders.
    EXPECT_FALSE(QDir().exists(QString::fromStdWString(folder.path(L"empty.pxl"))));
}

TEST_F(ModelTest, ImagesNeedASideOfAtLeastSixPixels) {
    AliasFolder folder;
    Model model;
    attachDrawing(model);
    struct Case {
        int width;
        int height;
        bool made;
    };
    // One side of six is enough: 5x5 is refused, while 6x5 and 5x6 are both written at exactly
    // that size.
    for (const Case& c : {Case{5, 5, false}, Case{6, 5, true}, Case{5, 6, true}}) {
        const std::wstring path =
            folder.path(std::to_wstring(c.width) + L"x" + std::to_wstring(c.height) + L".png");
        EXPECT_EQ(model.saveToImage(path, c.width, c.height), c.made) << c.width << "x" << c.height;
        // An image read from a file that does not exist is null, so the same check covers the
        // refused case and the written ones.
        const QImage image(QString::fromStdWString(path));
        EXPECT_EQ(!image.isNull(), c.made);
        if (c.made) {
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
        }
    }
    // The thumbnail view was only lent.
    EXPECT_TRUE(model.views().empty());
    EXPECT_TRUE(model.showDesignEntity());
}

// A drawing's object handles: numbers issued per object, found while the object lives, never
// found for numbers forged or issued by another drawing.
namespace {

// The caller owns the object, which sits in no container, so resetting the pointer is all it takes
// to end its life.
std::unique_ptr<kx::DbObject> newPlainObject() {
    return std::unique_ptr<kx::DbObject>(newShape("handled", 0));
}

TEST_F(ModelTest, AnObjectKeepsItsHandleWhileItLives) {
    kx::ObjectHandles handles;
    auto first = newPlainObject();
    auto second = newPlainObject();
    ASSERT_NE(first, nullptr);
    const unsigned long long a = handles.issue(first.get());
    const unsigned long long b = handles.issue(second.get());
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(handles.issue(first.get()), a);
    EXPECT_EQ(handles.find(a), first.get());
    EXPECT_EQ(handles.find(b), second.get());
    // Zero is kept for "no object": it is what a null pointer is given, and looking it up finds
    // nothing.
    EXPECT_EQ(handles.issue(nullptr), 0u);
    EXPECT_EQ(handles.find(0), nullptr);
}

TEST_F(ModelTest, HandlesOfGoneObjectsForgedOrForeignFindNothing) {
    kx::ObjectHandles handles;
    kx::ObjectHandles other;
    auto kept = newPlainObject();
    auto gone = newPlainObject();
    const unsigned long long keptHandle = handles.issue(kept.get());
    const unsigned long long goneHandle = handles.issue(gone.get());
    gone.reset();
    // The look-up notices the dead object by itself, before prune() has run. Pruning then drops
    // that one entry and leaves the other handle working.
    EXPECT_EQ(handles.find(goneHandle), nullptr);
    EXPECT_EQ(handles.prune(), 1u);
    EXPECT_EQ(handles.find(keptHandle), kept.get());
    // A fresh object never takes over a gone one's number, whatever its address.
    auto fresh = newPlainObject();
    EXPECT_NE(handles.issue(fresh.get()), goneHandle);
    // This table has issued three handles by now, and this number is none of them.
    EXPECT_EQ(handles.find(0x7fffffffull), nullptr);
    EXPECT_EQ(other.find(keptHandle), nullptr);
}

// Each open drawing has a table of its own.
TEST_F(ModelTest, EveryDrawingIssuesItsOwnHandles) {
    kx::Model drawing;
    kx::Model other;
    auto object = newPlainObject();
    const unsigned long long handle = drawing.objectHandles().issue(object.get());
    EXPECT_EQ(drawing.objectHandles().find(handle), object.get());
    EXPECT_EQ(other.objectHandles().find(handle), nullptr);
}

}  // namespace
