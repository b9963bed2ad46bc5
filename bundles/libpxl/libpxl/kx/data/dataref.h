#pragma once
// Observing references to data tree nodes.

#include <atomic>
#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;
class DataVar;

// Record shared by a node and the references to it; counts the node's own hold plus each
// reference, and forgets the node when it is destroyed.
class DataWeakRef {
public:
    explicit DataWeakRef(Data* node) : node_(node), count_(1) {}

    // The node, or the nil node once it is gone.
    Data& data() const;
    void incRef() { count_.fetch_add(1); }
    // Drops one reference; frees the record when nothing needs it any more.
    void decRef();
    // The node's side: the node is being destroyed.
    void detach();

private:
    std::atomic<Data*> node_;
    std::atomic<int> count_;
};

// A reference that observes a node without owning it; answers the nil node once it is gone.
class KIV_API DataRef {
public:
    DataRef() = default;
    DataRef(Data& node);
    DataRef(const DataRef& other);
    DataRef& operator=(const DataRef& other);
    DataRef& operator=(Data& node);
    ~DataRef() { reset(); }

    void reset();
    Data& data() const;
    Data* operator->() const { return &data(); }
    Data& operator[](const std::string& keyword) const;
    Data& operator[](int i) const;
    DataVar& operator()(const std::string& name) const;
    DataVar& operator()(const std::string& name, bool create) const;

private:
    DataWeakRef* record_ = nullptr;
};

}  // namespace kx
