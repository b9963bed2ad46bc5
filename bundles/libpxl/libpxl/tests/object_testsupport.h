#pragma once
// Small drawing objects, containers and a model for the object model's tests.

#include <QRectF>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kx/data/data.h"
#include "kx/entity/entity.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectcontainer.h"
#include "kx/value/variable.h"

namespace objecttest {

// Counts the requests that objects send to their model.
class CountingModel : public kx::Model {
public:
    bool onObjectRequest(kx::DbObject*, kx::RequestModelAction action) override {
        ++requests;
        return action == kx::RMA_UPDATE;
    }
    int requests = 0;
};

// A list of objects with an id map, as drawings and sets hold them.
class ListContainer : public kx::IObjectContainer {
public:
    explicit ListContainer(kx::Model* model = nullptr, kx::DbObject* holder = nullptr)
        : model_(model), holder_(holder) {}

    // Takes the object with its id.
    void take(kx::DbObject* object) {
        objects_.push_back(object);
        object->setContainer(this);
        if (!object->id().empty()) ids_[object->id()] = object;
    }

    int count() const override { return static_cast<int>(objects_.size()); }
    bool append(const kx::Data&, std::vector<kx::DbObjectReader>&) override { return false; }
    bool append(kx::DbObject* object, bool) override {
        take(object);
        return true;
    }
    const kx::DbObject* find(const std::string& id) const override {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }
    kx::DbObject* find(const std::string& id) override {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }
    bool find(const std::string& id, kx::DbObjectReader& out) const override {
        out = find(id);
        return out.isValid();
    }
    kx::DbObject* at(int index) override { return objects_.at(static_cast<size_t>(index)); }
    const kx::DbObject* at(int index) const override {
        return objects_.at(static_cast<size_t>(index));
    }
    bool makeObjectName(const std::string& prefix, std::string& name) override {
        if (prefix.empty()) return false;
        for (int n = 1;; ++n) {
            name = prefix + std::to_string(n);
            if (!ids_.count(name)) return true;
        }
    }
    kx::Model* model() const override { return model_; }
    kx::DbObject* object() const override { return holder_; }
    void onObjectAdded(kx::DbObject* object) override { added.push_back(object); }
    void onObjectRemoved(kx::DbObject* object) override {
        removed.push_back(object);
        for (auto it = objects_.begin(); it != objects_.end(); ++it) {
            if (*it == object) {
                objects_.erase(it);
                break;
            }
        }
        for (auto it = ids_.begin(); it != ids_.end(); ++it) {
            if (it->second == object) {
                ids_.erase(it);
                break;
            }
        }
    }
    bool onRequestChangeObjectId(kx::DbObject* object, const std::string& id) override {
        auto used = ids_.find(id);
        if (!id.empty() && used != ids_.end() && used->second != object) return false;
        for (auto it = ids_.begin(); it != ids_.end(); ++it) {
            if (it->second == object) {
                ids_.erase(it);
                break;
            }
        }
        if (!id.empty()) ids_[id] = object;
        return true;
    }
    void onIndexChanged(kx::DbObject* object, int index) override {
        indexChanges.emplace_back(object, index);
        object->storeIndex(index);
    }

    std::vector<kx::DbObject*> added;
    std::vector<kx::DbObject*> removed;
    std::vector<std::pair<kx::DbObject*, int>> indexChanges;

private:
    kx::Model* model_;
    kx::DbObject* holder_;
    std::vector<kx::DbObject*> objects_;
    std::map<std::string, kx::DbObject*> ids_;
};

// A plain object with an int "value" and a string "label", and commands given by the test.
class TestObject : public kx::DbObject {
public:
    using Handler = std::function<kx::RESULT(const std::vector<kx::Variable*>&)>;

    explicit TestObject(kx::ClassDefine* classDefine = nullptr,
                        kx::IObjectContainer* container = nullptr)
        : DbObject(classDefine, container) {}

    long long value = 0;
    std::string label;
    std::map<std::string, Handler> handlers;
    std::vector<std::string> ran;
    int updates = 0;
    bool throwOnAccess = false;

protected:
    kx::RESULT onGet(const std::string& name, kx::Variable& out,
                     kx::PropertyReadReason reason) const override {
        if (throwOnAccess) throw std::runtime_error("read failed");
        if (name == "value") {
            out.set(value);
            return kx::RES_SUCCESS;
        }
        if (name == "label") {
            out.set(label);
            return kx::RES_SUCCESS;
        }
        return DbObject::onGet(name, out, reason);
    }
    kx::RESULT onSet(const std::string& name, const kx::Variable& in,
                     kx::PropertyWriteReason reason) override {
        if (throwOnAccess) throw std::runtime_error("write failed");
        if (name == "value") return in.get(value) ? kx::RES_SUCCESS : kx::RES_PARAM_ERROR;
        if (name == "label") {
            if (in.type() != kx::ParameterTable::TypeString) return kx::RES_PARAM_ERROR;
            in.get(label);
            return kx::RES_SUCCESS;
        }
        return DbObject::onSet(name, in, reason);
    }
    kx::RESULT onCommand(const std::string& name, const std::vector<kx::Variable*>& args) override {
        ran.push_back(name);
        auto it = handlers.find(name);
        return it == handlers.end() ? kx::RES_UNDEFINE_COMMAND : it->second(args);
    }
    void onUpdate() override {
        ++updates;
        DbObject::onUpdate();
    }
};

// A set: an object that is also the container of its members.
class TestSet : public TestObject, public ListContainer {
public:
    explicit TestSet(kx::Model* model = nullptr) : ListContainer(model, this) {}
    bool isSet() const override { return true; }
};

// An entity with fixed bounds.
class TestEntity : public kx::DbEntity {
public:
    explicit TestEntity(kx::ClassDefine* classDefine = nullptr) : DbEntity(classDefine) {}

protected:
    bool onGetBoundRect(QRectF& rect) const override {
        rect = QRectF(0, 0, 10, 10);
        return true;
    }
};

}  // namespace objecttest
