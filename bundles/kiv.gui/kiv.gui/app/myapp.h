#pragma once
// MyApp: the Qt application of the application component, with Chinese as Qt's default locale.
// It watches the events of the whole program: the run-later wake-up event runs the runtime's
// run-later queue, and context-menu requests at a negative position are swallowed. It keeps the
// repeating timer tasks, one per component.

#include <QApplication>
#include <map>

namespace kiv {
class IComponent;
namespace data {
class Variant;
}  // namespace data
}  // namespace kiv

namespace kiv::gui {

class ApplicationImpl;
class TimerTask;

class MyApp : public QApplication {
    Q_OBJECT

public:
    // The event that asks the application to run the run-later queue.
    static constexpr int kRunLaterEvent = 5001;

    explicit MyApp(ApplicationImpl* owner);
    ~MyApp() override;

    ApplicationImpl* owner() const { return owner_; }
    void forgetOwner() { owner_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A repeating task for the component unless it has one (which then stays as it is).
    void addPersistentTimer(int interval, IComponent* target, const data::Variant& value);
    // Stops and drops the component's repeating task.
    void removePersistentTimer(const void* target);

private:
    // A task whose target went: its entry goes, only when the table still names that task.
    void forgetPersistentTimer(const void* target, const TimerTask* task);

    ApplicationImpl* owner_;
    std::map<const void*, TimerTask*> persistentTimers_;
};

}  // namespace kiv::gui
