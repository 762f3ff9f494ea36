#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// TPartner as scripts see it: a contact person with its address, read by
// the stored procedure of the contact-person lookup. The script owns it.
namespace velmora::database {
struct TPartner;
}

namespace velmora::scripting {

class TPartnerInfo : public QObject {
  Q_OBJECT
  Q_PROPERTY(int adressid MEMBER adressid)
  Q_PROPERTY(QString apid MEMBER apid)
  Q_PROPERTY(QString vorname MEMBER vorname)
  Q_PROPERTY(QString nachname MEMBER nachname)
  Q_PROPERTY(QString telefon MEMBER telefon)
  Q_PROPERTY(QString telefax MEMBER telefax)
  Q_PROPERTY(QString handy MEMBER handy)
  Q_PROPERTY(QString position MEMBER position)
  Q_PROPERTY(QDateTime birthday MEMBER birthday)
  Q_PROPERTY(bool usebirthday MEMBER usebirthday)
  Q_PROPERTY(bool geschlecht MEMBER geschlecht)
  Q_PROPERTY(QString adressart MEMBER adressart)
  Q_PROPERTY(QString strasse MEMBER strasse)
  Q_PROPERTY(QString plz MEMBER plz)
  Q_PROPERTY(QString ort MEMBER ort)
  Q_PROPERTY(QString titel MEMBER titel)
  Q_PROPERTY(QString prior MEMBER prior)
  Q_PROPERTY(QString email MEMBER email)

 public:
  explicit TPartnerInfo(const database::TPartner& partner, QObject* parent = nullptr);

  int adressid = 0;
  QString apid, vorname, nachname, telefon, telefax, handy, position;
  QDateTime birthday;
  bool usebirthday = false;
  bool geschlecht = false;
  QString adressart, strasse, plz, ort, titel, prior, email;
};

}  // namespace velmora::scripting
