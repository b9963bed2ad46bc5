#pragma once
// Self-cleaning containers of components: each member is observed and dropped the moment it is
// released.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiv/component/icomponentwrapper.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponentContainer;

// Told when a member of a container was released and has been dropped from it.
class KIV_API IComponentContainerEventHandler {
public:
    virtual void onContainerComponentRelease(IComponentContainer* container,
                                             IComponent* component) = 0;

protected:
    ~IComponentContainerEventHandler() = default;
};

// The common interface of the component containers.
class KIV_API IComponentContainer : public IComponentWrapper {
public:
    virtual ~IComponentContainer() = default;
    virtual void components(std::vector<IComponent*>& out) = 0;
    virtual void const_components(std::vector<const IComponent*>& out) const = 0;
    virtual bool has(const IComponent* component) const = 0;
    virtual bool is(const IComponentContainer* other) const { return this == other; }
    virtual int count() const = 0;
};

// Event handler, accepted kind and member observation shared by the containers.
class ComponentContainerBase : public IComponentContainer {
public:
    ComponentContainerBase(IComponentContainerEventHandler* handler, const char* typeId);
    ComponentContainerBase(const ComponentContainerBase&) = delete;
    ComponentContainerBase& operator=(const ComponentContainerBase&) = delete;

    const std::string& typeId() const { return typeId_; }
    IComponentContainerEventHandler* eventHandler() const { return handler_; }

protected:
    // Null, the wrong kind, or not created: refused.
    bool accepts(const IComponent* component) const;
    // Enters this container as release observer.
    bool observe(IComponent* component);
    void unobserve(IComponent* component);
    void tellHandler(IComponent* component);

private:
    IComponentContainerEventHandler* handler_;
    std::string typeId_;
};

// A set of components in identity order.
class KIV_API ComponentSet : public ComponentContainerBase {
public:
    explicit ComponentSet(IComponentContainerEventHandler* handler = nullptr,
                          const char* typeId = nullptr);
    ~ComponentSet() override;

    bool add(IComponent* component);
    bool remove(IComponent* component);
    void clear();

    void onComponentRelease(IComponent* component) override;
    void components(std::vector<IComponent*>& out) override;
    void const_components(std::vector<const IComponent*>& out) const override;
    bool has(const IComponent* component) const override;
    int count() const override { return static_cast<int>(members_.size()); }

private:
    std::set<IComponent*> members_;
};

// Components under unique keywords (narrow or wide), listed in keyword order.
template <typename Key>
class KIV_API BasicComponentMap : public ComponentContainerBase {
public:
    explicit BasicComponentMap(IComponentContainerEventHandler* handler = nullptr,
                               const char* typeId = nullptr);
    ~BasicComponentMap() override;

    bool add(const Key& keyword, IComponent* component);
    bool remove(IComponent* component);
    bool remove(const Key& keyword);
    bool getKeyword(const IComponent* component, Key& out) const;
    IComponent* at(const Key& keyword);
    const IComponent* const_at(const Key& keyword) const;
    void clear();

    void onComponentRelease(IComponent* component) override;
    void components(std::vector<IComponent*>& out) override;
    void const_components(std::vector<const IComponent*>& out) const override;
    bool has(const IComponent* component) const override;
    int count() const override { return static_cast<int>(byComponent_.size()); }

private:
    std::map<IComponent*, Key> byComponent_;
    std::map<Key, IComponent*> byKeyword_;
};

extern template class BasicComponentMap<std::string>;
extern template class BasicComponentMap<std::wstring>;

// Components under narrow keywords.
class ComponentMap : public BasicComponentMap<std::string> {
public:
    using BasicComponentMap<std::string>::BasicComponentMap;
};

// Components under wide keywords.
class ComponentMapW : public BasicComponentMap<std::wstring> {
public:
    using BasicComponentMap<std::wstring>::BasicComponentMap;
};

// Components in an order of their own, with each member's index.
class KIV_API ComponentArray : public ComponentContainerBase {
public:
    explicit ComponentArray(IComponentContainerEventHandler* handler = nullptr,
                            const char* typeId = nullptr);
    ~ComponentArray() override;

    bool add(IComponent* component);
    // Appends when `index` lies outside 0..count-1.
    bool insert(IComponent* component, int index);
    bool remove(IComponent* component);
    bool remove(int index);
    int getIndex(const IComponent* component) const;
    IComponent* at(int index);
    const IComponent* const_at(int index) const;
    void clear();

    void onComponentRelease(IComponent* component) override;
    // Replaces the contents of `out` with the members.
    void components(std::vector<IComponent*>& out) override;
    // Appends the members to `out`.
    void const_components(std::vector<const IComponent*>& out) const override;
    bool has(const IComponent* component) const override;
    int count() const override { return static_cast<int>(members_.size()); }

private:
    void dropAt(int index);

    std::vector<IComponent*> members_;
    std::map<const IComponent*, int> indexes_;
};

}  // namespace kiv
