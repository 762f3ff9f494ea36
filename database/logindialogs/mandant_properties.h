#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace velmora::core {
class TvelmSubSystem;
}

// The properties of one entry of the tenant list, with a connection test.
namespace velmora::database {

class Tqd_mandant : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_mandant(core::TvelmSubSystem* subSystem, QWidget* parent = nullptr);

  QTabWidget* pages = nullptr;
  QLineEdit* captiontxt = nullptr;
  QComboBox* ctedit = nullptr;  // "Einzelplatz / Lokaler Server", TCP/IP, NetBEUI, Novell
  QLineEdit* pathtxt = nullptr;
  QLineEdit* filetxt = nullptr;
  QPushButton* cxButton1 = nullptr;  // "Speichern"
  QPushButton* cxButton2 = nullptr;  // "Abbrechen"
  QPushButton* cxButton3 = nullptr;  // "Verbindung testen"
  QLabel* Okay = nullptr;
  QLabel* Fail = nullptr;
  QLabel* errorLabel = nullptr;

 public Q_SLOTS:
  void cxButton3Click();

 private:
  core::TvelmSubSystem* subSystem_ = nullptr;
};

// The environment index of a tenant-list letter ("L" 0, "S" 1, "E" 2, "N"
// 3; -1 for any other) and back ('\0' for -1).
int environmentIndexOfKind(QChar kind);
QChar kindOfEnvironmentIndex(int index);

// Shows the dialog for the values; true when saved, which writes the three
// texts back and Kind by the chosen environment (none chosen: unchanged).
// The connection test uses the sub-system object of the running program.
bool ShowMandantProperties(QString& Caption, QString& Path, QString& FileName, QChar& Kind, QWidget* parent = nullptr);

}  // namespace velmora::database
