#pragma once
// Helpers of the class definition tests: objects that store what their class defines, a set,
// a script machine stand-in and a hook guard.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kx/base/services.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/ivm.h"
#include "kx/object/objectcontainer.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace classdeftest {

// An object that stores every property its class chain defines; names that start with "bad"
// refuse writes.
class TestObject : public kx::DbObject {
public:
    TestObject(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : DbObject(classDefine, container) {}

    // Last accepted value by property name; a name that was never written is absent and is read
    // through the base class.
    std::map<std::string, kx::Variable> values;
    // Names in write order, with repeats and refused writes included.
    std::vector<std::string> writes;

protected:
    kx::RESULT onGet(const std::string& name, kx::Variable& value,
                     kx::PropertyReadReason reason) const override {
        const auto it = values.find(name);
        if (it == values.end()) return DbObject::onGet(name, value, reason);
        value.copy(it->second);
        return kx::RES_SUCCESS;
    }
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        // Without a class, or for a name the class does not define, the base class decides and
        // nothing is recorded here.
        if (!classDefine() || !classDefine()->findPropertyDefine(name).isValid())
            return DbObject::onSet(name, value, reason);
        writes.push_back(name);
        // The name is already in writes at this point, so a refused write to "bad1" shows up there
        // while values keeps its old content. A name shorter than three characters compares
        // unequal and is stored.
        if (name.compare(0, 3, "bad") == 0) return kx::RES_ERROR;
        kx::Variable stored;
        stored.copy(value);
        values[name] = stored;
        return kx::RES_SUCCESS;
    }
};

// A set: a test object that owns its members.
class TestSet : public TestObject, public kx::IObjectContainer {
public:
    using TestObject::TestObject;
    ~TestSet() override {
        for (kx::DbObject* member : members) delete member;
    }

    bool isSet() const override { return true; }
    int count() const override { return static_cast<int>(members.size()); }
    bool append(const kx::Data&, std::vector<kx::DbObjectReader>&) override { return false; }
    // Takes ownership: the destructor deletes the object, so it must come from new and be appended
    // once. Null is refused and leaves the list as it was.
    bool append(kx::DbObject* object, bool) override {
        if (!object) return false;
        members.push_back(object);
        return true;
    }
    const kx::DbObject* find(const std::string& id) const override { return lookup(id); }
    kx::DbObject* find(const std::string& id) override { return lookup(id); }
    bool find(const std::string& id, kx::DbObjectReader& out) const override {
        out = lookup(id);
        return out.isValid();
    }
    // vector::at throws std::out_of_range for a bad index; a negative one converts to a huge
    // unsigned value and throws as well.
    kx::DbObject* at(int index) override { return members.at(index); }
    const kx::DbObject* at(int index) const override { return members.at(index); }
    bool makeObjectName(const std::string&, std::string&) override { return false; }
    kx::Model* model() const override { return nullptr; }
    // The set is its own object; the cast is needed because the interface wants a mutable pointer
    // from a const method.
    kx::DbObject* object() const override { return const_cast<TestSet*>(this); }
    void onObjectAdded(kx::DbObject*) override {}
    void onObjectRemoved(kx::DbObject*) override {}
    bool onRequestChangeObjectId(kx::DbObject*, const std::string&) override { return true; }
    void onIndexChanged(kx::DbObject*, int) override {}

    std::vector<kx::DbObject*> members;

private:
    // Linear search behind the find overloads; with duplicate ids the member appended first wins.
    // It can be const and still hand out mutable objects because the vector stores pointers.
    kx::DbObject* lookup(const std::string& id) const {
        for (kx::DbObject* member : members)
            if (member->id() == id) return member;
        return nullptr;
    }
};

// Returns a new object that belongs to the caller until it is handed to an owner such as TestSet.
inline kx::DbObject* makeTestObject(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new TestObject(classDefine, container);
}

inline kx::DbObject* makeTestSet(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new TestSet(classDefine, container);
}

// A script machine that does nothing; counts how many exist.
class FakeVM : public kx::IVM {
public:
    FakeVM() { ++alive; }
    ~FakeVM() override { --alive; }
    static int alive;

    bool init(kx::ClassDefine*) override { return true; }
    bool close() override { return true; }
    kx::BlockRef* bindObject(kx::BlockRef*) override { return nullptr; }
    void restoreObject(kx::BlockRef*) override {}
    bool load(const std::string&) override { return true; }
    bool requestCreate() override { return true; }
    bool requestInit() override { return true; }
    bool requestRun() override { return true; }
    kx::RESULT requestCommand(const std::string&, const std::vector<kx::Variable*>&) override {
        return kx::RES_UNDEFINE_COMMAND;
    }
    kx::RESULT requestSet(const std::string&, const kx::Variable&, kx::Variable&,
                          kx::PropertyWriteReason) override {
        return kx::RES_UNDEFINE_PROPERTY;
    }
    kx::RESULT requestGet(const std::string&, kx::Variable&, kx::PropertyReadReason) override {
        return kx::RES_UNDEFINE_PROPERTY;
    }
    bool callCommand(const std::string&, const std::vector<kx::Variable*>&,
                     std::vector<kx::Variable>&) override {
        return false;
    }
    bool onDataInit(const std::string&, const kx::IDataSource::Field&) override { return false; }
    bool onDataChanged(const std::string&, const kx::Variable&, const kx::DateTime&, char,
                       const std::string&) override {
        return false;
    }
    bool onDataQuery(const kx::Data&) override { return false; }
    void requestTranslate() override {}
    void onViewVisibleChanged(bool) override {}
};

// Inline, so that several test sources can include this header and still share one counter.
inline int FakeVM::alive = 0;

// Installs the fake script machine factory while it lives.
class FakeVMFactory {
public:
    // The member initialiser runs before the body, so the old hook is saved before it is replaced.
    // Nested guards must end in reverse order to restore the right one.
    FakeVMFactory() : previous_(kx::libraryServices().createLuaVM) {
        // The lambda captures nothing, which lets it convert to a plain function pointer. The
        // guard keeps no list of the machines made; whoever calls the hook has to delete them.
        kx::libraryServices().createLuaVM = [](kx::ClassDefine*) -> kx::IVM* { return new FakeVM; };
    }
    ~FakeVMFactory() { kx::libraryServices().createLuaVM = previous_; }
    // A copy would put the saved hook back a second time when it ends, perhaps while another guard
    // is still active.
    FakeVMFactory(const FakeVMFactory&) = delete;
    FakeVMFactory& operator=(const FakeVMFactory&) = delete;

private:
    kx::IVM* (*previous_)(kx::ClassDefine*);
};

// A class registered for the life of the test, with a definition text.
inline std::unique_ptr<kx::ClassDefine> makeClass(const std::string& name,
                                                  const std::string& parent,
                                                  const std::string& text,
                                                  kx::ClassDefine::Factory factory = nullptr) {
    // The constructor already generates from the text, so a text with a script section needs a
    // FakeVMFactory before this call. Tests that want to see the result of generation pass an
    // empty text and call generateInterface themselves.
    return std::make_unique<kx::ClassDefine>(name, parent, L"", false, L"", factory, L"", L"", text,
                                             false);
}

}  // namespace classdeftest
