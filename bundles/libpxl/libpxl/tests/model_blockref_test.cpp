#include <gtest/gtest.h>

#include <QImage>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/base64.h"
#include "kx/base/datetime.h"
#include "kx/base/encoding.h"
#include "kx/base/runmode.h"
#include "kx/base/urlrecord.h"
#include "kx/data/data.h"
#include "kx/entity/dbinsert.h"
#include "kx/model/blockref.h"
#include "kx/model/drawingfilecache.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/eventslot.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "log_testsupport.h"
#include "lua/luavm.h"
#include "model_blockref_support.h"
#include "model_testsupport.h"

using blockreftest::DrawingFolder;
using blockreftest::intOf;
using blockreftest::RecordingVM;
using blockreftest::textOf;
using kx::BlockRef;
using kx::Data;
using kx::DbObjectReader;
using kx::Variable;

namespace {

// A drawing class with stored int "level", string "title" and "sx" mapped to s1.x; two shapes.
const char* const kPanel = R"d(r{
    level=5; title="面板值"; sx=11; unknown=1;
    define{ label="面板"; prefix="pn"; autoname=true }
    interface{ properties{
        level{ type="int" }
        title{ type="string" }
        sx{ map="s1.x" }
    } }
    script{ custom{ code="-- panel" } }
    content{ mtshape{ id="s1"; x=7 } mtshape{ id="s2"; x=8; y=2 } }
})d";

class BlockRefTest : public ::testing::Test {
protected:
    BlockRefTest() : shapeClass_(modeltest::makeShapeClass()) { kx::setRunMode(false); }

    static Data& parse(Data& tree, const std::string& text) {
        EXPECT_TRUE(tree.readFromString(text)) << text;
        return tree;
    }
    // The panel with its content offset by (3.5, -2).
    static void makePanel(Data& tree) {
        parse(tree, kPanel);
        Data offset;
        offset.setValue("x", 3.5).setValue("y", -2.0);
        tree.at("content").setValue("offset", offset);
    }

    std::unique_ptr<kx::ClassDefine> shapeClass_;
};

bool logged(const basetest::LogCatcher& log, const std::wstring& channel,
            const std::wstring& text) {
    for (const basetest::LogCatcher::Line& line : log.lines()) {
        if (line.category == channel && line.text.size() >= text.size() &&
            line.text.compare(line.text.size() - text.size(), text.size(), text) == 0)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(BlockRefTest, LoadBuildsTheClassValuesObjectsAndOffset) {
    DrawingFolder folder(L"brA");
    Data tree;
    makePanel(tree);
    const std::string url = folder.writeTree("panel.pxl", tree);

    BlockRef& block = kx::acquireBlock(url, nullptr, nullptr);
    ASSERT_TRUE(block.isValid());
    const kx::ClassDefine* definition = block.classDefine();
    EXPECT_EQ(definition->name(), url);
    EXPECT_EQ(definition->parantName(), "insert");
    EXPECT_EQ(definition->label(), L"面板");
    EXPECT_EQ(definition->perfix(), "pn");
    EXPECT_FALSE(block.isSingleton());

    ASSERT_EQ(block.count(), 2);
    EXPECT_EQ(block.at(0)->id(), "s1");
    EXPECT_EQ(block.at(1)->index(), 1);
    EXPECT_EQ(intOf(block.at(1), "y"), 2);
    EXPECT_EQ(block.offset(), QPointF(3.5, -2));
    EXPECT_EQ(intOf(&block, "level"), 5);
    EXPECT_EQ(textOf(&block, "title"), "面板值");
    // The file's value of a mapped property is written through to its object.
    EXPECT_EQ(intOf(&block, "sx"), 11);
    EXPECT_EQ(intOf(block.find("s1"), "x"), 11);
    Variable none;
    EXPECT_EQ(block.onGetThis("unknown", none), kx::RES_UNDEFINE_PROPERTY);

    // A drawing of an ordinary class is not shared.
    BlockRef& second = kx::acquireBlock(url, nullptr, nullptr);
    ASSERT_TRUE(second.isValid());
    EXPECT_NE(&second, &block);
    second.release();
    block.release();
}

TEST_F(BlockRefTest, FailedLoadsGiveTheNilDrawingAndRecordTheUrl) {
    DrawingFolder folder(L"brB");
    const std::string refused[] = {folder.url("missing.pxl"), "/etc/hostname", ":brB/../escape.pxl",
                                   ":brNoSuchAlias/x.pxl"};
    for (const std::string& name : refused) {
        basetest::LogCatcher log;
        kx::beginRecordResourceUrl();
        EXPECT_FALSE(kx::acquireBlock(name, nullptr, nullptr).isValid()) << name;
        std::list<std::wstring> requested, failed;
        kx::endRecordResourceUrl(requested, failed);
        EXPECT_EQ(failed, std::list<std::wstring>{kx::toWString(name)}) << name;
        EXPECT_TRUE(logged(log, L"BLOCK", L"加载 " + kx::toWString(name) + L", 失败")) << name;
    }
    // A file whose interface does not read.
    const std::string bad =
        folder.write("bad.pxl", R"d(r{ interface{ properties{ p{ type="nothing" } } } })d");
    EXPECT_FALSE(kx::acquireBlock(bad, nullptr, nullptr).isValid());
    EXPECT_EQ(kx::ClassDefine::classDefineMap().count(bad), 0u);
}

TEST_F(BlockRefTest, SingletonDrawingsAreSharedAndOthersBelongToTheirInsert) {
    DrawingFolder folder(L"brC");
    const std::string single =
        folder.write("single.pxl", "r{ define{ singleton=true } content{ mtshape{ x=1 } } }");
    const std::string part =
        folder.write("part.pxl", "r{ define{ singleton=false } content{ mtshape{ x=2 } } }");
    auto one = std::unique_ptr<kx::DbInsert>(
        static_cast<kx::DbInsert*>(kx::createObject("insert", nullptr)));
    auto two = std::unique_ptr<kx::DbInsert>(
        static_cast<kx::DbInsert*>(kx::createObject("insert", nullptr)));

    ASSERT_TRUE(one->setBlock(single));
    ASSERT_TRUE(two->setBlock(single));
    EXPECT_EQ(&one->block(), &two->block());
    EXPECT_TRUE(one->block().isSingleton());
    EXPECT_EQ(one->block().insert(), nullptr);
    DbObjectReader shared = &one->block();
    one.reset();
    EXPECT_TRUE(shared.isValid());

    ASSERT_TRUE(two->setBlock(part));
    auto three = std::unique_ptr<kx::DbInsert>(
        static_cast<kx::DbInsert*>(kx::createObject("insert", nullptr)));
    ASSERT_TRUE(three->setBlock(part));
    EXPECT_NE(&two->block(), &three->block());
    EXPECT_EQ(two->block().insert(), two.get());
    DbObjectReader owned = &three->block();
    three.reset();
    EXPECT_FALSE(owned.isValid());
    EXPECT_TRUE(shared.isValid());
}

TEST_F(BlockRefTest, AnInsertOfAnOrdinaryClassStopsSharing) {
    DrawingFolder folder(L"brD");
    const std::string part = folder.write("part.pxl", "r{ define{ singleton=false } }");
    const std::string host = folder.write(
        "host.pxl", "r{ define{ singleton=true } content{ insert{ block=\"" + part + "\" } } }");
    BlockRef& first = kx::acquireBlock(host, nullptr, nullptr);
    ASSERT_TRUE(first.isValid());
    EXPECT_FALSE(first.isSingleton());
    ASSERT_EQ(first.count(), 1);
    EXPECT_TRUE(first.at(0)->isInsert());
    BlockRef& second = kx::acquireBlock(host, nullptr, nullptr);
    EXPECT_NE(&first, &second);
    second.release();
    first.release();
}

TEST_F(BlockRefTest, ADrawingThatShowsItselfFailsInsteadOfRecursing) {
    DrawingFolder folder(L"brSelf");
    const std::string self =
        folder.write("self.pxl",
                     "r{ define{ singleton=false } content{ insert{ block=\":brSelf/self.pxl\" } "
                     "mtshape{ id=\"after\" } } }");
    BlockRef& block = kx::acquireBlock(self, nullptr, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.count(), 2);
    auto* insert = static_cast<kx::DbInsert*>(block.at(0));
    EXPECT_FALSE(insert->block().isValid());
    EXPECT_TRUE(block.has("after"));
    block.release();
}

TEST_F(BlockRefTest, UnknownClassesRefusedPropertiesAndBindingsAreLoggedAndSkipped) {
    Data tree;
    parse(tree, R"d(r{ content{
        mtshape{ id="a"; bad="no"; x=1 }
        nosuchclass{ id="lost" }
        mtshape{ id="b"; x="text"; y=3 }
    } bind{ nobody{ } } })d");
    basetest::LogCatcher log;
    BlockRef& block = kx::loadBlockForEdit("/brtest/unknown.pxl", tree, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.count(), 2);
    EXPECT_TRUE(block.has("a"));
    EXPECT_TRUE(block.has("b"));
    EXPECT_EQ(intOf(block.find("a"), "x"), 1);
    EXPECT_EQ(intOf(block.find("b"), "y"), 3);
    EXPECT_TRUE(logged(log, L"BlockRef", L"create object nosuchclass failed"));
    EXPECT_TRUE(logged(log, L"BlockRef", L"设置mtshape属性 bad 失败"));
    EXPECT_TRUE(logged(log, L"Bind", L"无效对象id"));
    block.release();
}

TEST_F(BlockRefTest, SaveWritesClassSectionsValuesContentAndPreview) {
    Data source;
    makePanel(source);
    BlockRef& block = kx::loadBlockForEdit("/brtest/panel.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.set("level", Variable(9LL)), kx::RES_SUCCESS);
    block.find("s2")->set("x", Variable(30LL));

    Data saved;
    ASSERT_EQ(block.save(kx::Model::none(), saved, true), kx::SaveDone);
    // The class travels with the drawing.
    for (const char* section : {"define", "interface", "script"})
        EXPECT_TRUE(Data::compare(saved.const_at(section), source.const_at(section), true))
            << section;
    EXPECT_EQ(saved.getInt("level", 0), 9);
    const Data& content = saved.const_at("content");
    ASSERT_EQ(content.count(), 2);
    EXPECT_EQ(content.const_at(0).keyword(), "mtshape");
    EXPECT_EQ(content.const_at(1).getString("id", ""), "s2");
    EXPECT_EQ(content.const_at(1).getInt("x", 0), 30);
    const Data* offset = content.getValue("offset").toDataPtr();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->getReal("x", 0), 3.5);
    EXPECT_EQ(offset->getReal("y", 0), -2.0);

    const Data* thumbnail = saved.getValue("_thumbnail").toDataPtr();
    ASSERT_NE(thumbnail, nullptr);
    const std::string bits = thumbnail->getString("bits", "");
    std::string png;
    ASSERT_TRUE(kx::Base64Decode(bits.data(), static_cast<uint32_t>(bits.size()), png));
    QImage preview;
    ASSERT_TRUE(preview.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                     static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(preview.size(), QSize(120, 80));

    // Reading the saved tree gives the same drawing.
    BlockRef& again = kx::loadBlockForEdit("/brtest/panel-again.pxl", saved, nullptr);
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(intOf(&again, "level"), 9);
    EXPECT_EQ(intOf(again.find("s2"), "x"), 30);
    EXPECT_EQ(again.offset(), QPointF(3.5, -2));
    again.release();
    block.release();
}

TEST_F(BlockRefTest, AZeroOffsetIsNotWrittenAndReadsAsZero) {
    Data source;
    parse(source, "r{ content{ mtshape{ id=\"a\" } } }");
    BlockRef& block = kx::loadBlockForEdit("/brtest/zero.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    Data saved;
    ASSERT_EQ(block.save(kx::Model::none(), saved, false), kx::SaveDone);
    EXPECT_FALSE(saved.const_at("content").getValue("offset").isValid());
    EXPECT_FALSE(saved.const_at("define").isValid());
    BlockRef& again = kx::loadBlockForEdit("/brtest/zero-again.pxl", saved, nullptr);
    EXPECT_EQ(again.offset(), QPointF(0, 0));
    again.release();
    block.release();
    EXPECT_EQ(BlockRef::none().save(kx::Model::none(), saved, true), kx::SaveNothing);
}

TEST_F(BlockRefTest, SaveAsRenamesOnlyAClassLoadedForEditing) {
    DrawingFolder folder(L"brE");
    const std::string url = folder.write("plain.pxl", "r{ content{ mtshape{ id=\"a\" } } }");
    BlockRef& running = kx::acquireBlock(url, nullptr, nullptr);
    ASSERT_TRUE(running.isValid());
    Data tree;
    EXPECT_EQ(running.saveAs(kx::Model::none(), "/brtest/renamed.pxl", tree, true),
              kx::SaveNothing);
    EXPECT_EQ(tree.const_at("content").count(), 1);
    EXPECT_EQ(running.classDefine()->name(), url);
    running.release();

    Data source;
    parse(source, "r{ content{ mtshape{ id=\"a\" } } }");
    BlockRef& edited = kx::loadBlockForEdit("/brtest/before.pxl", source, nullptr);
    ASSERT_TRUE(edited.isValid());
    Data out;
    EXPECT_EQ(edited.saveAs(kx::Model::none(), "/brtest/after.pxl", out, true), kx::SaveDone);
    EXPECT_EQ(edited.classDefine()->name(), "/brtest/after.pxl");
    edited.release();
    // The edited class went with its drawing.
    EXPECT_EQ(kx::ClassDefine::classDefineMap().count("/brtest/after.pxl"), 0u);
}

TEST_F(BlockRefTest, KeepReloadRestoresOwnValuesButNotBlockOrCustomVariables) {
    Data source;
    parse(source, R"d(r{
        interface{ properties{ level{ type="int" } block{ type="string" } sx{ map="s1.x" } } }
        content{ mtshape{ id="s1"; x=7 } }
    })d");
    BlockRef& block = kx::loadBlockForEdit("/brtest/keep.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.set("level", Variable(9LL)), kx::RES_SUCCESS);
    ASSERT_EQ(block.set("block", Variable("other")), kx::RES_SUCCESS);
    ASSERT_EQ(block.set("sx", Variable(20LL)), kx::RES_SUCCESS);
    ASSERT_TRUE(block.setCustomVariable("note", Variable(1LL)));
    DbObjectReader oldShape = block.find("s1");

    ASSERT_TRUE(block.reload(kx::Model::none(), source, true));
    EXPECT_FALSE(oldShape.isValid());
    ASSERT_EQ(block.count(), 1);
    EXPECT_EQ(intOf(&block, "level"), 9);
    EXPECT_EQ(textOf(&block, "block"), "");
    EXPECT_EQ(intOf(block.find("s1"), "x"), 20);
    EXPECT_FALSE(block.hasCustomVariable("note"));

    // Without keep the file's values come back.
    ASSERT_TRUE(block.reload(kx::Model::none(), source, false));
    EXPECT_EQ(intOf(&block, "level"), 0);
    EXPECT_EQ(intOf(block.find("s1"), "x"), 7);
    block.release();
}

TEST_F(BlockRefTest, DrawingClassesKeepTheirInsertsThroughSaveAndClassReload) {
    DrawingFolder folder(L"brF");
    const std::string part =
        folder.write("part.pxl", "r{ define{ singleton=false } content{ mtshape{ id=\"p1\" } } }");
    const std::string host =
        folder.write("host.pxl", "r{ content{ insert{ id=\"i1\"; block=\"" + part + "\" } } }");
    const std::string other =
        folder.write("other.pxl", "r{ define{ singleton=false } content{ mtshape{ } } }");
    // The class of the part is known before any drawing shows it.
    kx::ClassDefine* partClass = kx::loadClassDefine(part);
    ASSERT_NE(partClass, nullptr);

    BlockRef& drawing = kx::acquireBlock(host, nullptr, nullptr);
    ASSERT_TRUE(drawing.isValid());
    auto* insert = static_cast<kx::DbInsert*>(drawing.find("i1"));
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(insert->block().classDefine(), partClass);

    Data saved;
    ASSERT_EQ(drawing.save(kx::Model::none(), saved, true), kx::SaveDone);
    ASSERT_EQ(saved.const_at("content").count(), 1);
    EXPECT_EQ(saved.const_at("content").const_at(0).keyword(), "insert");
    ASSERT_TRUE(drawing.reload(kx::Model::none(), saved, false));
    insert = static_cast<kx::DbInsert*>(drawing.find("i1"));
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(insert->block().isValid());

    // A re-read class file reloads the drawings of that class only.
    BlockRef& unrelated = kx::acquireBlock(other, nullptr, nullptr);
    ASSERT_EQ(unrelated.count(), 1);
    Data changed;
    parse(changed, "r{ define{ singleton=false } content{ mtshape{ id=\"p1\" } mtshape{ } } }");
    EXPECT_TRUE(kx::reloadBlocks(partClass, changed));
    EXPECT_EQ(insert->block().count(), 2);
    EXPECT_EQ(drawing.find("i1"), insert);
    EXPECT_EQ(unrelated.count(), 1);
    unrelated.release();
    drawing.release();
}

TEST_F(BlockRefTest, UpdateDefineCarriesValuesByNameAndDropsDeletedProperties) {
    Data source;
    parse(source, R"d(r{
        interface{ properties{ a{ type="int" } b{ type="string" } gone{ type="int" } } }
        content{ mtshape{ id="s1" } }
    })d");
    BlockRef& block = kx::loadBlockForEdit("/brtest/update.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    block.set("a", Variable(4LL));
    block.set("b", Variable("kept"));
    block.set("gone", Variable(3LL));

    Data edited;
    parse(edited, R"d(r{ c=6;
        interface{ properties{ a{ type="real" } b{ type="string" } c{ type="int" } } }
    })d");
    ASSERT_TRUE(block.updateDefine(edited));
    Variable value;
    ASSERT_EQ(block.get("a", value), kx::RES_SUCCESS);
    EXPECT_EQ(value.type(), kx::ParameterTable::TypeReal);
    double a = 0;
    value.get(a);
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(textOf(&block, "b"), "kept");
    EXPECT_EQ(intOf(&block, "c"), 6);
    EXPECT_EQ(block.onGetThis("gone", value), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(block.onSetThis("gone", Variable(1LL)), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_NE(block.get("gone", value), kx::RES_SUCCESS);
    EXPECT_EQ(block.count(), 1);

    // Saving writes the new definition.
    Data saved;
    block.save(kx::Model::none(), saved, true);
    EXPECT_TRUE(saved.const_at("interface").const_at("properties").const_at("c").isValid());

    Data broken;
    parse(broken, R"d(r{ interface{ properties{ p{ type="nothing" } } } })d");
    EXPECT_FALSE(block.updateDefine(broken));
    EXPECT_FALSE(block.classDefine()->isValid());
    EXPECT_EQ(block.count(), 0);
    EXPECT_FALSE(block.updateDefine(edited));
    block.release();
}

TEST_F(BlockRefTest, ScriptHooksRunWithTheDrawingBound) {
    blockreftest::RecordingVMFactory machines;
    Data source;
    parse(source, R"d(r{
        interface{ properties{ level{ type="int" } } }
        script{
            onInit{ code="init()" }
            signalslots{ one{ sender="s1"; signal="clicked"; code="clicked()" }
                         lost{ sender="nobody"; signal="clicked"; code="lost()" } }
        }
        content{ mtshape{ id="s1" } }
    })d");
    BlockRef& block = kx::loadBlockForEdit("/brtest/script.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    auto* vm = dynamic_cast<RecordingVM*>(block.classDefine()->vm());
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->calls, std::vector<std::string>{"create"});
    EXPECT_EQ(vm->boundAt[0], &block);
    EXPECT_EQ(vm->bound, nullptr);
    EXPECT_TRUE(block.find("s1")->isSignalConnected("clicked"));

    // The read hook's answer becomes the stored value; direct access skips the hook.
    vm->answers["level"] = Variable(42LL);
    EXPECT_EQ(intOf(&block, "level"), 42);
    vm->answers.clear();
    Variable direct;
    ASSERT_EQ(block.onGetThis("level", direct), kx::RES_SUCCESS);
    long long level = 0;
    direct.get(level);
    EXPECT_EQ(level, 42);
    ASSERT_EQ(block.onSetThis("level", Variable(5LL)), kx::RES_SUCCESS);
    EXPECT_EQ(vm->calls.back(), "get level");

    vm->calls.clear();
    EXPECT_EQ(block.command("go", {}), kx::RES_SUCCESS);
    block.onViewVisibleChanged(true);
    block.onTranslate();
    EXPECT_TRUE(block.onDataChanged("f", Variable(1LL), kx::DateTime(), 0, ""));
    EXPECT_EQ(vm->calls,
              (std::vector<std::string>{"command go", "visible", "translate", "dataChanged f"}));

    vm->calls.clear();
    ASSERT_TRUE(block.updateDefine(source));
    vm = dynamic_cast<RecordingVM*>(block.classDefine()->vm());
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->calls, std::vector<std::string>{"init"});
    EXPECT_TRUE(block.find("s1")->isSignalConnected("clicked"));
    block.release();
}

TEST_F(BlockRefTest, LoadingRunsTheGeneratedClassScriptInTheLuaMachine) {
    Data source;
    parse(source, R"d(r{
        interface{ properties{ level{ type="int" } } }
        script{
            custom="base = 40";
            properties{ level{ get{ code="return base + step" } } }
            onInit{ code="step = 2" }
        }
        content{ mtshape{ id="s1" } }
    })d");
    BlockRef& block = kx::loadBlockForEdit("/brtest/luascript.pxl", source, nullptr);
    ASSERT_TRUE(block.isValid());
    ASSERT_NE(dynamic_cast<lua::PxlVM*>(block.classDefine()->vm()), nullptr);
    // The custom code ran at load, the init hook at creation, the read hook on access.
    EXPECT_EQ(intOf(&block, "level"), 42);
    block.release();
}

TEST_F(BlockRefTest, AModelSavesTheClassWithTheDrawing) {
    DrawingFolder folder(L"brModel");
    const std::string url = folder.write("edit.pxl", R"d(r{
        define{ label="编辑" }
        interface{ properties{ level{ type="int" } } }
        script{ custom{ code="-- kept" } }
        content{ mtshape{ id="s1"; x=2 } }
    })d");
    kx::Model model;
    kx::View view(model, nullptr);
    Data design;
    ASSERT_TRUE(model.loadForEdit(kx::toWString(url), design, &view));
    ASSERT_TRUE(model.block().isValid());
    const std::wstring file = folder.filePath("saved.pxl");
    ASSERT_TRUE(model.save(file, &view));

    Data saved;
    ASSERT_TRUE(kx::readDrawingTree(file, saved));
    EXPECT_EQ(saved.const_at("script").const_at("custom").getString("code", ""), "-- kept");
    EXPECT_TRUE(saved.const_at("interface").const_at("properties").const_at("level").isValid());
    EXPECT_EQ(saved.const_at("content").count(), 1);
    ASSERT_NE(saved.getValue("_thumbnail").toDataPtr(), nullptr);
    EXPECT_FALSE(saved.getValue("_thumbnail").toDataPtr()->getString("bits", "").empty());
}
