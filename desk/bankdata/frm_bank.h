#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database
namespace velmora::dataset {
class DBComboBox;
class DBEdit;
class DataSource;
class DatasetModel;
}  // namespace velmora::dataset

// "Bankverbindung": the bank accounts and credit cards of the current
// address, on TDATA.BANK as its caller loaded it for that address.
//
// States, switched by the two page books together: list (page "Liste": the
// rows, new, change, delete, close) and edit (page "Vorgabe": one row
// inserted or in edit, "Weiter" checks and saves, "Zurück" discards).
//
// Card numbers are never shown in the clear: the number field shows the
// stored number masked (card_numbers.h) and takes a new number typed over
// it; a number left as shown keeps its stored value, and one still stored
// in the clear is protected by that save. "Kartennummern exportieren..."
// writes the clear numbers of the address to a file for the owner of the
// data (an administrator), after a question.
namespace velmora::desk {

class Tfrm_Bank : public QDialog {
  Q_OBJECT

 public:
  // FormCreate.
  Tfrm_Bank(database::TDATA& addressData, database::TSYSTEMDATA& session, QWidget* parent = nullptr);
  ~Tfrm_Bank() override;

  QLabel* Image1 = nullptr;
  QLabel* adressText = nullptr;  // InfoAdrBezeichnung of the address
  QStackedWidget* scr_btn = nullptr;
  QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_del = nullptr, *btn_back = nullptr;
  QPushButton* btn_export = nullptr;
  QPushButton *btn_cancel = nullptr, *btn_save = nullptr;
  QStackedWidget* scr = nullptr;  // pages "Liste" and "Vorgabe"
  QTableView* grid = nullptr;
  QRadioButton *chk_bank = nullptr, *chk_credit = nullptr;
  QStackedWidget* scr_edit = nullptr;  // pages bank and card
  dataset::DBEdit *Institut = nullptr, *BLZ = nullptr, *konto = nullptr;
  QRadioButton *chkyes = nullptr, *chkno = nullptr;
  dataset::DBComboBox* KInstitut = nullptr;
  QLineEdit* KNummer = nullptr;
  QLabel* KNummerHinweis = nullptr;  // why a stored number cannot be read
  dataset::DBEdit *KAblauf = nullptr, *KAblaufJahr = nullptr;
  dataset::DBComboBox* KInhaber = nullptr;
  dataset::DataSource* ds_datenbank = nullptr;

  // The hint bubble of the input checks (ShowBubbleAtControl by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // Whether the user may export the clear card numbers (administrators).
  bool mayExportCardNumbers = false;

  bool isEditing() const;
  // Before each showing: the address's text in the header, the holder
  // choices, the list pages.
  void prepareForAddress();

 public Q_SLOTS:
  void btn_napClick();
  void SpeedButton16Click();
  void chk_bankClick();
  void chk_creditClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void aplClick();
  void SpeedButton55Click();
  void btn_exportClick();
  void ds_datenbankDataChange();

 protected:
  void reject() override;

 private:
  void buildHeader();
  void buildListPage(QWidget* page);
  void buildEditPage(QWidget* page);
  QWidget* buildBankPage(QWidget* parent);
  QWidget* buildCardPage(QWidget* parent);
  void buildButtons();
  void showPages(int page);
  void showKind(int kreditArt);
  void showCardNumber();
  // The first failing input check, with its bubble; false when one failed.
  bool checkInput();
  // KREDITKARTE_NUMMER as it is to be stored; false (with a message) when
  // it cannot be protected.
  bool putCardNumber();
  void answerConflict();
  QString keyName() const;

  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  dataset::DatasetModel* model_ = nullptr;
  QString shownNumber_;  // what KNummer showed when the edit began
};

}  // namespace velmora::desk
