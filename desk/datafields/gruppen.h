#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;

namespace velmora::core {
class TBandBar;
}
namespace velmora::database {
class TSQLDatenfelder;
}

// The groups of the card's band bar and their bands. A data-field group
// shows its fields in a group frame; a special group (the address entry
// "Adresse", the order figures "Infos") a ready-made frame. A group's place
// in the list is its GroupIndex, stable while the container lives (groups
// are only appended), and the image index of the band that shows it.
//
// A band's control is a container widget whose "Tag" property is the
// group index and which holds the group's frame; freeing the container
// removes the band. Frames move between containers as the bar is rebuilt;
// while no band shows them they are parked (a data-field frame with this
// container, a special frame with its own parent).
namespace velmora::desk {

class TDatenfeldBereich;
class TGroupManager;
class TGruppenModul;
class tgruppen;

enum class TGType { grpDataFields, grpSpecial };

class TGruppe : public QObject {
  Q_OBJECT

 public:
  TGruppe(database::TSQLDatenfelder& sql, QObject* owner);
  ~TGruppe() override;

  int GroupIndex = -1;
  QString caption;
  TGType GroupType = TGType::grpDataFields;
  TDatenfeldBereich* Felder;  // owned; a fresh one replaces it at every show
  QPointer<TGruppenModul> Frame;
  QPointer<QWidget> SpecialFrame;
  QPointer<QWidget> SpecialParent;  // where a special frame is parked
  int SpecialHeight = 0;
  int SpecialMinWidth = 0;
  bool ActiveRefresh = false;
  // The controls still show the values of the address before: the group's
  // band was out of view when the card moved on.
  bool ValuesPending = false;

  void setFelder(TDatenfeldBereich* felder);
  // The group frame's resize handler: lays the controls out for its width.
  void RefreshLayout();
  void ClearControls();
  // maxsize + 10 (data-field group) or SpecialHeight (special group).
  int contentHeight() const;
};

class tgruppen : public QWidget {
  Q_OBJECT

 public:
  explicit tgruppen(database::TSQLDatenfelder& sql, QWidget* owner = nullptr);
  ~tgruppen() override;

  database::TSQLDatenfelder& sql() const { return sql_; }
  QStringList Namelist;
  QPointer<core::TBandBar> ReBar;
  int ActiveGruppe = -1;
  QString ActGrpName() const;
  TGroupManager* grpm;
  QPointer<QTreeWidget> FelderListe;
  std::function<void(TGruppe&)> OnAddGroup;
  std::function<void()> OnReBarChange;
  // Given to every new group frame: hands its values to another address.
  std::function<void(TGruppenModul&)> CopyGroupHook;

  void setReBar(core::TBandBar* bar);
  int count() const { return static_cast<int>(groups_.size()); }

  void LoadGroups();
  TGruppe* AddGruppe(const QString& Name);
  TGruppe* AddSpecialGruppe(const QString& Name, QWidget* Frame, int MinWidth = 0);
  TGruppe* getGruppe(int Index) const;
  // Without regard to case; the last match wins and becomes ActiveGruppe.
  TGruppe* getgrpNAme(const QString& Name);
  // The same without making it active.
  TGruppe* groupNamed(const QString& Name) const;
  void GetGroupCaption(int Index, QString& Caption) const;

  void ShowGruppe(TGruppe* Gruppe);
  void AddBand(TGruppe* Gruppe);
  bool HasBand(int GroupIndex) const;
  QWidget* AddToReBar(int GroupIndex, int Band);
  void ShowGroupFields(const QString& Name, bool SecondPass);
  void DelToReBar(int GroupIndex);
  // Bit 1: prepare the drag; bit 2: free every band's container; bit 4:
  // remove all bands.
  void ClearReBar(int Flags);
  void PaintReBar(bool FromBands);
  void ReadFromMemory();
  bool ReadFromGruppenFile();
  void SetActiveRefresh(bool Value);
  void Clear();
  bool ClearValues();
  // Fills the data-field groups from the current reference, all from one
  // read of the address's values. Groups whose band lies outside the bar's
  // visible area keep those values and are filled when their band comes
  // into view (a hidden bar fills every group at once).
  bool LoadDataFieldValues();
  // Fills the pending groups whose band is in view now.
  void FillBandsInView();
  // Writes the values of the data-field groups shown on the bar; a group
  // that is still pending was never seen with this address's values and is
  // left as stored. Errors pass on.
  bool SaveDataFieldValues();
  void RedrawGruppen();
  // The bar's rearrange request (the info frame's and the address band's
  // new-row buttons).
  void WMREDRAWPANEL();

  // The group a band container shows; nullptr for another widget.
  TGruppe* groupOfContainer(const QWidget* container) const;

 private:
  bool inView(const TGruppe& group) const;
  void dropGroups();

  std::vector<std::unique_ptr<TGruppe>> groups_;
  database::TSQLDatenfelder& sql_;
  // The values read at the last move, for the groups still pending.
  QHash<int, QString> heldValues_;
};

// Frames are named "frame" + a number counted over all groups added.
int nextFrameNumber();

}  // namespace velmora::desk
