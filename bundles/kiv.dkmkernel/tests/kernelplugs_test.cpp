// The plug slots of the model, the model client, the model server and the web data device:
// what each slot takes, and what a removal by the slot's name, by no name or by another one
// empties.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kivtest/callrecorder.h"
#include "kivtest/plugcases.h"
#include "storagelist.h"
#include "testdoubles.h"

namespace {

using kiv::IComponent;
namespace k = kiv::dkmkernel;

// The component a step hands over: none or a new one of a kind.
enum class Given { kNone, kPlain, kReceiver, kStorageServer, kWebsocket, kModelServer, kDevice };

// Supplies the components that the table's rows plug in, and owns them. Recorders and storage
// lists are built directly and held in kept_; components known by a class id come from made_.
// Callers get bare pointers and must not delete them.
class KernelPlugs : public ::testing::Test {
protected:
    // googletest calls this once, before the first fixture is constructed, so the folders are
    // added ahead of every made_.make call.
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // Every call builds anew, so a row that names the same kind twice, such as kModelServer held
    // and kModelServer in the step, works with two distinct components of that kind.
    IComponent* makeGiven(Given given) {
        switch (given) {
            case Given::kPlain:
                return keep(std::make_unique<kivtest::CallRecorder>());
            case Given::kReceiver: {
                auto receiver = std::make_unique<kivtest::CallRecorder>();
                // The procedure is the only difference from kPlain, so a row using kPlain shows
                // what a slot does with a component lacking it. It has to be added before the move
                // below, which leaves receiver null.
                receiver->addProcedure(kiv::dkmcommon::kAppendFrameProcedure,
                                       kiv::dkmcommon::kAppendFrameKey);
                return keep(std::move(receiver));
            }
            case Given::kStorageServer:
                return keep(std::make_unique<kivtest::StorageList>());
            case Given::kWebsocket:
                return made_.make(kiv::dkmtest::kWebsocketClientClass);
            // This kind and kDevice use the same class ids as the server and device rows, so these
            // classes appear both as slot owners and as plugs.
            case Given::kModelServer:
                return made_.make(k::kModelServerClass);
            case Given::kDevice:
                return made_.make(k::kWebDataDeviceClass);
            // Reached by kNone: the step then hands over a null pointer.
            default:
                return nullptr;
        }
    }

private:
    IComponent* keep(std::unique_ptr<IComponent> component) {
        kept_.push_back(std::move(component));
        // The pointer stays valid when kept_ grows, because reallocation moves the unique_ptrs and
        // not the components they own.
        return kept_.back().get();
    }

    // Declared before made_ and therefore destroyed after it: the doubles still exist while made_
    // is torn down.
    std::vector<std::unique_ptr<IComponent>> kept_;

protected:
    kivtest::MadeComponents made_;
};

TEST_F(KernelPlugs, SlotsTakeAndGiveUpTheirPlugsByTheirRules) {
    using G = Given;
    using A = kivtest::PlugAfter;
    const char* model = k::kModelClass;
    const char* client = k::kModelClientClass;
    const char* server = k::kModelServerClass;
    const char* device = k::kWebDataDeviceClass;
    const kivtest::PlugStep in = kivtest::PlugStep::kInstall;
    const kivtest::PlugStep out = kivtest::PlugStep::kRemove;
    // A row reads: label, class, slot, component held first, step, name and component given to the
    // step, expected result, expected slot content. The result alone doesn't tell whether a slot
    // was emptied: it is false in every removal row, while a plain recorder installed as
    // StorageServer expects true and kEmpty. Removal rules differ by slot: another model server
    // empties the model's slot, but another receiver leaves the client's FrameReceiver held.
    const kivtest::PlugCase<Given> cases[] = {
        {"model: a removal naming the slot, no server", model, "ModelServer", G::kModelServer, out,
         "ModelServer", G::kDevice, false, A::kHeld},
        {"model: a removal naming the slot, another server", model, "ModelServer", G::kModelServer,
         out, "ModelServer", G::kModelServer, false, A::kEmpty},
        {"model: a removal naming no slot, no server", model, "ModelServer", G::kModelServer, out,
         "", G::kDevice, false, A::kHeld},
        {"model: a removal naming no slot or component", model, "ModelServer", G::kModelServer, out,
         "", G::kNone, false, A::kEmpty},
        {"model: the name in another case", model, "ModelServer", G::kModelServer, in,
         "modelserver", G::kModelServer, false, A::kHeld},
        {"model: a new server", model, "ModelServer", G::kModelServer, in, "ModelServer",
         G::kModelServer, true, A::kGiven},

        {"client: a receiver", client, "FrameReceiver", G::kReceiver, in, "FrameReceiver",
         G::kPlain, false, A::kHeld},
        {"client: a removal of another receiver", client, "FrameReceiver", G::kReceiver, out,
         "FrameReceiver", G::kReceiver, false, A::kHeld},
        {"client: a removal naming no slot or component", client, "FrameReceiver", G::kReceiver,
         out, "", G::kNone, false, A::kEmpty},
        {"client: a removal naming the other slot", client, "FrameReceiver", G::kReceiver, out,
         "Views", G::kNone, false, A::kHeld},

        {"server: the receiver slot by name", server, "StorageFrameReceiver", G::kReceiver, out,
         "StorageFrameReceiver", G::kPlain, false, A::kEmpty},
        {"server: no receiver plugged empties", server, "StorageFrameReceiver", G::kReceiver, in,
         "StorageFrameReceiver", G::kPlain, true, A::kEmpty},
        {"server: a device, removed by name with no device", server, "WebDataDevice", G::kDevice,
         out, "WebDataDevice", G::kModelServer, false, A::kHeld},
        {"server: a device, removed by name with another", server, "WebDataDevice", G::kDevice, out,
         "WebDataDevice", G::kDevice, false, A::kEmpty},

        {"device: storage server by name", device, "StorageServer", G::kStorageServer, out,
         "StorageServer", G::kPlain, false, A::kEmpty},
        {"device: storage server by no name", device, "StorageServer", G::kStorageServer, out, "",
         G::kWebsocket, false, A::kEmpty},
        {"device: no storage server plugged empties", device, "StorageServer", G::kStorageServer,
         in, "StorageServer", G::kPlain, true, A::kEmpty},
        {"device: nothing plugged", device, "StorageServer", G::kStorageServer, in, "StorageServer",
         G::kNone, false, A::kHeld},
        {"device: websocket by no name, no client", device, "websocket", G::kWebsocket, out, "",
         G::kStorageServer, false, A::kHeld},
        {"device: websocket, no client", device, "websocket", G::kWebsocket, in, "websocket",
         G::kStorageServer, false, A::kHeld},
    };
    for (const auto& c : cases) {
        // The class under test is made again for each row, so a plug left held by one row doesn't
        // carry over to the next.
        kivtest::runPlugCase(c, made_.make(c.classId),
                             [this](Given given) { return makeGiven(given); });
    }
}

}  // namespace
