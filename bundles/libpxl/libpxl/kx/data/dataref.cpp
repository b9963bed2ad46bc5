#include "kx/data/dataref.h"

#include "kx/data/data.h"

namespace kx {

Data& DataWeakRef::data() const {
    Data* node = node_.load();
    return node ? *node : Data::none();
}

void DataWeakRef::decRef() {
    const int remaining = count_.fetch_sub(1) - 1;
    if (remaining > 1) return;
    if (remaining == 1) {
        Data* node = node_.load();
        if (!node) return;      // one reference left to a node that is gone
        node->weak_ = nullptr;  // the node's own hold is all that remains
    }
    delete this;
}

void DataWeakRef::detach() {
    node_.store(nullptr);
    if (count_.fetch_sub(1) - 1 <= 0) delete this;
}

DataRef::DataRef(Data& node) {
    if (!node.isValid()) return;
    record_ = node.weakRecord();
    record_->incRef();
}

DataRef::DataRef(const DataRef& other) : record_(other.record_) {
    if (record_) record_->incRef();
}

DataRef& DataRef::operator=(const DataRef& other) {
    DataWeakRef* shared = other.record_;
    if (shared && other.data().isValid()) {
        shared->incRef();
    } else {
        shared = nullptr;
    }
    reset();
    record_ = shared;
    return *this;
}

DataRef& DataRef::operator=(Data& node) {
    DataWeakRef* shared = nullptr;
    if (node.isValid()) {
        shared = node.weakRecord();
        shared->incRef();
    }
    reset();
    record_ = shared;
    return *this;
}

void DataRef::reset() {
    if (record_) record_->decRef();
    record_ = nullptr;
}

Data& DataRef::data() const {
    return record_ ? record_->data() : Data::none();
}

Data& DataRef::operator[](const std::string& keyword) const {
    return data().at(keyword);
}

Data& DataRef::operator[](int i) const {
    return data().at(i);
}

DataVar& DataRef::operator()(const std::string& name) const {
    return data().getValue(name);
}

DataVar& DataRef::operator()(const std::string& name, bool create) const {
    return data()(name, create);
}

}  // namespace kx
