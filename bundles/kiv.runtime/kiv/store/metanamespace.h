#pragma once
// The namespace trees of the meta manager: one node per id segment, each may hold a definition.

#include <map>
#include <memory>
#include <string>

namespace kiv {

// A node of a tree of definitions of type T, addressed by dotted ids; the meta manager keeps one
// tree of meta definitions and one of value types (insert and find for both).
template <typename T>
class BMetaNamespace {
public:
    explicit BMetaNamespace(const std::wstring& name = std::wstring(),
                            BMetaNamespace* parent = nullptr)
        : m_name(name), m_parent(parent) {}
    BMetaNamespace(const BMetaNamespace&) = delete;
    BMetaNamespace& operator=(const BMetaNamespace&) = delete;

    static BMetaNamespace& nil() {
        static BMetaNamespace instance;
        return instance;
    }
    bool isNil() const { return this == &nil(); }

    const std::wstring& name() const { return m_name; }
    BMetaNamespace* parent() const { return m_parent; }
    T* define() const { return m_define.get(); }
    // Stores the definition unless one is there; false (and `define` untouched) when one is.
    bool keep(std::unique_ptr<T>& define) {
        if (m_define || isNil()) return false;
        m_define = std::move(define);
        return true;
    }
    void replace(std::unique_ptr<T> define) {
        if (!isNil()) m_define = std::move(define);
    }

    // The child with exactly that name, created when missing.
    BMetaNamespace& child(const std::wstring& name) {
        if (isNil()) return *this;
        std::unique_ptr<BMetaNamespace>& slot = m_children[name];
        if (!slot) slot = std::make_unique<BMetaNamespace>(name, this);
        return *slot;
    }

    // The node of the id, creating missing nodes; an id ending with "." gives its part before.
    BMetaNamespace& insert(const std::wstring& id) {
        BMetaNamespace* node = this;
        forEachSegment(id, [&](const std::wstring& segment) {
            node = &node->child(segment);
            return true;
        });
        return *node;
    }

    // The node of the id, or nil when a segment is missing or the id is empty or ends with ".".
    BMetaNamespace& find(const std::wstring& id) {
        if (id.empty() || id.back() == L'.' || isNil()) return nil();
        BMetaNamespace* node = this;
        forEachSegment(id, [&](const std::wstring& segment) {
            auto it = node->m_children.find(segment);
            node = it != node->m_children.end() ? it->second.get() : &nil();
            return !node->isNil();
        });
        return *node;
    }

private:
    // Segments split at "."; a "." in the first position belongs to the first segment.
    template <typename F>
    static void forEachSegment(const std::wstring& id, F visit) {
        std::size_t start = 0;
        while (start < id.size()) {
            std::size_t dot = id.find(L'.', start == 0 ? 1 : start);
            if (dot == std::wstring::npos) dot = id.size();
            if (!visit(id.substr(start, dot - start))) return;
            start = dot + 1;
        }
    }

    std::wstring m_name;
    BMetaNamespace* m_parent;
    std::unique_ptr<T> m_define;
    std::map<std::wstring, std::unique_ptr<BMetaNamespace>> m_children;
};

}  // namespace kiv
