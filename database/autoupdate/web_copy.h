#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The download component of the auto update: copies one file from an update
// address into a local file, optionally with the progress window. The file
// appears only complete and, when a checksum is asked for, only when it
// matches; a failed or cancelled copy leaves no file behind. Main thread;
// the call blocks while it runs its own event loop.
namespace velmora::database {

struct WebCopyRequest {
  QUrl source;
  QString targetFile;
  QString expectedSha256;  // hexadecimal; empty: not checked
  bool showProgress = false;
  bool executable = false;        // the copy may be started as a program
  QString trustedCaFile;          // PEM certificates trusted besides the system's; empty: none
  int transferTimeoutMs = 30000;  // no data for so long ends the copy
};

struct WebCopyResult {
  bool done = false;
  bool connectionError = false;
  QString errorText;  // German, for the log; empty when done
};

WebCopyResult webCopy(const WebCopyRequest& request, QWidget* dialogParent = nullptr);

}  // namespace velmora::database
