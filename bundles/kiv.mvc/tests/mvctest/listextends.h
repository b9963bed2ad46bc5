#pragma once
// Doubles around the business-object list: a recording extension that can refuse, the
// record-file extension of the end-to-end tests, a UI view that takes lists by id and a remote
// data provider.

#include <string>
#include <vector>

#include "kiv.mvc/ibusinessobjectlistextend.h"
#include "kiv.mvc/iremotedataprovider.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

// Writes "save <operation> <guid>", "validate <path>", "finished <action>", "editable <cell>"
// and "approve <cell> <value>" to its journal; refuses the save numbered refuseSaveAt (from 1,
// 0 never) and every change while refusing; answers editability as told (-1 leaves it) and
// refuses edits while told to.
class RecordingListExtend : public mvc::IBusinessObjectListExtend {
public:
    RecordingListExtend(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingListExtend() override { runtimeData().release(); }

    RESULT setBusinessObjectList(IComponent*) override { return RESULT_OK; }
    RESULT loadObjects(data::Record&) override { return RESULT_NONE; }
    RESULT onCursorChanged(int, bool) override { return RESULT_OK; }
    RESULT saveObject(const std::string& operation, data::Record& object,
                      std::wstring& error) override;
    RESULT onActionFinished(const std::string& action, const data::Record&,
                            const std::wstring&) override;
    RESULT validateChange(const data::Record& object, const std::string& path,
                          const data::Variant& value, std::wstring& error) override;
    RESULT queryEditable(const data::Record&, const std::string& cell, bool& editable) override;
    RESULT approveEdit(const data::Record&, const std::string& cell, const data::Variant& value,
                       bool& accepted) override;

    RESULT answerEditable(int answer) {
        editableAnswer_ = answer;
        return RESULT_OK;
    }
    RESULT refuseEdits(bool refuse) {
        refuseEdits_ = refuse;
        return RESULT_OK;
    }
    RESULT refuseSaveAt(int number) {
        refuseSaveAt_ = number;
        saves_ = 0;
        return RESULT_OK;
    }
    RESULT refuseChanges(bool refuse) {
        refuseChanges_ = refuse;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
    int refuseSaveAt_ = 0;
    int saves_ = 0;
    bool refuseChanges_ = false;
    int editableAnswer_ = -1;
    bool refuseEdits_ = false;
};

// Loads a node from a record file and applies every stored object to that file.
class RecordFileListExtend : public mvc::IBusinessObjectListExtend {
public:
    RecordFileListExtend(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordFileListExtend() override { runtimeData().release(); }

    RESULT setBusinessObjectList(IComponent*) override { return RESULT_OK; }
    RESULT loadObjects(data::Record& node) override;
    RESULT onCursorChanged(int, bool) override { return RESULT_OK; }
    RESULT saveObject(const std::string& operation, data::Record& object,
                      std::wstring& error) override;
    RESULT onActionFinished(const std::string&, const data::Record&, const std::wstring&) override {
        return RESULT_OK;
    }
    RESULT validateChange(const data::Record&, const std::string&, const data::Variant&,
                          std::wstring&) override {
        return RESULT_OK;
    }
    RESULT queryEditable(const data::Record&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT approveEdit(const data::Record&, const std::string&, const data::Variant&,
                       bool&) override {
        return RESULT_OK;
    }

    RESULT setFile(const std::wstring& path) {
        path_ = path;
        return RESULT_OK;
    }

private:
    std::wstring path_;
};

// Takes components by id ("registerById"), refusing an id given before; journals
// "register <id>" or "refuse <id>".
class IdRegisteringView : public PassiveComponent {
public:
    IdRegisteringView(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~IdRegisteringView() override { runtimeData().release(); }

    RESULT registerById(const std::string& id, IComponent* component);
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
    std::vector<std::string> ids_;
};

// A remote data provider that delivers nothing; journals "manager <class id>" for every
// manager it is handed.
class SilentRemoteProvider : public mvc::IRemoteDataProvider {
public:
    SilentRemoteProvider(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SilentRemoteProvider() override { runtimeData().release(); }

    RESULT setListManager(IComponent* manager) override {
        journal_.add("manager " + describeComponent(manager));
        return RESULT_OK;
    }
    RESULT getData(data::RecordRef&) { return RESULT_NONE; }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

// The receiver of a data provider's requests: journals "request <provider class id> <self or
// other> {<argument keyword>} <argument's "what">" for every "onDataRequest" it hears.
class DataRequestReceiver : public PassiveComponent {
public:
    DataRequestReceiver(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~DataRequestReceiver() override { runtimeData().release(); }

    RESULT onDataRequest(IComponent* provider, IComponent* receiver, const data::Record& argument) {
        journal_.add("request " + describeComponent(provider) + " " +
                     (receiver == this ? "self" : "other") + " {" + argument.keyword() + "} " +
                     valueText(argument.getValueByName("what")));
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

// A data view that journals what its list asks of it: "reload", "row <guid> <index>",
// "select <guid>" and "reset".
class RecordingGridView : public mvc::GridViewBase<mvc::IDBGridView> {
public:
    RecordingGridView(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
    }

    RESULT refresh() override {
        journal_.add("reload");
        return RESULT_OK;
    }
    RESULT refreshRow(const data::Record& row, int index) override;
    RESULT selectRow(const data::Record& object) override;
    RESULT onListDataReset() override {
        journal_.add("reset");
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

// Hears the lists' selection signal; journals "select <list id> <class> <guid>".
class SelectionListener : public PassiveComponent {
public:
    SelectionListener(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SelectionListener() override { runtimeData().release(); }

    RESULT onObjectNodeSelect(const std::string& id, const std::string& className,
                              data::RecordRef object);
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

}  // namespace kiv::mvctest
