#pragma once

#include "database/datafields/datenfeld.h"
#include "database/strings/strings_data.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <climits>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QTabBar;

namespace velmora::database {
class TDATA;
class TSQLDatenfelder;
class TSYSTEMDATA;
class TvmCommonUserRights;
}  // namespace velmora::database

// The data-field part of the main window: the groups on the card's band bar
// (with the special groups "Adresse" and "Infos"), their values following
// the current address and saved with it, the desktop layouts, the commands
// of the menu "Desktop" and of the master data that concern data fields,
// and the menus of the customer-information fields.
//
// It holds the program's TSQLDatenfelder on the session's work transaction.
// The card keeps its own reference to the address frame; the groups borrow
// it while a band shows it.
namespace velmora::desk {

class TActiveDesktops;
class TAddressCard;
class Tdf_frameinfo;
class Tfrm_kdr1;
class TGruppenModul;
class tgruppen;

// The address another address's group values are handed to.
struct PickedAddress {
  int adressId = -1;
  QString text;
};

class TDataFieldDesk : public QObject {
  Q_OBJECT

 public:
  // collation: the option StdLangCollate, for the order of field captions.
  TDataFieldDesk(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data, database::TSYSTEMDATA& session,
                 database::TvmCommonUserRights* rights, const QString& collation);
  ~TDataFieldDesk() override;

  database::TSQLDatenfelder& sql() const { return *sql_; }
  tgruppen* groups() const;
  Tdf_frameinfo* info() const;
  // The layouts of the tenant (the program's TActiveDesktops).
  TActiveDesktops& desktops() const { return *desktops_; }
  // The tabs of the groups above the band bar ("GroupTab").
  QTabBar* groupTab() const { return groupTab_; }
  // The fixed layout of the checked desktop entry ("Standard Desktop",
  // "Big Desktop", "Mini Desktop"); empty when none is checked.
  QString checkedDesktopName() const;
  // The shared layout chosen last under "Andere"; empty while a fixed
  // desktop is current.
  const QString& sharedScheme() const { return sharedScheme_; }
  // Asks the name of a new shared layout ("Neue Anordnung..."); nothing on
  // cancel. A small input dialog unless replaced.
  std::function<std::optional<QString>()> askLayoutName;
  // Picks the address for "Datenfeldgruppe anderer Adresse zuweisen": the
  // quick address search unless replaced. Not set: the frames' button waits
  // for it.
  std::function<std::optional<PickedAddress>()> pickAddress;

  void InitGroups();
  void FreeGroups();
  void LadeSchemaCommon(const QString& Name);
  void SaveDesktopLayout(const QString& Name);
  void ReloadCurrentDesktop();
  void RefreshDataFieldMenus();
  // Fills "Andere" and "Anordnung speichern unter" with the shared layouts.
  void fillSharedLayoutMenus();
  // Hands the values of the frame's group at the current address to the
  // picked one, unless that one has values of the group already.
  void copyGroupValues(TGruppenModul& frame);

 public Q_SLOTS:
  void Infogruppeanzeigen1Click();
  void AlleGruppenanzeigen1Click();
  void AlleGruppenausblenden1Click();
  void DatenfelderundGruppen1Click();
  void Anordnungspeichern1Click();
  void Kundeninfosbearbeiten1Click();
  void NeueAdressinfoerstellen1Click();
  void AddGroupToView(const QString& Name);
  // The three desktop kinds (also the hidden menu's SmallDesktop and
  // MiniDesktop2): each checks its entry, sizes the window and loads its
  // fixed layout.
  void SmallDesktopClick();
  void BigDesktopClick();
  void MiniDesktopClick();
  void GroupTabChange(int index);
  void NewSharedLayoutClick();

 private:
  void wireCommands();
  void buildGroups(bool withMinimumSizes);
  void fillGroupMenu();
  void fillFieldMenu(QMenu& menu, const database::TDatenfeldListe& fields, bool enabled);
  // The entry of a new value of the field for the current address.
  void addValueOf(int EigenschaftId);
  void addressShown();
  void newAddressBegun();
  void reloadValues();
  void DataFieldChange(QObject* Sender);
  void noteFull();
  void redraw(int times, const char* reason);
  void rebuildAfterReconnect();
  void selectLayout(const QString& Name);
  // desktop_kinds.cpp
  enum class DesktopKind { Small, Big, Mini };
  void wireDesktopKinds();
  void applyDesktopKind(DesktopKind kind);
  void showRightSide(bool shown, int leftWidth);
  // shared_layouts.cpp
  QMenu* layoutMenu(const char* name);
  void loadSharedLayout(const QString& Name);
  void saveSharedLayout(const QString& Name);
  void initUserDesktops();
  // group_tab.cpp
  void buildGroupTab();
  void fillGroupTab();
  bool maySee(const QString& group) const;
  void keepScrollPosition();
  void restoreScrollPosition();

  Tfrm_kdr1& window_;
  TAddressCard& card_;
  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  QPointer<database::TvmCommonUserRights> rights_;
  std::unique_ptr<database::TSQLDatenfelder> sql_;
  database::TIBData strings_;
  QPointer<Tdf_frameinfo> info_;
  QPointer<tgruppen> groups_;
  bool groupsLoaded_ = false;
  int loadedRef_ = INT_MIN;
  bool reloadNeeded_ = true;
  QString sharedScheme_;
  TActiveDesktops* desktops_ = nullptr;  // child of this
  QTabBar* groupTab_ = nullptr;
  QPoint scrollKept_;
  std::function<void()> previousReload_;
};

}  // namespace velmora::desk
