#pragma once

#include "platform/office/word_processor.h"

#include <QString>

namespace velmora::office {

// LibreOffice's name of the export filter of a format.
QString filterName(FileFormat format);

// The import filter and its options for plain text in code page 1252.
QString plainTextFilterName();
QString plainTextFilterOptions();

}  // namespace velmora::office
