#include "database/logindialogs/file_choice.h"

#include <QFileDialog>
#include <QStringList>

namespace velmora::database {

namespace {

FileChooser& testChooser() {
  static FileChooser chooser;
  return chooser;
}

// "Name|*.gdb|Alle Dateien|*.*" -> "Name (*.gdb);;Alle Dateien (*.*)"
QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
  return out.join(QStringLiteral(";;"));
}

}  // namespace

QString chooseFile(QWidget* parent, const FileRequest& request) {
  if (testChooser()) return testChooser()(request);
  QFileDialog dialog(parent, request.title, request.folder, qtFilter(request.filter));
  dialog.setDefaultSuffix(request.defaultExtension);
  if (request.kind == FileRequest::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void setFileChooserForTesting(FileChooser chooser) { testChooser() = std::move(chooser); }

}  // namespace velmora::database
