#pragma once
// The dock values every dock view answers: its title, dock area, moveable flag, icon id and
// closeable flag. IDockValues is the interface template a view's interface derives from (over
// the view's component base, tagged with the view, so that each view's members, and the stubs
// bound to them, are its own); ISettableDockValues adds the four setters of a view whose values
// are also set. DockValueStore and SettableDockValueStore answer them from the DockValues the
// view keeps.

#include <string>
#include <utility>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::kit {

template <class View, class Base = BasicComponent>
class IDockValues : public Base {
public:
    static constexpr bool kDockValuesSettable = false;

    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT dockArea(int& out) = 0;
    virtual RESULT isMoveable(bool& out) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT isCloseable(bool& out) = 0;
};

template <class View, class Base = BasicComponent>
class ISettableDockValues : public IDockValues<View, Base> {
public:
    static constexpr bool kDockValuesSettable = true;

    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT setDockArea(int area) = 0;
    virtual RESULT setMoveable(bool moveable) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
};

// The values a view keeps; a view starts with these unless it gives its own.
struct DockValues {
    std::wstring title;
    int dockArea = 3;
    bool moveable = true;
    std::string iconId;
    bool closeable = true;
};

// Answers the dock values of Interface (a class derived from IDockValues) from the values the
// view keeps.
template <class Interface>
class DockValueStore : public Interface {
public:
    RESULT title(std::wstring& out) override { return keepDockValue(out, values_.title); }
    RESULT dockArea(int& out) override { return keepDockValue(out, values_.dockArea); }
    RESULT isMoveable(bool& out) override { return keepDockValue(out, values_.moveable); }
    RESULT iconId(std::string& out) override { return keepDockValue(out, values_.iconId); }
    RESULT isCloseable(bool& out) override { return keepDockValue(out, values_.closeable); }

protected:
    explicit DockValueStore(DockValues values = {}) : values_(std::move(values)) {}
    DockValues& dockValues() { return values_; }

    template <class T>
    static RESULT keepDockValue(T& to, const T& from) {
        to = from;
        return RESULT_OK;
    }

private:
    DockValues values_;
};

// The store of a view whose values are also set (Interface derives from ISettableDockValues).
template <class Interface>
class SettableDockValueStore : public DockValueStore<Interface> {
public:
    RESULT setTitle(const std::wstring& title) override {
        return this->keepDockValue(this->dockValues().title, title);
    }
    RESULT setDockArea(int area) override {
        return this->keepDockValue(this->dockValues().dockArea, area);
    }
    RESULT setMoveable(bool moveable) override {
        return this->keepDockValue(this->dockValues().moveable, moveable);
    }
    RESULT setIconId(const std::string& iconId) override {
        return this->keepDockValue(this->dockValues().iconId, iconId);
    }

protected:
    explicit SettableDockValueStore(DockValues values = {})
        : DockValueStore<Interface>(std::move(values)) {}
};

}  // namespace kiv::kit
