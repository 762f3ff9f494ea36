#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

// A guarded form's list of rights: each entry names a right identifier and
// the controls and menu items it guards. Apply enables the controls of
// granted rights and withholds the others (withheld_controls.h).
//
// A form builds its list when it is created: set UserRights to the session's
// rights component, add one entry per identifier with its controls, Apply.
// Every later change of the current user re-applies the list through the
// rights component, for as long as the form lives.
namespace velmora::database {

class TvmCommonUserRights;

class TvmSystemRight {
 public:
  explicit TvmSystemRight(int id) : ID(id) {}

  QString RightID;  // at most 255 characters
  int ID;           // its index in its list when it was added

  // Adds a QWidget or QAction unless it is there already. A component that
  // is destroyed is skipped from then on.
  void AddComponent(QObject* Component);
  const QList<QPointer<QObject>>& Components() const { return components_; }

 private:
  QList<QPointer<QObject>> components_;
  bool hasMissing_ = false;  // a null component was added
  friend class TvmSystemRights;
};

class TvmSystemRights : public QObject {
  Q_OBJECT

 public:
  explicit TvmSystemRights(QObject* owner = nullptr);
  ~TvmSystemRights() override;  // unregisters from its rights component

  TvmSystemRight* Add();
  // Removes every entry with exactly this identifier.
  void Remove(const QString& RightID);
  void Clear();
  int count() const { return static_cast<int>(entries_.size()); }
  TvmSystemRight* entry(int index) const { return entries_.at(static_cast<std::size_t>(index)).get(); }

  // Stores the rights component and registers this list with it; nullptr
  // unregisters from the current one.
  void SetUserRights(TvmCommonUserRights* rights);
  TvmCommonUserRights* UserRights() const { return userRights_; }

  // Raises RightsError "UserRights component is not set." without a rights
  // component, "Component not valid. " + RightID for a missing control and
  // "Unkown component typ:" + RightID for an object that is neither a
  // widget nor an action.
  void Apply();

 private:
  std::vector<std::unique_ptr<TvmSystemRight>> entries_;
  QPointer<TvmCommonUserRights> userRights_;
};

}  // namespace velmora::database
