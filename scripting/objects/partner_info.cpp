#include "scripting/objects/partner_info.h"

#include "database/storedproc/partner.h"

namespace velmora::scripting {

TPartnerInfo::TPartnerInfo(const database::TPartner& p, QObject* parent)
    : QObject(parent),
      adressid(p.adressid),
      apid(p.apid),
      vorname(p.vorname),
      nachname(p.nachname),
      telefon(p.telefon),
      telefax(p.telefax),
      handy(p.handy),
      position(p.position),
      birthday(p.birthday.startOfDay()),
      usebirthday(p.usebirthday),
      geschlecht(p.geschlecht),
      adressart(p.adressart),
      strasse(p.strasse),
      plz(p.plz),
      ort(p.ort),
      titel(p.titel),
      prior(p.prior),
      email(p.email) {}

}  // namespace velmora::scripting
