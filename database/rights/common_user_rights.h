#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The rights of the current user and the guarded forms they apply to. An
// administrator passes every right.
namespace velmora::database {

class TvmSystemRights;

class TvmCommonUserRights : public QObject {
  Q_OBJECT

 public:
  explicit TvmCommonUserRights(QObject* owner = nullptr);
  ~TvmCommonUserRights() override;

  bool Admin = false;
  // Identifiers of the granted rights ("#003#KMADD", ...).
  QStringList Rights;
  // Names of the data-field groups the user may see.
  QStringList AllowedGroups;

  // True when the identifier is granted (ignoring case) or the user is an
  // administrator.
  bool allows(const QString& rightId) const;
  // A non-administrator sees a data-field group only when it is allowed.
  bool allowsGroup(const QString& groupName) const;

  // A list is registered once; nullptr is ignored.
  void Register(TvmSystemRights* List);
  void Unregister(TvmSystemRights* List);
  int registeredCount() const;

  // Re-applies every registered list.
  virtual void Refresh();

 private:
  QList<QPointer<TvmSystemRights>> lists_;
};

}  // namespace velmora::database
