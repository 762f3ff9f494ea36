#pragma once

#include "platform/office/word_processor.h"

#include <QString>

#include <memory>

namespace velmora::office {

struct LibreOfficeOptions {
  // The installation (Debian's packages put it here).
  QString installationFolder = QStringLiteral("/usr/lib/libreoffice");
  // Without a screen: for merges, conversions and tests. A visible word
  // processor needs a display.
  bool headless = true;
  // How long to wait for the program to answer after starting it, and for
  // it to end after being told to quit, before it is ended by force.
  int startTimeoutMs = 60000;
  int quitTimeoutMs = 10000;
};

// Starts a LibreOffice Writer of its own and connects to it over UNO. It
// ends when the word processor is quit or destroyed. Throws OfficeError:
// NotInstalled when LibreOffice Writer is missing, StartFailed when it does
// not start or answer.
std::unique_ptr<WordProcessor> startLibreOffice(const LibreOfficeOptions& options = {});

}  // namespace velmora::office
