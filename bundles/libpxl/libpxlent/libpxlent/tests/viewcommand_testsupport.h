#pragma once
// Runs the entity library's commands on a view of an empty drawing and feeds them input: queued
// steps (clicks, pointer moves, keys, answers to modal dialogs) are carried out one by one as
// soon as the running command is ready for them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/entity/curve.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/libpxlent.h"
#include "view_testsupport.h"

namespace commandtest {

class CommandFixture : public ::testing::Test {
protected:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    CommandFixture() {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        startEntityLibOnce();
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<kx::View>(model_, &handler_);
        savedSnap_ = view_->snapMask();
        savedDrag_ = view_->dragMode();
        view_->setSnapMode(~0u, false);
        view_->setDragMode(static_cast<kx::SnapToEntity>(0));
        entitytest::useEditor(*view_, "SelectEditor");
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
    }

    // The library starts once for all tests: each start adds the application font again, and
    // fontconfig keeps what that loads to the end of the process.
    static void startEntityLibOnce() {
        static const bool started = [] {
            LeakCheckPause fonts;
            kx::initEntityLib();
            return true;
        }();
        (void)started;
    }

    ~CommandFixture() override {
        ticker_.stop();
        closeView();
    }

    // Closes the view (a test may do so while a command runs), restoring what the fixture
    // changed first, since a closing view stores it in the configuration.
    void closeView() {
        if (!view_) return;
        view_->setSnapMode(~0u, false);
        view_->setSnapMode(savedSnap_, true);
        view_->setDragMode(savedDrag_);
        view_.reset();
    }

    // Runs the command by name with the queued steps; fails the test when steps are left over
    // or a wait does not end.
    kx::CommandResult run(const std::string& name, kx::Data& data = kx::Data::none()) {
        return drive(name, [&] { return view_->runCommand(name, false, data); });
    }
    // The same for a command run without a view.
    kx::CommandResult runWithoutView(const std::string& name, kx::Data& data) {
        return drive(name, [&] { return kx::Command::run(name, data); });
    }

private:
    kx::CommandResult drive(const std::string& name,
                            const std::function<kx::CommandResult()>& start) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        watchdog.setInterval(20000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the command did not end";
            steps_.clear();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            kx::Command::abortWaits(view_.get(), false);
        });
        watchdog.start();
        ticker_.start();
        const kx::CommandResult result = start();
        ticker_.stop();
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " input steps not used by " << name;
        steps_.clear();
        return result;
    }

protected:
    // ---- input steps

    void when(std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(ready), std::move(act)});
    }

    bool waiting(kx::CommandWaitReason reason) const {
        return view_ && view_->command().waitReason() == reason &&
               !QApplication::activeModalWidget();
    }

    void click(const QPointF& world) {
        when([this] { return waiting(kx::WaitPoint); }, [this, world] { mouse(world, true); });
    }
    // Moves the pointer while a point is awaited.
    void hover(const QPointF& world) {
        when([this] { return waiting(kx::WaitPoint); }, [this, world] { moveTo(world); });
    }
    void pick(const QPointF& world) {
        when([this] { return waiting(kx::WaitEntity); }, [this, world] { mouse(world, true); });
    }
    // Hands the entity to an entity wait, as a pick by other means than a click does.
    void give(kx::DbEntity* entity) {
        when([this] { return waiting(kx::WaitEntity); },
             [this, entity] { view_->command().onGetEntity(entity); });
    }
    // Clicks the entities at the points into the selection, then ends it with a right click.
    void select(std::vector<QPointF> worlds) {
        when([this] { return waiting(kx::WaitSelection); },
             [this, worlds] {
                 for (const QPointF& world : worlds) {
                     mouse(world, true);
                     release(world);
                 }
                 mouse(QPointF(-1000, -1000), false);
             });
    }
    void rightClick(kx::CommandWaitReason reason) {
        when([this, reason] { return waiting(reason); },
             [this] { mouse(QPointF(-1000, -1000), false); });
    }
    void escape(kx::CommandWaitReason reason) {
        when([this, reason] { return waiting(reason); },
             [this] {
                 QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                 view_->onKeyPressEvent(&key);
             });
    }
    // Acts on the modal dialog of the type once it shows.
    template <class Dialog>
    void answer(std::function<void(Dialog&)> act) {
        when([] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()) != nullptr; },
             [act] { act(*qobject_cast<Dialog*>(QApplication::activeModalWidget())); });
    }

    // ---- drawing

    // A closed rectangle outline as a curve entity in the drawing, with a pen and brush.
    kx::DbCurve* addRect(const QRectF& rect, const QColor& color = Qt::blue) {
        auto* curve = dynamic_cast<kx::DbCurve*>(kx::createObject("curve", nullptr));
        if (!curve) return nullptr;
        QPainterPath path;
        path.addRect(rect);
        curve->importFrom(QPen(color, 2), QBrush(color), path);
        EXPECT_TRUE(block_->append(curve, true));
        return curve;
    }

    std::string lastUndo() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names.empty() ? std::string() : names.back();
    }
    size_t undoCount() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names.size();
    }

    // The entities of the drawing of the class, in drawing order.
    std::vector<kx::DbObject*> objectsOf(const std::string& className) {
        std::vector<kx::DbObject*> found;
        for (int i = 0; i < block_->count(); ++i) {
            kx::DbObject* object = block_->at(i);
            if (object && object->className() == className) found.push_back(object);
        }
        return found;
    }

    // The stored property read back; the test fails when it cannot be read as T.
    template <class T>
    static T valueOf(const kx::DbObject* object, const std::string& name) {
        T out{};
        kx::Variable value;
        if (!object || object->get(name, value) != kx::RES_SUCCESS || !value.get(out))
            ADD_FAILURE() << "no readable property " << name;
        return out;
    }

    // Undoes the last step, checks the drawing, redoes it and checks again.
    void undoRedo(const std::function<void()>& before, const std::function<void()>& after) {
        ASSERT_TRUE(model_.undo());
        before();
        ASSERT_TRUE(model_.redo());
        after();
    }

    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<kx::View> view_;

private:
    void tick() {
        if (steps_.empty() || !steps_.front().ready()) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step.act();
    }

    void mouse(const QPointF& world, bool left) {
        const QPointF at = view_->worldToScreen(world);
        const Qt::MouseButton button = left ? Qt::LeftButton : Qt::RightButton;
        QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        view_->onMousePressEvent(&event);
    }
    void release(const QPointF& world) {
        const QPointF at = view_->worldToScreen(world);
        QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        view_->onMouseReleaseEvent(&event);
    }
    void moveTo(const QPointF& world) {
        const QPointF at = view_->worldToScreen(world);
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        view_->onMouseMoveEvent(&event);
    }

    std::deque<Step> steps_;
    QTimer ticker_;
    unsigned savedSnap_ = 0;
    kx::SnapToEntity savedDrag_{};
};

}  // namespace commandtest
