#pragma once
// Helpers of the loaded-drawing tests: a script machine that records what the drawing asks of it,
// an alias folder of drawing files and property readers.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/services.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/object/ivm.h"
#include "kx/value/variable.h"

namespace blockreftest {

// A script machine whose hooks are written down in calls; property hooks answer from answers.
class RecordingVM : public kx::IVM {
public:
    RecordingVM() { all().push_back(this); }
    ~RecordingVM() override {
        auto& list = all();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == this) {
                list.erase(it);
                break;
            }
        }
    }
    static std::vector<RecordingVM*>& all() {
        static std::vector<RecordingVM*> machines;
        return machines;
    }

    bool init(kx::ClassDefine*) override { return true; }
    bool close() override { return true; }
    kx::BlockRef* bindObject(kx::BlockRef* object) override {
        kx::BlockRef* previous = bound;
        bound = object;
        return previous;
    }
    void restoreObject(kx::BlockRef* object) override { bound = object; }
    bool load(const std::string&) override { return true; }
    bool requestCreate() override { return note("create"); }
    bool requestInit() override { return note("init"); }
    bool requestRun() override { return note("run"); }
    kx::RESULT requestCommand(const std::string& name, const std::vector<kx::Variable*>&) override {
        note("command " + name);
        return kx::RES_SUCCESS;
    }
    kx::RESULT requestSet(const std::string& name, const kx::Variable&, kx::Variable& out,
                          kx::PropertyWriteReason) override {
        note("set " + name);
        auto found = answers.find(name);
        if (found == answers.end()) return kx::RES_UNDEFINE_PROPERTY;
        out.copy(found->second);
        return kx::RES_SUCCESS;
    }
    kx::RESULT requestGet(const std::string& name, kx::Variable& out,
                          kx::PropertyReadReason) override {
        note("get " + name);
        auto found = answers.find(name);
        if (found == answers.end()) return kx::RES_UNDEFINE_PROPERTY;
        out.copy(found->second);
        return kx::RES_SUCCESS;
    }
    bool callCommand(const std::string&, const std::vector<kx::Variable*>&,
                     std::vector<kx::Variable>&) override {
        return false;
    }
    bool onDataInit(const std::string&, const kx::IDataSource::Field&) override {
        return note("dataInit");
    }
    bool onDataChanged(const std::string& field, const kx::Variable&, const kx::DateTime&, char,
                       const std::string&) override {
        return note("dataChanged " + field);
    }
    bool onDataQuery(const kx::Data&) override { return note("dataQuery"); }
    void requestTranslate() override { note("translate"); }
    void onViewVisibleChanged(bool visible) override { note(visible ? "visible" : "hidden"); }

    std::vector<std::string> calls;
    // The drawing bound at each call, in step with calls.
    std::vector<kx::BlockRef*> boundAt;
    std::map<std::string, kx::Variable> answers;
    kx::BlockRef* bound = nullptr;

private:
    bool note(const std::string& call) {
        calls.push_back(call);
        boundAt.push_back(bound);
        return true;
    }
};

// Installs the recording machine factory while it lives.
class RecordingVMFactory {
public:
    RecordingVMFactory() : previous_(kx::libraryServices().createLuaVM) {
        kx::libraryServices().createLuaVM = [](kx::ClassDefine*) -> kx::IVM* {
            return new RecordingVM;
        };
    }
    ~RecordingVMFactory() { kx::libraryServices().createLuaVM = previous_; }
    RecordingVMFactory(const RecordingVMFactory&) = delete;
    RecordingVMFactory& operator=(const RecordingVMFactory&) = delete;

private:
    kx::IVM* (*previous_)(kx::ClassDefine*);
};

// A temporary folder registered as a resource alias while it lives.
class DrawingFolder {
public:
    explicit DrawingFolder(const std::wstring& alias) : alias_(alias) {
        EXPECT_TRUE(folder_.isValid());
        kx::appInfo().resourceAliases[alias_] = folder_.path().toStdWString();
    }
    ~DrawingFolder() { kx::appInfo().resourceAliases.erase(alias_); }
    DrawingFolder(const DrawingFolder&) = delete;
    DrawingFolder& operator=(const DrawingFolder&) = delete;

    // Writes a text-form drawing; answers its alias URL.
    std::string write(const std::string& name, const std::string& text) const {
        kx::Data tree;
        EXPECT_TRUE(tree.readFromString(text)) << text;
        EXPECT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
        return url(name);
    }
    std::string writeTree(const std::string& name, const kx::Data& tree) const {
        EXPECT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
        return url(name);
    }
    std::wstring filePath(const std::string& name) const {
        return folder_.path().toStdWString() + L"/" + kx::toWString(name);
    }
    std::string url(const std::string& name) const {
        return ":" + kx::toString(alias_) + "/" + name;
    }

private:
    std::wstring alias_;
    QTemporaryDir folder_;
};

inline long long intOf(const kx::DbObject* object, const std::string& name) {
    kx::Variable value;
    long long number = -1;
    if (object && object->get(name, value) == kx::RES_SUCCESS) value.get(number);
    return number;
}

inline std::string textOf(const kx::DbObject* object, const std::string& name) {
    kx::Variable value;
    std::string text = "?";
    if (object && object->get(name, value) == kx::RES_SUCCESS) value.get(text);
    return text;
}

}  // namespace blockreftest
