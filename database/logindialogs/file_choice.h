#pragma once

#include <QString>

#include <functional>

class QWidget;

// The open and save dialogs of the tenant dialogs, behind one function so
// that tests choose the file instead of a user.
namespace velmora::database {

struct FileRequest {
  enum Kind { Open, Save } kind = Open;
  QString title;
  QString filter;            // "Name|*.ext|Name|*.*" as the dialogs write it
  QString defaultExtension;  // without the dot
  QString folder;            // where the dialog starts
};

// The chosen file, empty when cancelled. An open dialog accepts only files
// that exist.
QString chooseFile(QWidget* parent, const FileRequest& request);

using FileChooser = std::function<QString(const FileRequest&)>;
// Tests only; an empty function puts the real dialogs back.
void setFileChooserForTesting(FileChooser chooser);

}  // namespace velmora::database
