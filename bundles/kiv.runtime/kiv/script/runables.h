#pragma once
// Native work that a script runs with converted arguments: component procedures, signals,
// notifications and static services of bundles.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/eventid.h"
#include "kiv/component/ibundle.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace kiv::lua {

// One call made by a script; lives on the stack of the Lua function that needs it.
class KIV_API IRunable {
public:
    virtual ~IRunable() = default;
    // The name shown in argument error messages.
    virtual const std::string& name() const = 0;
    virtual RESULT run(void** args) = 0;
    // True: the outputs go back to the script with the result code.
    virtual bool hasResult() const = 0;
};

// A component procedure.
class KPCRunable : public IRunable {
public:
    KPCRunable(IComponent* component, const std::string& name)
        : component_(component), name_(name) {}
    const std::string& name() const override { return name_; }
    RESULT run(void** args) override;
    bool hasResult() const override { return true; }

private:
    IComponent* component_;
    const std::string& name_;
};

// A signal sent by a component to its listeners; always 3.
class KIV_API SendSignalRunable : public IRunable {
public:
    SendSignalRunable(IComponent* sender, const EventId& id) : sender_(sender), id_(id) {}
    const std::string& name() const override { return id_.name(); }
    RESULT run(void** args) override;
    bool hasResult() const override { return false; }

private:
    IComponent* sender_;
    const EventId& id_;
};

// A notification: to the message queue, else to the notify table's listeners; always 3.
class KIV_API SendNotifyRunable : public IRunable {
public:
    explicit SendNotifyRunable(const EventId& id) : id_(id) {}
    const std::string& name() const override { return id_.name(); }
    RESULT run(void** args) override;
    bool hasResult() const override { return false; }

private:
    const EventId& id_;
};

// A static service function of a bundle.
class KIV_API StaticServiceRunable : public IRunable {
public:
    using Service = BundleServiceFunction;
    explicit StaticServiceRunable(Service service) : service_(service) {}
    const std::string& name() const override;
    RESULT run(void** args) override;
    bool hasResult() const override { return true; }

private:
    Service service_;
};

}  // namespace kiv::lua
