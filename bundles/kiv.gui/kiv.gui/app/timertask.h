#pragma once
// TimerTask: a Qt timer that hands a stored value to a component's onRunLater after a delay,
// once or at every interval, as long as the component that asked for it still exists.

#include <QTimer>
#include <atomic>
#include <cstdint>

#include "kiv/data/variant.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

class TimerTask : public QTimer {
    Q_OBJECT

public:
    // The object name of every task, by which the application's children are told apart.
    static constexpr const char* kObjectName = "kiv.gui.runlater.timer";

    // Started at once with a target; without one it logs and deletes itself later.
    TimerTask(QObject* parent, int interval, IComponent* target, const data::Variant& value,
              bool repeat);
    ~TimerTask() override;

    const IComponent* target() const { return target_; }
    // The tasks existing in the process.
    static int count();

Q_SIGNALS:
    // A repeating task ends: its target went or is another component now.
    void retired(const void* target);

private Q_SLOTS:
    void onTimer();

private:
    // The target is alive and is still the component the task was made for.
    bool targetIsTheSame() const;
    void deliver();

    IComponent* target_;
    uint64_t handle_ = 0;
    data::Variant value_;
    bool repeat_;
};

}  // namespace kiv::gui
