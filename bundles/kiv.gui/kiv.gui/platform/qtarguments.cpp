/*
 * Supplies a modifiable argument count and a null-ended argument array, the form in which main
 * receives them.
 */
#include "kiv.gui/platform/qtarguments.h"

namespace kiv::gui::platform {

namespace {

char programName[] = "kiv";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;

}  // namespace

int& qtArgumentCount() {
    return argumentCount;
}

char** qtArguments() {
    return arguments;
}

}  // namespace kiv::gui::platform
