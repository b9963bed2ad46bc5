#pragma once
// Typed feature handles the bundle holds components through. Those of the common bundle
// (kiv::common::feature::Action, ...) come from its header.

#include "kiv.common/features.h"
#include "kiv/component/typedfeature.h"
