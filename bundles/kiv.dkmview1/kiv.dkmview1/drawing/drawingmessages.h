#pragma once
// DrawingMessageRelay: how a drawing view component (scene view, drawing widget) passes the
// messages of its drawing's message entity "dbMessage1" on as the component signal
// "kiv.dkmview1.signal.pxl.pxlMessage" ("!l #x"): on the GUI thread at once, from another
// thread as a copy sent later on the GUI thread through the run-later queue. The entity holds
// the component as its receiver only while the component shows that drawing: the receiver is
// withdrawn before a reload and when the component goes.

#include <list>
#include <thread>

namespace kiv {
class IComponent;
namespace data {
class Record;
class Variant;
}  // namespace data
}  // namespace kiv
namespace kx {
class BlockRef;
class Data;
class IDbMessageReceiver;
}  // namespace kx

namespace kiv::dkmview1 {

class DrawingMessageRelay {
public:
    // Made on the GUI thread.
    explicit DrawingMessageRelay(IComponent& owner);

    // Makes the receiver that of the drawing's message entity, when it has one.
    static void attach(kx::BlockRef& drawing, kx::IDbMessageReceiver* receiver);
    // The drawing's message entity lets go of the receiver.
    static void withdraw(kx::BlockRef& drawing, kx::IDbMessageReceiver* receiver);

    void onMessage(int code, const kx::Data& data);
    // The copies queued from other threads, sent now.
    void deliverQueued(const std::list<data::Variant>& items);

private:
    void send(int code, const data::Record& record);

    IComponent& owner_;
    std::thread::id guiThread_;
};

}  // namespace kiv::dkmview1
