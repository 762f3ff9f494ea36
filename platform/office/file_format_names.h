#pragma once

#include "platform/office/word_processor.h"

#include <QString>

namespace velmora::office {

// The format a file name asks for by its extension (any case): ".odt",
// ".docx", ".rtf", ".pdf"; every other name (".doc", ".dot", none) is saved
// as a Word 97-2003 document, the format the letter templates are kept in.
FileFormat fileFormatForName(const QString& fileName);

}  // namespace velmora::office
