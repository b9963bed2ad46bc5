#pragma once
// Named layers of a model.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kx {

class Model;

// A named layer with on, frozen and printable states; made by models.
class KIV_API Layer {
public:
    static constexpr uint32_t On = 0x1;
    static constexpr uint32_t Frozen = 0x2;
    static constexpr uint32_t Printable = 0x4;

    const std::string& name() const { return name_; }
    bool isOn() const { return (state_ & On) != 0; }
    bool isFreeze() const { return (state_ & Frozen) != 0; }
    bool isPrintable() const { return (state_ & Printable) != 0; }
    bool isValid() const { return this != &none(); }
    // False for the none layer, and for an empty name or one another layer of its model holds;
    // else the name is replaced and the model finds the layer under it.
    bool rename(const std::string& name);
    // Switch one state; the none layer keeps its state.
    void setOn(bool on) { setState(On, on); }
    void setFreeze(bool frozen) { setState(Frozen, frozen); }
    void setPrintable(bool printable) { setState(Printable, printable); }

    static Layer& none();

private:
    friend class Model;
    Layer(const std::string& name, Model* model) : name_(name), model_(model) {}
    void setState(uint32_t bit, bool on);

    std::string name_;
    Model* model_ = nullptr;  // the model that files the layer by name; null once removed
    uint32_t state_ = On;
};

}  // namespace kx
