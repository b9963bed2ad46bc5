#pragma once
// Native objects that a host offers to an engine-neutral script: their classes, methods and
// attributes, the host object itself, and the handle through which a native method reads its
// arguments and writes its results.

#include <string>
#include <vector>

#include "kiv/script/scriptvalue.h"
#include "kivcommon/api.h"

namespace kiv {

class ScriptRunable;

// One attribute of a native class.
struct ScriptAttribute {
    ScriptAttribute(const char* name, bool readable, bool writable)
        : name(name ? name : ""), readable(readable), writable(writable) {}

    std::string name;
    bool readable;
    bool writable;
};

// A named global object offered by a host; neither pointer is owned.
struct ScriptGlobal {
    ScriptGlobal(const char* name, IScriptObject* object) : name(name), object(object) {}

    const char* name;
    IScriptObject* object;
};

// A native class or object.
class KIV_API IScriptObject {
public:
    // The class name: the key under which classes are registered.
    virtual const char* className() = 0;
    // On a class object with a null handle: a new instance (null: none). On that fresh instance
    // with the constructor arguments: initialises it (the result is ignored).
    virtual IScriptObject* create(ScriptRunable* args) = 0;
    // The script no longer holds an object it owned; the object disposes of itself.
    virtual void release() = 0;
    // Runs the method the runable names; false: the call returns no values.
    virtual bool call(ScriptRunable& runable) = 0;
    // Assigns the named attribute from the runable's argument 0; false raises a script error.
    virtual bool set(ScriptRunable& runable) = 0;
    // Writes the named attribute's value with one write; false raises a script error.
    virtual bool get(ScriptRunable& runable) = 0;
    // Appends the method names; a name's position is its index.
    virtual void methods(std::vector<std::string>& out) = 0;
    // Appends the attributes; an attribute's position is its index.
    virtual void attributes(std::vector<ScriptAttribute>& out) = 0;

protected:
    ~IScriptObject() = default;
};

// The host object of a script: an object itself, with the classes and globals it offers.
class KIV_API IScriptContext : public IScriptObject {
public:
    // The global name under which the host object is published.
    virtual const std::string selfName() = 0;
    // Appends one class object per class that scripts may instantiate.
    virtual void classes(std::vector<IScriptObject*>& out) = 0;
    virtual void globals(std::vector<ScriptGlobal>& out) = 0;

protected:
    ~IScriptContext() = default;
};

// One native method call, attribute access or construction in progress.
class IScriptRunable {
public:
    virtual const std::string& name() = 0;
    virtual int index() = 0;
    virtual bool read(int index, std::vector<ScriptValue>& out) = 0;
    virtual bool read(int index, IScriptObject*& out) = 0;
    virtual bool read(int index, std::string& out) = 0;
    virtual bool read(int index, double& out) = 0;
    virtual bool read(int index, bool& out) = 0;
    virtual bool read(int index, long long& out) = 0;
    virtual void write(const std::vector<ScriptValue>& values) = 0;
    virtual void write(IScriptObject* object) = 0;
    virtual void write(const char* text) = 0;
    virtual void write(const std::string& text) = 0;
    virtual void write(const double& value) = 0;
    virtual void write(const bool& value) = 0;
    virtual void write(const long long& value) = 0;
    virtual void writenil() = 0;
    // Raises a script error with the text; does not return.
    virtual void error(const char* text) = 0;

protected:
    ~IScriptRunable() = default;
};

// A copyable handle on the runable of a call in progress; does nothing without one.
class KIV_API ScriptRunable {
public:
    explicit ScriptRunable(IScriptRunable* runable = nullptr) : runable_(runable) {}

    const std::string& name() const;
    int index() const;
    bool read(int index, long long& out) const;
    bool read(int index, bool& out) const;
    bool read(int index, double& out) const;
    bool read(int index, std::string& out) const;
    bool read(int index, IScriptObject*& out) const;
    bool read(int index, std::vector<ScriptValue>& out) const;
    void write(const long long& value) const;
    void write(const bool& value) const;
    void write(const double& value) const;
    void write(const std::string& text) const;
    void write(const char* text) const;
    void write(IScriptObject* object) const;
    void write(const std::vector<ScriptValue>& values) const;
    void writenil() const;
    void error(const char* text) const;

    IScriptRunable* runable() const { return runable_; }

private:
    IScriptRunable* runable_;
};

}  // namespace kiv
