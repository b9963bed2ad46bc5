/*
 * Passes "sendMessage" calls on to a receiver installed by the host. Each receiver owns a shared
 * token holding its own address, and a message object keeps only a weak pointer to that token, so
 * a destroyed receiver reads as null.
 */
#include "libpxlent/entities/message.h"

#include "kx/data/data.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/designsupport.h"

namespace kx {

IDbMessageReceiver::IDbMessageReceiver() : life_(std::make_shared<IDbMessageReceiver*>(this)) {}

// A copy gets a token with its own address. Sharing the other's token would lead to the wrong
// object and keep that token alive after its owner is gone.
IDbMessageReceiver::IDbMessageReceiver(const IDbMessageReceiver&)
    : life_(std::make_shared<IDbMessageReceiver*>(this)) {}

IDbMessageReceiver::~IDbMessageReceiver() = default;

DbMessage::DbMessage(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbMessage::DbMessage(const DbMessage& other)
    : DbDesignEntity(const_cast<ClassDefine*>(other.classDefine()), nullptr),
      receiver_(other.receiver_) {
    design::copyDesignPart(*this, other);
}

DbMessage& DbMessage::operator=(const DbMessage& other) {
    if (this == &other) return *this;
    design::copyDesignPart(*this, other);
    receiver_ = other.receiver_;
    return *this;
}

DbMessage::~DbMessage() = default;

void DbMessage::setReceiver(IDbMessageReceiver* receiver) {
    // Only the token is held, and weakly: the caller keeps ownership of the receiver.
    if (receiver)
        receiver_ = receiver->life_;
    else
        receiver_.reset();
}

IDbMessageReceiver* DbMessage::receiver() const {
    const std::shared_ptr<IDbMessageReceiver*> alive = receiver_.lock();
    return alive ? *alive : nullptr;
}

RESULT DbMessage::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbDesignEntity::onCommand(name, args);
    // "sendMessage" is looked at only when the base class does not know the command.
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name != "sendMessage") return RES_UNDEFINE_COMMAND;
    // A call without a readable message id is refused; without a receiver nobody listens.
    long long id = 0;
    if (args.empty() || !args[0] || !args[0]->get(id)) return RES_ERROR;
    IDbMessageReceiver* target = receiver();
    if (!target) return RES_SUCCESS;
    const int msgId = static_cast<int>(id);
    Data data;
    // The data argument is optional: if it is missing, null or not readable as data, the message
    // still goes out, with Data::none().
    if (args.size() > 1 && args[1] && args[1]->get(data))
        target->onMessage(msgId, data);
    else
        target->onMessage(msgId, Data::none());
    return RES_SUCCESS;
}

const char* DbMessage::definitionText() {
    return R"d({ define{ signals{ message{ msgId{ type="int" } data{ type="data" } } } )d"
           R"d(color:"160,255,160"; singleton:false } interface{ services{ sendMessage{ msgId{ )d"
           R"d(type="int" } data{ type="data" } } } signals{ message{ type="message" } } } })d";
}

}  // namespace kx
