/*
 * Draws a resizable dashed frame and connects a chart model to the entity system around it. Mouse
 * signals are connected to the entity's own slots; onCommand looks a slot up by name, unpacks its
 * arguments and calls the handler, which passes the event to the model. Property writes and grip
 * drags of a side both end in setSide, which keeps the entity's real-valued size and the model's
 * whole-number size in step. Property and command names go to the base class first, and this class
 * answers just those the base does not know.
 */
#include "libpxlent/entities/chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <climits>
#include <cmath>

#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/edit/ieditor.h"
#include "kx/value/objectref.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"

namespace kx {

namespace chart {

Chart::Chart(DbChart* owner, int width, int height)
    : width_(width), height_(height), owner_(owner) {}

}  // namespace chart

namespace {

// A model side from a positive finite side.
int modelSide(double side) {
    // Capped before the cast, since converting a double beyond the int range is undefined. The
    // fraction is cut off: 600.9 becomes 600.
    return static_cast<int>(std::min(side, static_cast<double>(INT_MAX)));
}

void logEvent(const wchar_t* format, const QPointF& pos, int key) {
    logWrite(L"DBChart", formatWString(format, pos.x(), pos.y(), key), 3, true);
}

// The slot arguments: sender, position and (with withKey) the key state.
bool readEventArgs(const std::vector<Variable*>& args, bool withKey, DbObjectReader& sender,
                   QPointF& pos, int& key) {
    // The count must match exactly; a surplus argument is refused like a missing one.
    if (args.size() != (withKey ? 3u : 2u)) return false;
    for (const Variable* arg : args)
        if (!arg) return false;
    if (!args[0]->get(sender) || !args[1]->get(pos)) return false;
    if (!withKey) return true;
    // Read in the wide type first, so key is written only after the conversion has succeeded.
    long long read = 0;
    if (!args[2]->get(read)) return false;
    key = static_cast<int>(read);
    return true;
}

}  // namespace

// The model is built from width_ and height_, which works because the class declares both before
// chart_, so their defaults (600 and 400) are already in place.
DbChart::DbChart(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container),
      chart_(std::make_unique<chart::Chart>(this, modelSide(width_), modelSide(height_))) {
    setShowBaseGripPoint(true);
    Data options;
    // The option file is optional: if it does not load, the model simply keeps its initial state.
    if (options.load(L":pxllib/chart/chart.opt")) chart_->loadOptions(options);
    // The slot names must match the names onCommand compares against.
    connect("click", this, "onClick");
    connect("dbclick", this, "onDbClick");
    connect("mousepress", this, "onMousePress");
    connect("mouserelease", this, "onMouseRelease");
    connect("mousemove", this, "onMouseMove");
    connect("enter", this, "onEnter");
    connect("leave", this, "onLeave");
}

DbChart::~DbChart() = default;

void DbChart::loadChartData(const Data& data) {
    // Data that arrives while the model is not ready is dropped, not kept for later. Loading
    // options clears the ready flag.
    if (chart_->ready()) chart_->loadData(data);
}

void DbChart::loadChartOption(const Data& options) {
    chart_->loadOptions(options);
}

bool DbChart::onClick(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onClick, pos=(%f, %f), key=%d", pos, key);
    chart_->onClick(pos, key);
    return true;
}

// A double click carries no key state, so this slot takes one argument fewer than the others and
// has its own branch in onCommand.
bool DbChart::onDbClick(const DbObjectReader&, const QPointF& pos) {
    chart_->onDbClick(pos);
    return true;
}

bool DbChart::onMousePress(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onMousePress, pos=(%f, %f), key=%d", pos, key);
    chart_->onMousePress(pos, key);
    return true;
}

bool DbChart::onMouseRelease(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onMouseRelease, pos=(%f, %f), key=%d", pos, key);
    chart_->onMouseRelease(pos, key);
    return true;
}

bool DbChart::onMouseMove(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onMouseMove, pos=(%f, %f), key=%d", pos, key);
    chart_->onMouseMove(pos, key);
    return true;
}

bool DbChart::onEnter(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onEnter, pos=(%f, %f), key=%d", pos, key);
    chart_->onEnter(pos, key);
    return true;
}

bool DbChart::onLeave(const DbObjectReader&, const QPointF& pos, int key) {
    logEvent(L"onLeave, pos=(%f, %f), key=%d", pos, key);
    chart_->onLeave(pos, key);
    return true;
}

void DbChart::onDataInit(const std::string& name, const IDataSource::Field& field) {
    chart_->onDataInit(name, field);
}

bool DbChart::onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                            char flag, const std::string& format) {
    // The model's answer is not passed on; the caller gets false in either case.
    chart_->onDataChanged(field, value, time, flag, format);
    return false;
}

bool DbChart::setSide(const Variable& value, bool isWidth) {
    double side = 0;
    // Written as !(side > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives; isfinite then stops infinity. Nothing has been changed at this point.
    if (!value.get(side) || !(side > 0) || !std::isfinite(side)) return false;
    if (isWidth) {
        width_ = side;
        // The entity keeps the exact value and the model a whole number: 250.7 is stored as 250.7
        // here and as 250 there.
        chart_->setWidth(modelSide(side));
    } else {
        height_ = side;
        chart_->setHeight(modelSide(side));
    }
    regen();
    return true;
}

RESULT DbChart::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // Any other result, errors included, is final, so a property the base class knows is never
    // looked up in this class's table.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbChart::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbChart::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbECSEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "loadChartData") {
        Data data;
        // A missing, null or unreadable argument loads nothing, yet the command still reports
        // success.
        if (!args.empty() && args[0] && args[0]->get(data)) loadChartData(data);
        return RES_SUCCESS;
    }
    using Handler = bool (DbChart::*)(const DbObjectReader&, const QPointF&, int);
    // Handlers with the same three-argument signature share one lookup. A new slot of that shape
    // needs an entry here, a connect call in the constructor and a place in the definition text.
    static const std::pair<const char*, Handler> handlers[] = {
        {"onClick", &DbChart::onClick},
        {"onMousePress", &DbChart::onMousePress},
        {"onMouseRelease", &DbChart::onMouseRelease},
        {"onMouseMove", &DbChart::onMouseMove},
        {"onEnter", &DbChart::onEnter},
        {"onLeave", &DbChart::onLeave},
    };
    DbObjectReader sender;
    QPointF pos;
    int key = 0;
    if (name == "onDbClick") {
        if (!readEventArgs(args, false, sender, pos, key)) return RES_ERROR;
        onDbClick(sender, pos);
        return RES_SUCCESS;
    }
    for (const auto& entry : handlers) {
        if (name != entry.first) continue;
        // Once the name matches, bad arguments are an error and not an unknown command. The
        // handler's own return value is ignored.
        if (!readEventArgs(args, true, sender, pos, key)) return RES_ERROR;
        (this->*entry.second)(sender, pos, key);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

void DbChart::onDraw(View& view, QPainter& painter) {
    QPainterPath frame;
    frame.addRect(QRectF(0, 0, width_, height_));
    painter.setBrush(Qt::NoBrush);
    QPen pen;
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawPath(frame);
    // The model comes last, over the frame, and receives the painter with the dashed pen and empty
    // brush still set.
    chart_->paint(view, painter);
}

int DbChart::onGetGripPoints(IGripSet& grip) {
    if (!(grip.view().editorFeatures() & IEditor::FeatureSelect)) return 0;
    const QColor colour(50, 50, 255, 255);
    // The order matters: onSetGripPoints takes index 0 as the width and anything else as the
    // height. At the default size the grips sit at (600, 100) and (150, 400), a quarter of the way
    // along the right and bottom edges.
    grip.append(GripPoint::ControlPoint, QPointF(width_, height_ * 0.25), tr("entity", L"宽度调节"),
                colour, 17);
    grip.append(GripPoint::ControlPoint, QPointF(width_ * 0.25, height_), tr("entity", L"高度调节"),
                colour, 17);
    return 2;
}

bool DbChart::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!(grip.view().editorFeatures() & IEditor::FeatureSelect)) return false;
    // A side dragged to zero or below would not read back from a saved drawing: refused.
    const double side = index == 0 ? point.x() : point.y();
    if (!(side > 0) || !std::isfinite(side)) return false;
    // An unchanged side is reported as not handled, which spares a regen.
    if (side == (index == 0 ? width_ : height_)) return false;
    return setSide(Variable(side), index == 0);
}

bool DbChart::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(0, 0, width_, height_);
    return true;
}

bool DbChart::onHintTest(View&, const QPointF& point, double, bool) {
    // The whole rectangle is a hit, edges included, whatever the tolerance or fill flag.
    return QRectF(0, 0, width_, height_).contains(point);
}

const PropertyTable<DbChart>& DbChart::properties() {
    using Table = PropertyTable<DbChart>;
    // Built once, on first use, and shared by all instances. The signal, slot and service names in
    // the definition text repeat those in the constructor and onCommand, so a rename has to touch
    // all of them.
    static const Table table(
        {
            Table::member<&DbChart::width_>("width", R"(type="real")")
                .writtenBy([](DbChart& owner, const Variable& value) {
                    // Goes through setSide and not straight to the member, so that the value is
                    // checked, the model follows and the entity regenerates.
                    return owner.setSide(value, true);
                }),
            Table::member<&DbChart::height_>("height", R"(type="real")")
                .writtenBy([](DbChart& owner, const Variable& value) {
                    return owner.setSide(value, false);
                }),
            Table::computed(
                "config", R"(type="data"; access=147)",
                [](const DbChart& owner, Variable& value, PropertyReadReason) {
                    value.set(owner.chart_->config());
                    return true;
                },
                [](DbChart& owner, const Variable& value) {
                    // dynamic_cast yields null for a null pointer as well as for another value
                    // type, so one test covers both. A refused value leaves the configuration
                    // untouched.
                    const auto* held = dynamic_cast<const ValueData*>(value.value());
                    if (!held || !held->value().isValid()) return false;
                    owner.chart_->copyConfig(held->value());
                    return true;
                }),
        },
        nullptr, "define{ signals{} enums{} } ",
        R"( signalslots{ onClick{ signal="click" } onDbClick{ signal="dbclick" } )"
        R"(onMousePress{ signal="mousepress" } onMouseRelease{ signal="mouserelease" } )"
        R"(onMouseMove{ signal="mousemove" } onEnter{ signal="enter" } onLeave{ signal="leave" } )"
        R"(} signals{} services{ loadChartData{ data{ type="data" } } } )");
    return table;
}

const char* DbChart::definitionText() {
    return properties().definitionText();
}

}  // namespace kx
