#pragma once
// Moves objects along a path in run mode.

#include <QPointF>
#include <cstdint>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/designentity.h"
#include "kx/timer/animateframelistener.h"
#include "kx/timer/timerman.h"
#include "kx/value/objectref.h"

namespace kx {

template <class Owner>
class PropertyTable;

// Moves the objects named in `objects` along the outline of the path object named in `curve`,
// once from the path's start to its end in `duration` milliseconds. The frame offsets are
// computed by the initialisation; the timer delivers the frames while the animation runs.
class KIV_API DbAnimation : public DbDesignEntity, public IAnimateFrameListener {
public:
    // The values of QEasingCurve::Type, Linear (0) to CosineCurve (44).
    enum Type : int32_t { Linear = 0, CosineCurve = 44 };
    enum State : int32_t { Stopped = 0, Paused = 1, Running = 2 };
    enum Direction : int32_t { Forward = 0, Backward = 1 };

    DbAnimation(ClassDefine* classDefine, IObjectContainer* container);
    // A copy is detached from any container and starts stopped.
    DbAnimation(const DbAnimation& other);
    // Takes over the settings and frames of the other; the target ends stopped.
    DbAnimation& operator=(const DbAnimation& other);
    ~DbAnimation() override;

    // The class-definition text.
    static const char* definitionText();

    // The clock of the start tick; null restores kx::getTickCount. It should read the same
    // clock as the timer manager (setTimerTickSource).
    static void setTickSource(TickSource source);

    bool framesReady() const { return framesReady_; }
    const std::vector<QPointF>& frameTable() const { return frames_; }
    double frameInterval() const { return frameInterval_; }

    // Offers "编辑" before the entity's own entries.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // IAnimateFrameListener
    bool onStart() override;
    void onStop() override;
    void onAnimateFrame(uint32_t tick) override;

protected:
    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Type easingType() const { return easingType_; }
    void setEasingType(Type type) { easingType_ = type; }
    void setDuration(int64_t duration) { duration_ = duration; }
    State state() const { return state_; }
    // Pausing is not supported: both answer false and change nothing.
    bool pause();
    bool resume();

    bool onInit() override;
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    bool onEdit(View& view, const std::string& name, const Variable& in,
                Variable& out) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;

private:
    // The class's properties.
    static const PropertyTable<DbAnimation>& properties();

    void copySettings(const DbAnimation& other);
    void changeState(State state);
    void moveObjects(const QPointF& offset);
    bool buildFrames();

    Type easingType_ = Linear;
    State state_ = Stopped;
    Direction direction_ = Forward;
    int64_t duration_ = 0;
    std::vector<DbObjectReader> objectList_;
    std::string objectsText_;
    std::string curveName_;
    DbObjectReader curveRef_;
    bool curveVisible_ = true;
    std::vector<QPointF> frames_;
    double frameInterval_ = 0;
    int64_t currentFrame_ = 0;
    int64_t frameCount_ = 0;
    uint32_t startTick_ = 0;
    bool framesReady_ = false;
    // Kept and saved only; runs are single shots.
    int32_t mode_ = 0;
};

}  // namespace kx
