#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace velmora::database {
class TDATA;
}

// The page "Beziehungen" of the main window's side pages: the relationships
// of the current address (TDATA.SQL_RELATIONSHIP) with the buttons "Neu...",
// "Löschen", "Ändern..." and the popup pop_relationship. The page loads the
// list when it is shown and when the card refreshes while it is shown.
// Double click or "Zur Adresse springen" moves the card to the partner; a
// relationship to a contact person of a company then opens that person
// (the contact-person form when one is registered, else the person is
// selected on the page "Ansprechpartner").
namespace velmora::desk {

class RelationshipColumns;
class Tfrm_kdr1;

class RelationshipPage : public QWidget {
  Q_OBJECT

 public:
  // Builds the page and puts it into favinfo right after "Ansprechpartner".
  RelationshipPage(Tfrm_kdr1& window, database::TDATA& addressData);

  QTableView* cxGridDBTableView2 = nullptr;
  QPushButton* Button5 = nullptr;  // "Neu..."
  QPushButton* Button6 = nullptr;  // "Löschen"
  QPushButton* Button7 = nullptr;  // "Ändern..."
  QMenu* pop_relationship = nullptr;
  QAction *NeueBeziehung1 = nullptr, *Beziehungndern1 = nullptr, *Beziehunglschen1 = nullptr,
          *ZurAdressespringen1 = nullptr;

  bool isShown() const;
  // The list of the card's current address, under the hourglass.
  void LoadList();

 public Q_SLOTS:
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void cxGridDBTableView2DblClick();
  void pop_relationshipPopup();
  void ds_relationshipDataChange();

 private:
  void buildControls();
  void followCurrentRow();
  bool hasRows() const;
  int currentInt(const char* fieldName) const;
  int cardInt(const char* fieldName) const;
  QString cardName() const;
  // Runs a handler's work; a failure is logged and shown.
  void guarded(const char* place, const std::function<void()>& work);

  Tfrm_kdr1& window_;
  database::TDATA& data_;
  RelationshipColumns* model_ = nullptr;
};

// The page of the window, or nullptr when none was attached.
RelationshipPage* relationshipPageOf(Tfrm_kdr1& window);

}  // namespace velmora::desk
