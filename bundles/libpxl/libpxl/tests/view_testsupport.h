#pragma once
// Helpers of the view tests: a handler that records every callback, a run-later queue that holds
// codes until the test delivers them (coalesced per receiver, as the timer thread does), boxes
// that paint themselves in a solid colour and a model with such a drawing and one view.

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/source/runlater.h"
#include "kx/view/uiview.h"

namespace viewtest {

// Records what a view tells its widget; the answers of the asking callbacks are settable.
class RecordingViewHandler : public kx::IViewHandler {
public:
    bool onBeginCommand(kx::Command&) override {
        ++beginCommands;
        return acceptCommand;
    }
    bool onShowCommandMessage(const std::wstring& text) override {
        messages.push_back(text);
        return true;
    }
    bool onWaitInput(kx::CommandWaitReason reason) override {
        waits.push_back(reason);
        return true;
    }
    bool onEndCommand() override {
        ++endCommands;
        return true;
    }
    bool onCursorChanged(kx::Cursor cursor) override {
        cursors.push_back(cursor);
        return true;
    }
    bool onEntitySelected(kx::DbEntity*) override { return true; }
    bool onEntityUnSelected(kx::DbEntity*) override { return true; }
    bool onGetColor(QColor&) override { return false; }
    bool onGetString(std::wstring&) override { return false; }
    bool onShowContextMenu(const QPoint& point, const std::wstring& title,
                           std::string& command) override {
        menus.emplace_back(point, title);
        command = menuAnswer;
        return menuResult;
    }
    bool onShowTooltip(const QPoint& point, const std::wstring& text) override {
        tooltips.emplace_back(point, text);
        return true;
    }
    void onRedraw() override { ++redraws; }
    void onUpdateGrid() override { ++gridUpdates; }
    void onStatusChanged(kx::ViewStatus status) override { statuses.push_back(status); }
    void onMouseMove(const QPointF& world) override { mouseMoves.push_back(world); }
    bool onRequest(REQUEST request, const kx::Data&) override {
        requests.push_back(request);
        return false;
    }
    QWidget* widget() override { return widgetToAnswer; }

    // Forgets what was recorded; the settable answers stay.
    void clear() {
        beginCommands = endCommands = redraws = gridUpdates = 0;
        messages.clear();
        waits.clear();
        cursors.clear();
        menus.clear();
        tooltips.clear();
        statuses.clear();
        mouseMoves.clear();
        requests.clear();
    }

    int beginCommands = 0;
    int endCommands = 0;
    int redraws = 0;
    int gridUpdates = 0;
    std::vector<std::wstring> messages;
    std::vector<kx::CommandWaitReason> waits;
    std::vector<kx::Cursor> cursors;
    std::vector<std::pair<QPoint, std::wstring>> menus;
    std::vector<std::pair<QPoint, std::wstring>> tooltips;
    std::vector<kx::ViewStatus> statuses;
    std::vector<QPointF> mouseMoves;
    std::vector<REQUEST> requests;

    bool acceptCommand = true;
    bool menuResult = false;
    std::string menuAnswer;
    QWidget* widgetToAnswer = nullptr;
};

// Holds run-later codes until deliver(); each receiver then gets all its codes in one call.
class HeldCodes {
public:
    HeldCodes() : previous_(kx::runlaterQueue()) {
        instance() = this;
        kx::runlaterQueue().append = [](kx::IRunlaterResponse* response, int code) {
            HeldCodes* self = instance();
            if (self->codes_.find(response) == self->codes_.end()) self->order_.push_back(response);
            self->codes_[response].insert(code);
            return true;
        };
        kx::runlaterQueue().remove = [](kx::IRunlaterResponse* response) {
            HeldCodes* self = instance();
            self->codes_.erase(response);
            for (auto it = self->order_.begin(); it != self->order_.end();)
                it = *it == response ? self->order_.erase(it) : it + 1;
        };
    }
    ~HeldCodes() {
        kx::runlaterQueue() = previous_;
        instance() = nullptr;
    }
    HeldCodes(const HeldCodes&) = delete;
    HeldCodes& operator=(const HeldCodes&) = delete;

    // The codes waiting for the receiver.
    std::set<int> waiting(kx::IRunlaterResponse* response) const {
        auto it = codes_.find(response);
        return it == codes_.end() ? std::set<int>() : it->second;
    }

    // Delivers everything waiting; codes queued meanwhile wait for the next call.
    void deliver() {
        std::vector<kx::IRunlaterResponse*> order;
        order.swap(order_);
        std::map<kx::IRunlaterResponse*, std::set<int>> codes;
        codes.swap(codes_);
        for (kx::IRunlaterResponse* response : order) response->onRunlater(codes[response]);
    }

private:
    static HeldCodes*& instance() {
        static HeldCodes* current = nullptr;
        return current;
    }

    kx::RunlaterQueue previous_;
    std::vector<kx::IRunlaterResponse*> order_;
    std::map<kx::IRunlaterResponse*, std::set<int>> codes_;
};

// Drops the editor settings a view keeps in the configuration when it goes (snap mask, drag
// mode, guides shown), so that the next view starts from its defaults.
inline void forgetViewSettings() {
    kx::config().remove(kx::config().get("view"));
}

// A box that fills its rectangle with its colour, without outline and without antialiasing.
class PaintedBox : public entitytest::Box {
public:
    PaintedBox(const QRectF& rect, const QColor& colour)
        : entitytest::Box(rect, nullptr, nullptr), colour(colour) {}

    QColor colour;

protected:
    void onDraw(kx::View& view, QPainter& painter) override {
        entitytest::Box::onDraw(view, painter);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(rect);
        painter.restore();
    }
};

// A view whose protected hooks the tests call directly.
class TestView : public kx::View {
public:
    using View::onUpdate;
    using View::View;
};

// A model showing a drawing of three painted boxes, with one view made from the default
// settings and its recording handler. The boxes: red (10, 10)-(110, 60), green (200, 100)-(300,
// 250), blue (-50, 300)-(50, 400).
struct ViewScene {
    ViewScene() {
        kx::setRunMode(false);
        entitytest::ensureGuiApplication();
        forgetViewSettings();
        block = new kx::BlockRef();
        model.attach(*block);
        red = add(QRectF(10, 10, 100, 50), QColor(255, 0, 0));
        green = add(QRectF(200, 100, 100, 150), QColor(0, 255, 0));
        blue = add(QRectF(-50, 300, 100, 100), QColor(0, 0, 255));
        view = std::make_unique<TestView>(model, &handler);
        handler.clear();
    }
    ~ViewScene() { view.reset(); }

    PaintedBox* add(const QRectF& rect, const QColor& colour) {
        auto* box = new PaintedBox(rect, colour);
        EXPECT_TRUE(block->append(box, false));
        return box;
    }

    // The bounding rectangle of the three boxes.
    static QRectF drawingBounds() { return QRectF(-50, 10, 350, 390); }

    kx::Model model;
    kx::BlockRef* block = nullptr;
    PaintedBox* red = nullptr;
    PaintedBox* green = nullptr;
    PaintedBox* blue = nullptr;
    RecordingViewHandler handler;
    std::unique_ptr<TestView> view;
};

// The ids of the objects, in their order.
inline std::vector<std::string> idsOf(const std::vector<kx::DbObjectReader>& objects) {
    std::vector<std::string> ids;
    for (const kx::DbObjectReader& object : objects) ids.push_back(object.id());
    return ids;
}

}  // namespace viewtest
