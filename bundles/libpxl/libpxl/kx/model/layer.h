#pragma once
// Named layers of a model.

#include <cstdint>
#include <string>

namespace kx {

class Model;

// A named layer with on, frozen and printable states; made by models.
class Layer {
public:
    static constexpr uint32_t On = 0x1;
    static constexpr uint32_t Frozen = 0x2;
    static constexpr uint32_t Printable = 0x4;

    const std::string& name() const { return name_; }
    bool isOn() const { return (state_ & On) != 0; }
    bool isFreeze() const { return (state_ & Frozen) != 0; }
    bool isPrintable() const { return (state_ & Printable) != 0; }
    bool isValid() const { return this != &none(); }
    // False for the none layer, else the name is replaced.
    bool rename(const std::string& name);
    // Switch one state; the none layer keeps its state.
    void setOn(bool on) { setState(On, on); }
    void setFreeze(bool frozen) { setState(Frozen, frozen); }
    void setPrintable(bool printable) { setState(Printable, printable); }

    static Layer& none();

private:
    friend class Model;
    explicit Layer(const std::string& name) : name_(name) {}
    void setState(uint32_t bit, bool on);

    std::string name_;
    uint32_t state_ = On;
};

}  // namespace kx
