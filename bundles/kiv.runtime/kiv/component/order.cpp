#include "kiv/component/order.h"

#include "kiv/base/textutils.h"

namespace kiv {

Order& Order::operator=(const Order& other) {
    if (this != &other && isValid()) {
        text_ = other.text_;
        items_ = other.items_;
    }
    return *this;
}

Order& Order::operator=(Order&& other) {
    if (this != &other && isValid()) {
        text_ = std::move(other.text_);
        items_ = std::move(other.items_);
    }
    return *this;
}

Order& Order::nil() {
    static Order* nilOrder = new Order();
    return *nilOrder;
}

void Order::splitText() const {
    if (items_.empty() && !text_.empty()) splitString(text_, ',', items_);
}

const std::string& Order::getItem(int index, const std::string& fallback) const {
    if (!isValid()) return fallback;
    splitText();
    if (index < 0 || index >= static_cast<int>(items_.size())) return fallback;
    return items_[index];
}

void Order::addItem(const std::string& name) {
    if (!isValid()) return;
    // The text takes the name; items split from it already keep up, others are split from it
    // when asked for.
    if (!items_.empty()) items_.push_back(name);
    if (!text_.empty()) text_ += ',';
    text_ += name;
}

const std::string& Order::string() const {
    return text_;
}

void Order::clear() {
    if (!isValid()) return;
    text_.clear();
    items_.clear();
}

int Order::count() const {
    if (!isValid()) return 0;
    splitText();
    return static_cast<int>(items_.size());
}

bool Order::isEmpty() const {
    return !isValid() || text_.empty();
}

}  // namespace kiv
