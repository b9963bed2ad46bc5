#pragma once
// What the tests of kiv.grid3 share: the run tree's bundles and the test bundles on the
// resource path, a Qt application, components made by id and released when a test ends, the
// journals of the doubles, and a meta definition for the records the DB view double holds.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/datetime.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btree.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/bundletesting.h"

namespace grid3test {

inline void useBundles() {
    kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
}

// A bundle's declaration as its library hands it to the generator.
inline const kiv::kit::BundleDeclaration* declarationOf(const std::string& bundle) {
    const std::string path = std::string(KIV_BUNDLE_ROOT) + bundle + "/" + bundle + ".so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    using Get = const kiv::kit::BundleDeclaration* (*)();
    auto get = reinterpret_cast<Get>(dlsym(library, "kivBundleDeclaration"));
    return get != nullptr ? get() : nullptr;  // left loaded, as the runtime loads it too
}

inline QApplication& application() {
    return kivtest::testApplication();
}

// Runs the run-later queue twice, so that items queued by the first round's run as well.
inline void runLater() {
    kiv_runlater_run();
    kiv_runlater_run();
}

// Two value types with sets of texts: "g3grade", closed, A=1 and B=2; "g3tint", open, with the
// values "red" and "blue".
inline void registerValueSets() {
    const struct {
        const wchar_t* id;
        const char* kind;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> entries;
    } types[] = {{L"g3grade", "closed", {{L"A", L"1"}, {L"B", L"2"}}},
                 {L"g3tint", "open", {{L"R", L"red"}, {L"L", L"blue"}}}};
    for (const auto& type : types) {
        kiv::data::Record record;
        record.setValueByName("name", std::wstring(type.id));
        record.setValueByName("valuetype", std::string("wstring"));
        record.setValueByName("type", std::string("set"));
        kiv::data::Record& set = record.push("set");
        set.setValueByName("type", std::string(type.kind));
        for (const auto& entry : type.entries) {
            kiv::data::Record& item = set.push("i");
            item.setValueByName("label", std::wstring(entry.first));
            item.setValueByName("value", std::wstring(entry.second));
        }
        kiv::getMetaManager().add(type.id, std::make_unique<kiv::BTableMetaMetaDefine>(record));
    }
}

// "grid3test.item": "no" int32, "name" wstring (caption "名称"), "price" double, "code"
// wstring that may not be edited, "day" date, "stamp" datetime, "grade" g3grade, "tint"
// g3tint.
inline const std::wstring& itemMeta() {
    static const std::wstring id = [] {
        registerValueSets();
        const std::wstring meta = L"grid3test.item";
        kiv::data::Record record("meta");
        const std::pair<const wchar_t*, const wchar_t*> fields[] = {
            {L"no", L"int32"},      {L"name", L"wstring"}, {L"price", L"double"},
            {L"code", L"wstring"},  {L"day", L"date"},     {L"stamp", L"datetime"},
            {L"grade", L"g3grade"}, {L"tint", L"g3tint"}};
        for (const auto& field : fields) {
            kiv::data::Record& child = record.push("field");
            child.setValueByName("name", std::wstring(field.first));
            child.setValueByName("metameta", std::wstring(field.second));
            if (std::wstring(field.first) == L"name") {
                child.setValueByName("label", std::wstring(L"名称"));
            }
            if (std::wstring(field.first) == L"code") child.setValueByName("editable", false);
        }
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(meta, record, loaded);
        return meta;
    }();
    return id;
}

// Registers a table type of one field with its value type; the type's id.
inline std::wstring defineOneFieldMeta(const std::wstring& meta, const wchar_t* field,
                                       const wchar_t* valueType) {
    kiv::data::Record record("meta");
    kiv::data::Record& child = record.push("field");
    child.setValueByName("name", std::wstring(field));
    child.setValueByName("metameta", std::wstring(valueType));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(meta, record, loaded);
    return meta;
}

// Fills the DB view double with "r1" (no 1, name 甲, price 2.5, code c1, day 2021-03-04,
// stamp 2021-03-04 08:15:30.123, grade 2, tint blue) and "r2" (no 2, name 乙, day 2022-01-02,
// grade 7, in no set) and puts its cursor on "r1".
inline void fillItems(kiv::IComponent* dbView) {
    kiv::mvc3::IDBView* tree = kiv::mvc3::IDBView::cast(dbView);
    kiv::BTree root;
    tree->getTree(root);
    kiv::BTree& first = root.addFreeNode(itemMeta(), "r1");
    first.setValue(L"no", 1);
    first.setValue(L"name", std::wstring(L"甲"));
    first.setValue(L"price", 2.5);
    first.setValue(L"code", std::wstring(L"c1"));
    first.setValue(L"day", kiv::Date(2021, 3, 4));
    first.setValue(L"stamp", kiv::DateTime(2021, 3, 4, 8, 15, 30, 123));
    first.setValue(L"grade", std::wstring(L"2"));
    first.setValue(L"tint", std::wstring(L"blue"));
    kiv::BTree& second = root.addFreeNode(itemMeta(), "r2");
    second.setValue(L"no", 2);
    second.setValue(L"name", std::wstring(L"乙"));
    second.setValue(L"day", kiv::Date(2022, 1, 2));
    second.setValue(L"grade", std::wstring(L"7"));
    tree->getTree(root);
    tree->selectObject("r1", L"");
}

// The stored value of a field of the DB view double's record.
template <class T>
T storedValue(kiv::IComponent* dbView, const std::string& key, const std::wstring& field) {
    kiv::BTree node;
    T value{};
    kiv::mvc3::IDBView::cast(dbView)->findNode(key, node);
    node.getValue(field, value);
    return value;
}

// The lines of a double's journal (procedure "journal").
inline std::vector<std::string> journalOf(kiv::IComponent* component) {
    std::vector<std::string> lines;
    kiv::ProcArgs args;
    args.push(&lines);
    if (component != nullptr) component->kpc("journal", args.data());
    return lines;
}

// The journal's texts without their sequence numbers.
inline std::vector<std::string> entriesOf(kiv::IComponent* component) {
    std::vector<std::string> entries;
    for (const std::string& line : journalOf(component)) {
        entries.push_back(line.substr(line.find(' ') + 1));
    }
    return entries;
}

// The entries of a double's journal that begin with the word.
inline std::vector<std::string> callsOf(kiv::IComponent* component, const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& entry : entriesOf(component)) {
        if (entry.rfind(word, 0) == 0) found.push_back(entry);
    }
    return found;
}

// A cell of a layout definition's area in column x holding one part of the field (with its
// prefix: "#" a record's value, "*" the header label), edited by the editor when one is named.
inline void addLayoutCell(kiv::data::Record& area, int x, const std::wstring& field,
                          const std::wstring& editor = std::wstring()) {
    kiv::data::Record& cell = area.push("cell");
    cell.push("position").setValueByName("x", x);
    cell.setValueByName("majorfield", field);
    kiv::data::Record& part = cell.push("parts").push("part");
    part.setValueByName("field", field);
    if (!editor.empty()) part.setValueByName("editor", editor);
}

// Calls a procedure with one argument.
template <class T>
kiv::RESULT call(kiv::IComponent* component, const char* name, T value) {
    kiv::ProcArgs args;
    args.push(&value);
    return component->kpc(name, args.data());
}

// Makes the pop-up double hand the value back under the name ("answer").
inline void answerWith(kiv::IComponent* popup, const std::wstring& name,
                       const std::wstring& value) {
    std::wstring named = name;
    std::wstring given = value;
    kiv::ProcArgs args;
    args.push(&named);
    args.push(&given);
    popup->kpc("answer", args.data());
}

class Grid3Test : public ::testing::Test {
protected:
    // Before the members of a derived fixture are made: they may be widgets, or grids that
    // load their images from the bundle folder.
    Grid3Test() {
        application();
        useBundles();
    }
    void TearDown() override { releaseAll(); }

    // Releases the components made so far, newest first, and lets Qt delete what they let go.
    void releaseAll() {
        while (!made_.empty()) {
            made_.back()->release();
            made_.pop_back();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A DB view double holding the items (fillItems), read-only or not, handed out by a data
    // view double that is plugged into the component's "DataView"; the DB view.
    kiv::IComponent* plugItems(kiv::IComponent* component, bool viewReadOnly = false) {
        kiv::IComponent* dbView = make("kiv.grid3test.DBView");
        fillItems(dbView);
        call(dbView, "turnReadOnly", viewReadOnly);
        kiv::IComponent* view = make("kiv.grid3test.DataView");
        call(view, "useDBView", dbView);
        EXPECT_TRUE(component->installPlugToSlot("DataView", view));
        return dbView;
    }

    // A DB view double holding the items (fillItems), bound to the object, whose owner becomes
    // a spy; the DB view.
    kiv::IComponent* bindToItems(G3::DBObject& object) {
        object.setOwnerComponent(make("kiv.grid3test.DBComponentSpy"));
        kiv::IComponent* dbView = make("kiv.grid3test.DBView");
        fillItems(dbView);
        EXPECT_TRUE(object.setDBView(dbView));
        return dbView;
    }

    // A component made by id and its interface I (null when it has none).
    template <class I>
    I* makeAs(const char* id, kiv::IComponent*& component) {
        component = make(id);
        I* typed = I::cast(component);
        EXPECT_NE(typed, nullptr) << id;
        return typed;
    }

    kiv::IComponent* make(const char* id) {
        kiv::IComponent* component = kiv::createComponent(std::string(id), nullptr);
        EXPECT_NE(component, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        return component;
    }
    // Releases one component made here (the others stay until the test ends).
    void release(kiv::IComponent* component) {
        for (auto it = made_.begin(); it != made_.end(); ++it) {
            if (*it == component) {
                made_.erase(it);
                break;
            }
        }
        component->release();
    }

private:
    std::vector<kiv::IComponent*> made_;
};

// The number of records the channel keeps so far (0 before its first).
inline int logCount(const std::wstring& channel) {
    return std::max(kiv::logRecordCountOfChannel(channel), 0);
}

// The texts the channel received after `before` records: waits up to 3 s for the first, then
// a little for any that follow (the log keeps records on its own thread).
inline std::vector<std::wstring> logTextsSince(const std::wstring& channel, int before) {
    QElapsedTimer waited;
    waited.start();
    while (logCount(channel) <= before && waited.elapsed() < 3000) QThread::msleep(5);
    if (logCount(channel) > before) QThread::msleep(50);
    std::vector<std::wstring> texts;
    for (int i = before; i < logCount(channel); ++i) {
        std::wstring text;
        float level = 0;
        if (kiv::logGetRecordByIndex(channel, i, text, level)) texts.push_back(text);
    }
    return texts;
}

}  // namespace grid3test
