#pragma once

#include "dupscan/core/dub_fields.h"
#include "dupscan/core/stored_decision.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

// The duplicate dialog: the new address, the similar addresses with their
// similarity, and the choice to keep or discard the new address, optionally
// for all further duplicates from a chosen similarity on.
namespace velmora::dupscan {

class TDubDlg : public QDialog {
  Q_OBJECT

 public:
  // Result values of the two buttons for all further duplicates.
  static constexpr int kAcceptAll = 4;
  static constexpr int kDiscardAll = 5;

  TDubDlg(const TDubFields& newAddress, const std::vector<TDubFields>& candidates, bool showAll,
          QWidget* parent = nullptr);

  QTreeWidget* DupView = nullptr;
  QLineEdit* Company = nullptr;
  QLineEdit* Strasse = nullptr;
  QLineEdit* PLZ = nullptr;
  QLineEdit* Ort = nullptr;
  QWidget* Panel4 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button8 = nullptr;

 public Q_SLOTS:
  void Button1Click();
  void Button2Click();
  void Button7Click();
  void Button8Click();

 private:
  QWidget* buildBanner();
  QWidget* buildQuestionPanel();
  QWidget* buildAllPanel();
  QWidget* buildAddressPanel(const TDubFields& newAddress, const std::vector<TDubFields>& candidates);
};

// The similarity column's text: score / 330 x 100, at most 100, with two
// decimals in the user's notation, a blank and "%".
QString SimilarityText(int score);

// Shows the dialog modally. True: keep the new address. The buttons for all
// further duplicates set the decision.
bool ShowDubDialog(const TDubFields& newAddress, const std::vector<TDubFields>& candidates, bool showAll,
                   StoredDecision& decision);

// Maps the way the dialog was closed to keep (true) or discard, and sets the
// decision for the two buttons for all.
bool ApplyDialogResult(int result, int percent, StoredDecision& decision);

}  // namespace velmora::dupscan
