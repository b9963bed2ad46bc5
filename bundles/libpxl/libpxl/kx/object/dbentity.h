#pragma once
// Entities now live in kx/entity/entity.h.

#include "kx/entity/entity.h"
