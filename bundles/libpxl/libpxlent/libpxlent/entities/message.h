#pragma once
// A message object.

#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/designentity.h"

namespace kx {

class Data;

// What the host installs to take the messages of message objects. A message object never
// outlives its view of the receiver: once the receiver is destroyed the object holds none.
class KIV_API IDbMessageReceiver {
public:
    virtual void onMessage(const int& msgId, const Data& data) = 0;

protected:
    IDbMessageReceiver();
    IDbMessageReceiver(const IDbMessageReceiver&);
    IDbMessageReceiver& operator=(const IDbMessageReceiver&) { return *this; }
    virtual ~IDbMessageReceiver();

private:
    friend class DbMessage;
    // Expires with the receiver; message objects hold it weakly.
    std::shared_ptr<IDbMessageReceiver*> life_;
};

// Hands "sendMessage" calls (a message id and a data tree) to the installed receiver.
class KIV_API DbMessage : public DbDesignEntity {
public:
    DbMessage(ClassDefine* classDefine, IObjectContainer* container);
    // A copy is detached from any container and shares the receiver.
    DbMessage(const DbMessage& other);
    DbMessage& operator=(const DbMessage& other);
    ~DbMessage() override;

    // The class-definition text.
    static const char* definitionText();

    // Null removes the receiver.
    void setReceiver(IDbMessageReceiver* receiver);
    // The receiver while it lives, else null.
    IDbMessageReceiver* receiver() const;

protected:
    bool onInit() override { return true; }
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;

private:
    std::weak_ptr<IDbMessageReceiver*> receiver_;
};

}  // namespace kx
