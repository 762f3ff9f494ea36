#pragma once

#include "database/strings/strings_data.h"
#include "desk/quicksearch/quick_search.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::database {
class tvelmDirectMRU;
}

// The dialog "Beziehungen": the partner of a relationship (an address or a
// contact person, picked with the quick address search), its type and its
// reverse type, with sentences that read the relationship out in both
// directions. It only collects the input; NewRelationship and
// EditRelationship write it.
namespace velmora::desk {

class Tqv_relationships : public QDialog {
  Q_OBJECT

 public:
  // The name of the current address and its kind, its TYP (0 company,
  // above 0 private person).
  Tqv_relationships(const QString& addressName, int addressKind, QWidget* parent = nullptr);
  ~Tqv_relationships() override;

  // Controls (the system's component names).
  QLineEdit* AdressName = nullptr;
  database::tvelmDirectMRU* relship = nullptr;
  database::tvelmDirectMRU* relshipreturn = nullptr;
  QLabel *text1 = nullptr, *text2 = nullptr, *text3 = nullptr, *text4 = nullptr, *text9 = nullptr, *text10 = nullptr,
         *text11 = nullptr;
  // The kind pictures: one of each pair is shown.
  QLabel *img_company = nullptr, *img_person = nullptr;   // the current address
  QLabel *img_address = nullptr, *img_contact = nullptr;  // the partner
  QPushButton* Button6 = nullptr;                         // "Zurück"
  QPushButton* Button7 = nullptr;                         // "Weiter"

  // The quick address search (QuickSearchAddress by default; tests answer).
  std::function<std::unique_ptr<TQuickSearchResult>(const QString& Text)> quickSearch;
  // The bubble of the checks at a control (ShowBubbleAtPoint 10 pixels right
  // of and 3 below its corner by default; tests record).
  std::function<void(QWidget* at, const QString& Title, const QString& Text)> showBubble;

  // Presets of a change: the partner and the two types.
  void setPartner(const TQuickSearchResult& Partner);
  void setTypes(const QString& Relship, const QString& RelshipReturn);

  // The chosen partner (AdressId -1 without one) and types.
  const TQuickSearchResult& partner() const { return partner_; }
  QString relshipText() const;
  QString relshipReturnText() const;

 public Q_SLOTS:
  void SetupTexts();
  void AdressNamePropertiesButtonClick();
  void Button7Click();
  void Button6Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void search(const QString& text);
  bool hasPartner() const;

  QString adressName_;
  int adressKind_ = 0;
  TQuickSearchResult partner_;
  database::TIBData strings_;
};

}  // namespace velmora::desk
