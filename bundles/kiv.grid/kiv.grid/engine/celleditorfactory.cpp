/*
 * Makes the editor first, gives up with null if it fails or lacks the editor interface, and only
 * then builds the validator.
 */
#include "kiv.grid/engine/celleditorfactory.h"

#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditor.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/data/record.h"

namespace kiv::grid {

IComponent* makeCellEditor(IDBFactory& factory, const CellType& type) {
    IComponent* made = nullptr;
    if (factory.createEditor(type.dataType, type.editorName, made) != RESULT_OK ||
        IEditor::cast(made) == nullptr) {
        if (made != nullptr) made->release();
        return nullptr;
    }
    IComponent* validator = nullptr;
    // The order of the && terms matters: a validator without settings is still created, and an
    // empty validator name hands null to setValidator.
    if (!type.validatorName.empty() &&
        factory.createValidator(type.validatorName, validator) == RESULT_OK &&
        type.validatorSettings) {
        if (auto* check = gui::IValidator::cast(validator))
            check->setAttribute(*type.validatorSettings);
    }
    IEditor::cast(made)->setValidator(validator);
    return made;
}

}  // namespace kiv::grid
