#pragma once
// The single-instance check of the designers and the deployment tool.

namespace kiv::launcher {

// Claims the program's lock name for this process. False when another process of this user
// holds it: the claim itself answers, so two programs started together cannot both win.
bool claimSingleInstance(const char* lockName);

// The end of a second instance: a Qt application for the box, "提示" / "程序已经运行", the
// runtime's exit; answers the exit code 0.
int endSecondInstance(int argc, char** argv);

}  // namespace kiv::launcher
