/*
 * Turns the current SQL_AP row into an unsaved ADRESSE row on the address card. The person's
 * values are first read into a hash, then the window begins a new address, and the values are
 * written only once ADRESSE is in insert state. The salutation click follows, and a used birthday
 * goes last into the private-person frame that this click brings up.
 */
#include "desk/contactpersons/new_address_from_contact_person.h"

#include "database/datamodule/data_module.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/dataset/dataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

namespace velmora::desk {

namespace {

// The person's column and the address column it goes into.
const struct {
  const char* from;
  const char* to;
} kCopied[] = {
    {"VORNAME", "FIRMA"},       {"NACHNAME", "FIRMA2"},   {"APSTR", "STRASSE"},     {"APPLZ", "PLZ"},
    {"APORT", "ORT"},           {"DURCHWAHL", "TELEFON"}, {"APTELEFAX", "TELEFAX"}, {"APEMAIL", "EMAIL"},
    {"APINTERNET", "INTERNET"}, {"APHANDY", "HANDY"},     {"APADRART", "ADRART"},
};

}  // namespace

bool NewAddressFromContactPerson(database::TDATA& data, Tfrm_kdr1& window, TAddressCard& card) {
  dataset::Dataset& person = *data.SQL_AP;
  if (!person.Active() || person.IsEmpty()) return false;
  // Read before the new address moves anything.
  QHash<QString, db::Value> values;
  for (const auto& column : kCopied)
    values.insert(QLatin1String(column.to), person.fieldByName(QLatin1String(column.from)).value());
  const db::Value use = person.fieldByName(QStringLiteral("USEGEBURTSTAG")).value();
  // 0 means "used", so null has to be told apart from it: null or 1 leaves the birthday out.
  const bool useBirthday = !use.isNull() && use.toInt() == 0;
  const QDate birthday = person.fieldByName(QStringLiteral("GEBURTSTAG")).asDate();
  const db::Value gender = person.fieldByName(QStringLiteral("GESCHLECHT")).value();
  const bool female = !gender.isNull() && gender.toInt() != 0;

  window.NeuerKunde1Click();
  dataset::Dataset& adresse = *data.ADRESSE;
  // The dataset's state tells whether the click really began a new address; the copy below needs a
  // row in insert state.
  if (adresse.State() != dataset::DatasetState::dsInsert) return false;
  for (auto it = values.cbegin(); it != values.cend(); ++it) adresse.fieldByName(it.key()).setValue(it.value());

  // As if the radio button were clicked: the card switches to the
  // private-person frame with the salutation.
  QRadioButton* salutation = female ? card.rdn_mrs : card.rdn_mr;
  salutation->click();
  if (useBirthday && birthday.isValid()) {
    TFrame_PrivatePerson& frame = *card.Frame_PrivatePerson1;
    frame.birthday->setDate(birthday);
    frame.chkusebith->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    frame.chkusebithClick();
  }
  return true;
}

}  // namespace velmora::desk
