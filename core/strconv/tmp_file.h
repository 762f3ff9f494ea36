#pragma once

#include "platform/text/cp1252.h"

// Unique dated file names for export and protocol files of import scripts.
namespace velmora::strconv {

using text::AnsiString;

// Today's date as day, month and year run together without separators and
// leading zeros: 5 March 2004 gives "532004".
AnsiString _timestamp();

// A file name in Dir that does not exist yet: Dir + Name + _timestamp() +
// "." + Ext, or with the first free number 1 to 9997 between the stamp and
// the dot; when all are taken, the stamp followed by "_latest" (not checked).
// Dir gets a "/" when it ends in neither "/" nor "\". No file is created.
AnsiString GetTmpFile(const AnsiString& Dir, const AnsiString& Name, const AnsiString& Ext);

}  // namespace velmora::strconv
