#pragma once
// AlarmSourceImpl ("kiv.dkmview1.AlarmSource"): the alarm log of a screen as a data source of
// the graphics library. Alarm records that come on another thread are applied on the GUI
// thread; every change is handed to the drawings at once, and a field a drawing subscribes
// gets its current value, so a screen opened late shows the alarms raised before.

#include <list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "kiv.dkmview1/ialarmsource.h"
#include "kiv.dkmview1/pxl.h"
#include "kiv.dkmview1/source/alarmcatalog.h"
#include "kiv.dkmview1/source/alarmlog.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

class AlarmSourceImpl : public IAlarmSource, public kx::IDataSource {
public:
    AlarmSourceImpl(MetaObject* meta, IComponent* parent);
    ~AlarmSourceImpl() override;

    // kiv::IComponent: alarm records that came on another thread.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // kiv::dkmview1::IAlarmSource
    RESULT setDataDefine(IComponent* define) override;
    RESULT onWarningMessage(const data::Record& events) override;

    // kx::IDataSource: the fields are read-only and have no history.
    void subscribe(const std::vector<std::string>& names) override;
    void unsubscribe(const std::vector<std::string>&) override {}
    void requestSet(const std::string& field, const kx::Variable&, long long) override;
    void requestQuery(unsigned long long, const std::vector<std::string>&, long long,
                      long long) override {}

    bool isRegistered() const { return registered_; }
    const AlarmLog& log() const { return log_; }

private:
    void apply(const data::Record& events);
    void handOver(const std::string& field, const kx::Variable& value) const;

    AlarmCatalog catalog_;
    AlarmLog log_;
    std::map<std::string, kx::Variable> values_;
    bool registered_ = false;
    std::thread::id guiThread_;
};

}  // namespace kiv::dkmview1
