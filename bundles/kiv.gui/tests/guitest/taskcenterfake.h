#pragma once
// "kiv.guitest.TaskCenter": a task centre for the task indicator's tests, a singleton like the
// common bundle's. Tests add, change and end tasks by name through its procedures; each step
// sends the matching one of the six "kiv.common.feature.signal.task.*" signals with the name.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareTaskCenterFake(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
