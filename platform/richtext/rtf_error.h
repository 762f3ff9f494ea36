#pragma once

#include <QString>

namespace velmora::richtext {

// Why a text could not be read as RTF: a German message for the user and
// the byte offset where reading stopped.
struct RtfError {
  QString message;
  qsizetype offset = 0;
};

}  // namespace velmora::richtext
