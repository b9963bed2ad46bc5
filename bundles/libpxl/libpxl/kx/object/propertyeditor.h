#pragma once
// The property editor moved to the editing layer.

#include "kx/edit/propertyeditor.h"
