#pragma once
// What a bundle library keeps of the bundle object the runtime handed to it.

namespace kiv {

class IBundle;

// The bundle object of a bundle library; holds no reference of its own.
class BundleWrapper {
public:
    BundleWrapper() = default;
    BundleWrapper(const BundleWrapper&) = default;
    BundleWrapper& operator=(const BundleWrapper&) = default;

    void attach(IBundle* bundle) { bundle_ = bundle; }
    void detach() { bundle_ = nullptr; }
    IBundle* operator->() const { return bundle_; }
    IBundle* get() const { return bundle_; }
    bool isValid() const { return bundle_ != nullptr; }

private:
    IBundle* bundle_ = nullptr;
};

}  // namespace kiv
