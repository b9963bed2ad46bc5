/*
 * Turns a curve, a duration and an easing into a table of offsets and plays that table on the
 * named objects. onInit() resolves the names and has buildFrames() sample the curve; onStart()
 * notes the clock; each onAnimateFrame() works out from the elapsed time which frame is due and
 * moves the objects by the difference from the last frame applied. Since the moves are relative,
 * currentFrame_ has to match what the objects have really received. A new curve, easing or
 * duration reaches the table only through another onInit().
 */
#include "libpxlent/entities/animation.h"

#include <QEasingCurve>
#include <QPainterPath>
#include <algorithm>
#include <atomic>
#include <type_traits>

#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/supportpainterpath.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/designsupport.h"
#include "libpxlent/entities/propertytable.h"

namespace kx {

namespace {

// One source serves all animations. It is atomic, so replacing it in one thread does not race with
// a read in another.
std::atomic<TickSource> animationTickSource{nullptr};

uint32_t currentTick() {
    // Loaded once, so that the null test and the call see the same pointer even if setTickSource()
    // runs in between.
    const TickSource source = animationTickSource.load();
    return source ? source() : getTickCount();
}

// A table of more frames than this is refused (16 bytes a frame).
constexpr int64_t kMaxFrames = int64_t(1) << 20;

void logAnimation(const char* file, int line, const std::wstring& text) {
    logWrite(L"ANIM", logOrigin(file, line) + text, 3, true);
}

// Reads a 32-bit integer property value; false when the value is no number.
bool readInt32(const Variable& value, int32_t& out) {
    long long read = 0;
    if (!value.get(read)) return false;
    out = static_cast<int32_t>(read);
    return true;
}

// Property-list writer of an enumeration kept in Member as a 32-bit integer. A value of the wrong
// kind changes nothing and is refused.
template <auto Member, class Owner>
bool storeEnum(Owner& owner, const Variable& value) {
    int32_t number = 0;
    if (!readInt32(value, number)) return false;
    // The number is not checked against the enumeration's range, so readers of the field must cope
    // with unknown values, as buildFrames() does for the easing type.
    owner.*Member = static_cast<std::remove_reference_t<decltype(owner.*Member)>>(number);
    return true;
}

}  // namespace

DbAnimation::DbAnimation(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

// The listener base is built afresh instead of being copied, so nothing it holds for the other
// object's run is taken over.
DbAnimation::DbAnimation(const DbAnimation& other)
    : DbDesignEntity(const_cast<ClassDefine*>(other.classDefine()), nullptr),
      IAnimateFrameListener() {
    copySettings(other);
}

DbAnimation& DbAnimation::operator=(const DbAnimation& other) {
    if (this == &other) return *this;
    // Stopping comes before copying: a run still in progress would otherwise go on over the
    // replaced table and object list.
    if (working()) stop();
    copySettings(other);
    return *this;
}

DbAnimation::~DbAnimation() = default;

// Frames, references and framesReady_ are taken over together, so the copy can be started without
// an onInit() of its own and then moves the objects that the other one had resolved.
void DbAnimation::copySettings(const DbAnimation& other) {
    design::copyDesignPart(*this, other);
    properties().copy(*this, other);
    state_ = Stopped;  // the copy is not registered with the timer
    objectList_ = other.objectList_;
    curveRef_ = other.curveRef_;
    frames_ = other.frames_;
    frameInterval_ = other.frameInterval_;
    currentFrame_ = 0;
    startTick_ = other.startTick_;
    framesReady_ = other.framesReady_;
}

// onStart() and onStop() read this clock, while onAnimateFrame() compares its own tick argument
// with startTick_. Changing the source during a run therefore leaves startTick_ on the old clock.
void DbAnimation::setTickSource(TickSource source) {
    animationTickSource = source;
}

bool DbAnimation::pause() {
    return false;
}

bool DbAnimation::resume() {
    return false;
}

bool DbAnimation::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                                int gripIndex, std::string& command) {
    Data group("menu");
    group.push("action").setValue("command", "DbAnimation::edit").setValue("title", "编辑");
    menu.push(group);
    return DbDesignEntity::onContextMenu(view, menu, point, gripIndex, command);
}

// Returns true even when nothing could be resolved; the real outcome is framesReady_, which
// onStart() checks. If either name is empty, the earlier references stay but the frames are still
// dropped.
bool DbAnimation::onInit() {
    framesReady_ = false;
    bool curveFound = false;
    bool objectsNamed = false;
    if (!curveName_.empty() && !objectsText_.empty()) {
        const BlockRef& drawing = block();
        // Reset before the search, so a failed lookup cannot leave the previous curve in place.
        curveRef_ = DbObjectReader();
        curveFound = drawing.find(curveName_, curveRef_) && curveRef_.isValid();
        // The curve is only hidden here; with curveVisible_ true its visibility is left as it is.
        if (!curveVisible_)
            if (DbEntity* curve = curveRef_.entity()) curve->setVisible(false);
        std::vector<std::string> names;
        splitString(objectsText_, ',', names);
        if (!names.empty()) {
            // Says that names were given, not that they were found. If none is found the frames
            // are still built, and onStart() refuses because objectList_ is empty.
            objectsNamed = true;
            objectList_.clear();
            // Names that are not found are skipped. A name that occurs twice yields two
            // references, and its object then moves twice per step.
            for (const std::string& name : names) {
                DbObjectReader found;
                if (drawing.find(name, found) && found.isValid()) objectList_.push_back(found);
            }
        }
    }
    frames_.clear();
    if (curveFound && objectsNamed && duration_ > 0) framesReady_ = buildFrames();
    return true;
}

// Samples the curve at frameCount_ evenly spaced progress values, each bent by the easing, and
// stores the points as offsets from the path's start. An object therefore need not lie on the
// curve to follow its shape.
bool DbAnimation::buildFrames() {
    // The cast gives null both for a missing object and for one that offers no outline; both end
    // the build.
    auto* pathSource = dynamic_cast<ISupportPainterPath*>(curveRef_.object());
    QPainterPath path;
    if (!pathSource || !pathSource->onGetPainterPath(path)) return false;
    // A frame count of 0 or below leaves no frames (and nothing to divide by).
    if (frameCount_ <= 0) return false;

    const double timerInterval = animateInterval();
    double interval = static_cast<double>(duration_) / static_cast<double>(frameCount_);
    // Frames cannot come faster than the timer, so their number is lowered instead. With a
    // duration of 1000, 100 frames and a timer interval of 16, the wanted interval is 10; the
    // count becomes 1000 / 16 = 62 and the interval 16, which makes a run of 992 ms. The lowered
    // count replaces the value of the property.
    if (timerInterval > interval) {
        frameCount_ = duration_ / static_cast<int64_t>(timerInterval);
        interval = timerInterval;
    }
    // Tested again because the division above can give 0: a duration of 10 with a timer interval
    // of 16 leaves no frame.
    if (frameCount_ <= 0) return false;
    if (frameCount_ > kMaxFrames) {
        logAnimation(__FILE__, __LINE__,
                     formatWString(L"帧数过多: %lld", static_cast<long long>(frameCount_)));
        return false;
    }
    frameInterval_ = interval;

    // The property accepts any number. The QEasingCurve types after CosineCurve need control
    // points or a function, which are not supplied here, so everything outside the range plays as
    // Linear.
    const int type = easingType_ >= Linear && easingType_ <= CosineCurve ? easingType_ : Linear;
    const QEasingCurve easing(static_cast<QEasingCurve::Type>(type));
    const QPointF start = path.pointAtPercent(0);
    frames_.reserve(static_cast<size_t>(frameCount_));
    // Dividing by frameCount_ - 1 puts the last frame at progress 1: five frames are taken at 0,
    // 0.25, 0.5, 0.75 and 1.
    for (int64_t i = 0; i < frameCount_; ++i) {
        // One frame lies at the path's start.
        const double progress =
            frameCount_ > 1 ? static_cast<double>(i) / static_cast<double>(frameCount_ - 1) : 0.0;
        // The elastic and back easings swing outside 0 to 1, while pointAtPercent() accepts only
        // that range. Clamping makes the objects wait at an end of the path during the overshoot.
        const double eased = std::min(1.0, std::max(0.0, easing.valueForProgress(progress)));
        frames_.push_back(path.pointAtPercent(eased) - start);
    }
    return true;
}

// duration_ and frameCount_ are tested as they are now, so setting either to 0 after the
// initialisation blocks the start although the table still stands.
bool DbAnimation::onStart() {
    if (!framesReady_ || frameCount_ <= 0 || objectList_.empty() || duration_ <= 0 ||
        frames_.empty())
        return false;
    startTick_ = currentTick();
    // Only the counter goes back. The objects are not returned to their old places, so a second
    // run carries on from where the first one left them.
    currentFrame_ = 0;
    changeState(Running);
    return true;
}

// Leaves the objects where the last frame put them and keeps the table, so that the next start
// needs no new onInit().
void DbAnimation::onStop() {
    changeState(Stopped);
    currentFrame_ = 0;
    if (working())
        logAnimation(
            __FILE__, __LINE__,
            formatWString(L"动画时长: %d ms", static_cast<int>(currentTick() - startTick_)));
}

// The due frame comes from the clock and not from counting calls, so a late tick skips frames and
// the run still keeps its duration.
void DbAnimation::onAnimateFrame(uint32_t tick) {
    // The run goes over the table built by the last initialisation, whatever frameCount says now.
    const int64_t count = static_cast<int64_t>(frames_.size());
    // An onInit() during the run may have emptied the table. The negated comparison also catches
    // an interval that is not a number.
    if (count == 0 || !(frameInterval_ > 0)) {
        stop();
        return;
    }
    // Unsigned subtraction stays right when the tick counter wraps: a start at 4294967290 and a
    // tick of 10 give 16 ms.
    const uint32_t elapsed = tick - startTick_;
    const double exact = static_cast<double>(elapsed) / frameInterval_;
    // Compared as a double before the cast, so that a huge quotient cannot overflow the integer.
    // With 62 frames of 16 ms, 100 ms gives 6.25 and thus frame 6; from 992 ms on the result is
    // 62, which means the end.
    const int64_t due = exact >= static_cast<double>(count) ? count : static_cast<int64_t>(exact);
    // A re-initialisation may have left the run past the end of a shorter table: it then ends.
    if (due <= currentFrame_ && due < count) return;
    const int64_t last = currentFrame_;
    currentFrame_ = due;
    if (due < count) {
        // One step covers the skipped frames too: going from frame 3 to frame 6 applies frames_[6]
        // - frames_[3]. The steps add up to the whole way, whatever ticks were missed.
        moveObjects(frames_[static_cast<size_t>(due)] - frames_[static_cast<size_t>(last)]);
        onUpdate();
        sendSignal("animationChanged", {});
        return;
    }
    // The end: the objects come to rest exactly at the path's end.
    if (last < count - 1) {
        // The test above skips the move when the last frame has already been applied, and keeps
        // the index inside a table that has become shorter.
        moveObjects(frames_.back() - frames_[static_cast<size_t>(last)]);
        onUpdate();
    }
    stop();
}

void DbAnimation::moveObjects(const QPointF& offset) {
    // A reference that yields no entity is passed over, and the remaining objects still move.
    for (const DbObjectReader& reference : objectList_)
        if (DbEntity* entity = reference.entity()) entity->translate(offset.x(), offset.y());
}

// The new state is stored before the signal goes out, so a receiver that asks for it sees the new
// value. The signal is sent even when old and new are equal.
void DbAnimation::changeState(State state) {
    const State old = state_;
    state_ = state;
    Variable oldValue(static_cast<long long>(old));
    Variable newValue(static_cast<long long>(state));
    sendSignal("animationStateChanged", {&oldValue, &newValue});
}

RESULT DbAnimation::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    const RESULT result = DbDesignEntity::onSet(name, value, reason);
    // The base class has the first say. Only a name it does not know reaches this class's table;
    // any other result, a refusal included, is final.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbAnimation::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbDesignEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// Lets the user pick the curve or the objects through a view command. data carries the old value
// in and the answer back under different keys; the property itself is not written here, only out
// is.
bool DbAnimation::onEdit(View& view, const std::string& name, const Variable& in,
                         Variable& out) const {
    const char* command = nullptr;
    const char* answerKey = nullptr;
    Data data;
    std::string old;
    if (name == "curve") {
        command = "selectAnimationCurve";
        answerKey = "entity";
        if (in.get(old)) data.setValue("oldEntity", old);
    } else if (name == "objects") {
        command = "selectAnimationObjects";
        answerKey = "entities";
        if (in.get(old)) data.setValue("oldEntities", old);
    } else {
        return false;
    }
    // The command waits in the view; only the answer is touched afterwards.
    if (view.runCommand(command, true, data) != CommandDone) return false;
    std::string answer;
    // A command that finishes without an answer counts as no edit and leaves out untouched.
    if (!data.getValue(answerKey, answer)) return false;
    out.set(answer);
    return true;
}

RESULT DbAnimation::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbDesignEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "onInit") {
        // Success here does not mean that the frames are ready; a missing curve shows only when a
        // start is refused.
        onInit();
        return RES_SUCCESS;
    }
    if (name == "start") {
        start();
        // The outcome is judged by whether the animation is working after the call.
        return working() ? RES_SUCCESS : RES_ERROR;
    }
    if (name == "stop") {
        stop();
        return RES_SUCCESS;
    }
    if (name == "pause") return pause() ? RES_SUCCESS : RES_ERROR;
    if (name == "resume") return resume() ? RES_SUCCESS : RES_ERROR;
    return RES_UNDEFINE_COMMAND;
}

const PropertyTable<DbAnimation>& DbAnimation::properties() {
    using Self = DbAnimation;
    using Table = PropertyTable<Self>;
    // Built on first use and shared by all instances. The numbers in the enums text must equal
    // those of the C++ enumerations, because storeEnum() casts the number directly; those of
    // EasingCurveType must also equal QEasingCurve::Type, to which buildFrames() casts.
    static const Table table(
        {
            Table::field<&Self::easingType_>(
                "easingCurveType", R"(type="int"; access=15; category=0; enum="EasingCurveType")",
                &Table::readInteger<&Self::easingType_>, &storeEnum<&Self::easingType_, Self>),
            Table::field<&Self::direction_>(
                "direction", R"(type="int"; access=15; category=0; enum="Direction")",
                &Table::readInteger<&Self::direction_>, &storeEnum<&Self::direction_, Self>),
            // Never copied: a copy is not registered with the timer.
            Table::computed("state", R"(type="int"; access=15; category=0; enum="State")",
                            &Table::readInteger<&Self::state_>, &storeEnum<&Self::state_, Self>),
            Table::member<&Self::curveName_>("curve", R"(type="string"; access=143; category=0)"),
            Table::member<&Self::objectsText_>("objects",
                                               R"(type="string"; access=143; category=0)"),
            Table::member<&Self::duration_>("duration", R"(type="int"; access=15; category=0)"),
            Table::member<&Self::frameCount_>("frameCount", R"(type="int"; access=15; category=0)"),
            Table::member<&Self::curveVisible_>("curveVisible",
                                                R"(type="bool"; access=15; category=0)"),
            Table::member<&Self::mode_>("mode",
                                        R"(type="int"; access=15; category=0; enum="Mode")"),
        },
        nullptr,
        R"(define{ signals{ animationStateChanged{ oldStatue{ type="int"; out=0 } newStatue{ )"
        R"(type="int"; out=0 } } animationChanged{} } enums{ Direction{ t="int"; { k="Forward" )"
        R"(v="0"} { k="Backward" v="1"} } State{ t="int"; { k="Stopped" v="0"} { k="Paused" v="1"} )"
        R"({ k="Running" v="2"} } Mode{ t="int"; { k="Singleshot" v="0"} { k="Repeat" v="1"} { )"
        R"(k="RoundTrip" v="2"} } EasingCurveType{ t="int"; { k="Linear" v="0"} { k="InQuad" v="1"} )"
        R"({ k="OutQuad" v="2"} { k="InOutQuad" v="3"} { k="OutInQuad" v="4"} { k="InCubic" v="5"} )"
        R"({ k="OutCubic" v="6"} { k="InOutCubic" v="7"} { k="OutInCubic" v="8"} { k="InQuart" )"
        R"(v="9"} { k="OutQuart" v="10"} { k="InOutQuart" v="11"} { k="OutInQuart" v="12"} { )"
        R"(k="InQuint" v="13"} { k="OutQuint" v="14"} { k="InOutQuint" v="15"} { k="OutInQuint" )"
        R"(v="16"} { k="InSine" v="17"} { k="OutSine" v="18"} { k="InOutSine" v="19"} { )"
        R"(k="OutInSine" v="20"} { k="InExpo" v="21"} { k="OutExpo" v="22"} { k="InOutExpo" v="23"} )"
        R"({ k="OutInExpo" v="24"} { k="InCirc" v="25"} { k="OutCirc" v="26"} { k="InOutCirc" )"
        R"(v="27"} { k="OutInCirc" v="28"} { k="InElastic" v="29"} { k="OutElastic" v="30"} { )"
        R"(k="InOutElastic" v="31"} { k="OutInElastic" v="32"} { k="InBack" v="33"} { k="OutBack" )"
        R"(v="34"} { k="InOutBack" v="35"} { k="OutInBack" v="36"} { k="InBounce" v="37"} { )"
        R"(k="OutBounce" v="38"} { k="InOutBounce" v="39"} { k="OutInBounce" v="40"} { k="InCurve" )"
        R"(v="41"} { k="OutCurve" v="42"} { k="SineCurve" v="43"} { k="CosineCurve" v="44"} } } )"
        R"(color="160,160,255" } )",
        R"( services{ onInit{} start{} pause{} resume{} stop{} } signals{ )"
        R"(animationStateChanged{ type="animationStateChanged" } )"
        R"(animationChanged{ type="animationChanged" } } )");
    return table;
}

const char* DbAnimation::definitionText() {
    return properties().definitionText();
}

}  // namespace kx
