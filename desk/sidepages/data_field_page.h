#pragma once

#include <QObject>

#include <functional>

class QPushButton;
class QTableView;
class QWidget;

namespace velmora::database {
class TDATA;
class TSQLDatenfelder;
}  // namespace velmora::database

// The page "Datenfelder" (TabSheet1) of the main window: the data-field
// values of the current address (TDATA's VEIGENSCHAFT) in the grid InfoGrid,
// with "Hinzufügen..." (the data-field popup pop_kdrinfo), editing on the
// value form, deleting a value and deleting all values of a group.
namespace velmora::desk {

class TAddressCard;
class Tfrm_kdr1;

class DataFieldPage : public QObject {
  Q_OBJECT

 public:
  DataFieldPage(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data, database::TSQLDatenfelder& sql);
  ~DataFieldPage() override;

  QWidget* TabSheet1 = nullptr;
  QTableView* InfoGrid = nullptr;
  QPushButton* btn_ki_add = nullptr;
  QPushButton* btn_ki_edit = nullptr;
  QPushButton* btn_ki_del = nullptr;
  QPushButton* btn_ki_delgrp = nullptr;
  // Tfrm_kdr1.FillGroupTabs for RefreshDataFieldPage with LParam 1; the
  // window has no group tabs while it is not set.
  std::function<void()> fillGroupTabs;

 public Q_SLOTS:
  void btn_ki_addClick();
  void btn_ki_editClick();
  void btn_ki_delClick();
  void btn_ki_delgrpClick();
  void ds_veigenschaftDataChange();
  // The window's message 33168: queued, so that it runs after the change
  // that asked for it. VEIGENSCHAFT is reopened for the card's address; with
  // LParam 1 the card's group tabs are rebuilt as well.
  void RefreshDataFieldPage(int WParam, int LParam);
  void postRefresh(int WParam = -1, int LParam = -1);

 private:
  bool hasRows() const;
  QString rowText(const char* field) const;
  void afterChange();

  Tfrm_kdr1& window_;
  TAddressCard& card_;
  database::TDATA& data_;
  database::TSQLDatenfelder& sql_;
};

}  // namespace velmora::desk
