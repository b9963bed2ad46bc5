#pragma once
// Drawing objects and weak references to them, as values and data sources use them.

#include "kx/object/dbentity.h"
#include "kx/object/dbobject.h"
#include "kx/object/dbobjectreader.h"
