#pragma once
// The chart placeholder.

#include <QPointF>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/data/data.h"
#include "kx/entity/ecs.h"
#include "kx/source/datasubscriber.h"

namespace kx {

template <class Owner>
class PropertyTable;

class DbChart;
class DbObjectReader;

namespace chart {

// The chart model: keeps its size, its configuration tree and a ready flag; draws nothing and
// takes every event without acting on it.
class Chart {
public:
    Chart(DbChart* owner, int width, int height);
    virtual ~Chart() = default;
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    const Data& config() const { return config_; }
    bool ready() const { return ready_; }
    void copyConfig(const Data& source) { config_.copyFrom(source, true); }
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }
    void loadData(const Data&) {}
    void paint(View&, QPainter&) {}

    virtual bool onClick(const QPointF&, int) { return true; }
    virtual bool onDbClick(const QPointF&) { return true; }
    virtual bool onMousePress(const QPointF&, int) { return true; }
    virtual bool onMouseRelease(const QPointF&, int) { return true; }
    virtual bool onMouseMove(const QPointF&, int) { return true; }
    virtual bool onEnter(const QPointF&, int) { return true; }
    virtual bool onLeave(const QPointF&, int) { return true; }
    virtual bool loadOptions(const Data&) {
        ready_ = false;
        return true;
    }
    virtual void onDataInit(const std::string&, const IDataSource::Field&) {}
    virtual bool onDataChanged(const std::string&, const Variable&, const DateTime&, char,
                               const std::string&) {
        return true;
    }
    virtual bool update() { return true; }

private:
    int width_;
    int height_;
    DbChart* owner_;
    bool ready_ = false;
    Data config_;
};

}  // namespace chart

// A resizable dashed frame at the local origin that owns a chart model, takes its
// configuration as a data tree and routes its mouse signals to its own slots.
class KIV_API DbChart : public DbECSEntity, public IDataSubscriber {
public:
    DbChart(ClassDefine* classDefine, IObjectContainer* container);
    ~DbChart() override;

    // The class-definition text.
    static const char* definitionText();

    double width() const { return width_; }
    double height() const { return height_; }
    const chart::Chart& model() const { return *chart_; }

    void loadChartData(const Data& data);
    void loadChartOption(const Data& options);
    void loadChartDefine(const Data&) {}

    // Event slots: each logs the event on "DBChart" and hands it to the model.
    bool onClick(const DbObjectReader& sender, const QPointF& pos, int key);
    bool onDbClick(const DbObjectReader& sender, const QPointF& pos);
    bool onMousePress(const DbObjectReader& sender, const QPointF& pos, int key);
    bool onMouseRelease(const DbObjectReader& sender, const QPointF& pos, int key);
    bool onMouseMove(const DbObjectReader& sender, const QPointF& pos, int key);
    bool onEnter(const DbObjectReader& sender, const QPointF& pos, int key);
    bool onLeave(const DbObjectReader& sender, const QPointF& pos, int key);

    // IDataSubscriber
    void onDataInit(const std::string& name, const IDataSource::Field& field) override;
    bool onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                       char flag, const std::string& format) override;
    bool onDataQuery(const Data&) override { return false; }

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View&, const QPolygonF&) override { return false; }
    bool onEdit(View&, const std::string&, const Variable&, Variable&) const override {
        return false;
    }
    bool onBasePointChanged(double, double) override { return true; }

private:
    // The class's properties.
    static const PropertyTable<DbChart>& properties();

    // Sets a side from a property value; false for a value that is no positive number.
    bool setSide(const Variable& value, bool isWidth);

    double width_ = 600;
    double height_ = 400;
    std::unique_ptr<chart::Chart> chart_;
};

}  // namespace kx
