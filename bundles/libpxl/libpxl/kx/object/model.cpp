#include "kx/object/model.h"

namespace kx {

bool Model::onObjectRequest(DbObject*, RequestModelAction action) {
    return action == RMA_UPDATE;
}

}  // namespace kx
