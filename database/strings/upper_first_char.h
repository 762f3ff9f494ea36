#pragma once

class QObject;

namespace velmora::database {

// Typing help of the name and address fields: when a data-aware edit holds
// exactly one character, that character becomes upper case (in the edit and
// in its field) and the caret stays where it was. Anything that is not a
// data-aware edit, and any longer text, is left alone.
void UpperFirstCharEdit(QObject* Edit);

}  // namespace velmora::database
