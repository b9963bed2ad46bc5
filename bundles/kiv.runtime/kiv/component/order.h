#pragma once
// The field order of a property value: a comma-joined text and its items.

#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

// Names the value fields of a property in their order: a text that addItem appends to, its
// items split from it on demand.
class KIV_API Order {
public:
    Order() = default;
    explicit Order(const std::string& text) : text_(text) {}
    Order(const Order& other) = default;
    Order(Order&& other) = default;
    Order& operator=(const Order& other);
    Order& operator=(Order&& other);

    static Order& nil();
    bool isValid() const { return this != &nil(); }

    // The item at `index`, or `fallback` outside 0..count-1.
    const std::string& getItem(int index, const std::string& fallback) const;
    void addItem(const std::string& name);
    const std::string& string() const;
    void clear();
    int count() const;
    // True while the text is empty.
    bool isEmpty() const;

private:
    void splitText() const;

    mutable std::string text_;
    mutable std::vector<std::string> items_;
};

}  // namespace kiv
