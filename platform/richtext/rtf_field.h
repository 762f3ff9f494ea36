#pragma once

#include <QString>

// Field instructions of RTF (\fldinst): of all fields only HYPERLINK has a
// place in a Qt document, as a link on the field's result text.
namespace velmora::richtext::detail {

// The target of a HYPERLINK instruction ("HYPERLINK \"url\" \l \"mark\""
// gives "url#mark"); empty for every other field.
QString hyperlinkTarget(const QString& instruction);

// The instruction that hyperlinkTarget reads back as the target.
QString hyperlinkInstruction(const QString& target);

}  // namespace velmora::richtext::detail
