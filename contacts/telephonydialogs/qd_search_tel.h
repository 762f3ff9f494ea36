#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::desk {
class TTapiServices;
}

namespace velmora::contacts {

// "Telefonnummern suchen": the tolerant number search of the telephony
// service for a typed number. A double click on a hit shows its address on
// the card and closes the dialog with Cancel; "Fertig" closes it with OK.
class Tqd_search_tel : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_search_tel(desk::TTapiServices& service, QWidget* parent = nullptr);

  QLineEdit* telnr = nullptr;
  QSlider* tosel = nullptr;  // "Genauigkeit", 2 "hoch" to 6 "niedrig"
  QRadioButton* vwbs = nullptr;
  QRadioButton* dwbs = nullptr;
  QTreeWidget* resultlist = nullptr;
  QLabel* infocap = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_done = nullptr;

  void btn_searchClick();
  void resultlistDblClick(QTreeWidgetItem* item);

 private:
  desk::TTapiServices& service_;
};

// The phone search over the running telephony service, modal; true when it
// was closed with "Fertig", false at once without the service.
bool ShowPhoneNumberSearch(QWidget* parent);

}  // namespace velmora::contacts
