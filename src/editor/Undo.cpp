/*
 * Undo is on offer exactly while UndoDepth is above zero.
 */
#include "editor/Editor.h"

namespace Mendrova {

void TEditor::UpdateUndoMenu() { UndoEnabled = UndoDepth > 0; }

}  // namespace Mendrova
