// kiv.tmk's function explorer part.

#include "projecttool_functionsuite.h"
