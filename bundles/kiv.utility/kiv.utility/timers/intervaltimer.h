#pragma once
// "kiv.utility.QTimer": an interval or one-shot timer of the creating thread's Qt event loop;
// every expiry sends the timeout signal with the component as its argument. Its properties
// "SingleShot" and "Interval" are set and read by name.

#include <QObject>
#include <QTimer>
#include <memory>

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class QTimerImpl;

// The Qt side of the component: a QTimer whose expiry calls the owning component straight from
// the timer event, as its timeout signal would (a single shot is stopped first), without a
// signal emission per expiry.
class QTimerObject : public QTimer {
public:
    explicit QTimerObject(QTimerImpl* owner) : owner_(owner) {}

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QTimerImpl* owner_;
};

class QTimerImpl : public IQTimer {
public:
    QTimerImpl();
    ~QTimerImpl() override;

    uint64_t owner() const override;
    bool isReady() override;
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT setSingleShot(bool singleShot) override;
    RESULT isSingleShot(bool& singleShot) override;
    RESULT setInterval(int milliseconds) override;
    RESULT interval(int& milliseconds) override;
    RESULT isActive() override;
    RESULT start(int milliseconds) override;
    RESULT start() override;
    RESULT stop() override;

    // Sends the timeout signal.
    void sendTimeout();

private:
    std::unique_ptr<QTimerObject> timer_;
};

}  // namespace kiv::utility
