#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QByteArray>
#include <QString>

namespace velmora::core {

// A service bound to one file: its content is held as bytes, unchanged.
class StdSysServiceFile : public StdSysService {
 public:
  QString FileName;
  QByteArray Text;  // the text buffer

  // Reads the whole file into the buffer in blocks of 2096 bytes and answers
  // whether the whole file was read. A failure is logged
  // ("StdSysServiceFile.ReadFromFile") and leaves the buffer as far as it was
  // filled.
  bool ReadFromFile();

  // Writes the buffer and one line break (CR LF) as the file's new content;
  // the old file stays whole unless the new one was written completely.
  // Throws ServiceFileError.
  void WriteTOFile();

  // Writes the buffer's bytes as they are, without a line break added; the
  // old file stays whole unless the new one was written completely. Throws
  // ServiceFileError.
  void WriteBytesToFile();

 private:
  void writeFile(const char* lineEnd);
};

}  // namespace velmora::core
