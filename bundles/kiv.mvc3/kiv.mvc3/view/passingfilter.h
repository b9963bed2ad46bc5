#pragma once
// PassingFilter: what a filter of this bundle offers the table data view besides its
// interface: whether, as it stands, it passes every object, so that the view may list them all
// without asking it.

namespace kiv::mvc3 {

class PassingFilter {
public:
    virtual bool passesEverything() const = 0;

protected:
    ~PassingFilter() = default;
};

}  // namespace kiv::mvc3
