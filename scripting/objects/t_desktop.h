#pragma once

#include <QObject>
#include <QString>

// vmDesktop: the main window's address desk for scripts (and, later, the
// automation server's desktop object): finding an address, the window's
// commands for contacts, appointments, contact persons and the search, the
// full-text search and the contact person of an address. Each does nothing
// and answers false or nil while the main window does not exist. A command
// whose part of the program is not there yet raises a script error that
// names it.
namespace velmora::scripting {

struct DesktopScriptContext;

class TDesktop : public QObject {
  Q_OBJECT

 public:
  explicit TDesktop(const DesktopScriptContext& context, QObject* parent = nullptr);

  Q_INVOKABLE bool SelectAdressId(int AdressId);
  Q_INVOKABLE bool SelectAdressName(const QString& Name);
  Q_INVOKABLE bool SelectAdressNo(const QString& Number);
  Q_INVOKABLE void NewContact();
  Q_INVOKABLE void NewAppointment();
  Q_INVOKABLE void NewPartner();
  Q_INVOKABLE void ContactList();
  Q_INVOKABLE void AppointmentList();
  Q_INVOKABLE void SearchDlg();
  Q_INVOKABLE void FullTextSearch(const QString& Keywords);
  // A TPartnerInfo the caller owns, or nil.
  Q_INVOKABLE QObject* GetPartnerInfo(int AdressId, int Prior);

 private:
  bool locate(const char* field, const QVariant& value, bool partial);
  // Runs the main window's command; raises while its part is missing.
  void runCommand(const char* member, const char* componentName);
  const DesktopScriptContext& context_;
};

}  // namespace velmora::scripting
