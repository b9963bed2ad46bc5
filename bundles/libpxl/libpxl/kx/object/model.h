#pragma once
// The model of one drawing, as far as its objects reach it.

#include "kx/object/dbobject.h"

namespace kx {

// Holds one drawing for its views; here the request that objects send it.
class Model {
public:
    virtual ~Model() = default;

    // Schedules one redraw of the views for RMA_UPDATE; false for other actions.
    virtual bool onObjectRequest(DbObject* object, RequestModelAction action);
};

}  // namespace kx
