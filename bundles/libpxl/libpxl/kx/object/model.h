#pragma once
// The model of one drawing lives in kx/model.

#include "kx/model/model.h"
