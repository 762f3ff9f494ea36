#include "desk/entryframes/frame_private_person.h"

#include "platform/dataset/widgets/db_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace velmora::desk {

namespace {
constexpr int kTitleWidth = 70;
}

TFrame_PrivatePerson::TFrame_PrivatePerson(const core::TvelmOptions& options, QWidget* parent)
    : AddressEntryFrame(EntryKind::PrivatePerson, options, parent) {
  setObjectName(QStringLiteral("Frame_PrivatePerson1"));
  addLabel(QStringLiteral("Titel/ Vorname"), 0);
  titel = new QComboBox(this);
  titel->setObjectName(QStringLiteral("titel"));
  titel->setEditable(true);
  titel->addItems({QStringLiteral("Dr."), QStringLiteral("Dr. med."), QStringLiteral("Prof. Dr."),
                   QStringLiteral("Prof."), QStringLiteral("Dipl. Ing."), QStringLiteral("Ing."),
                   QStringLiteral("von")});
  titel->setCurrentIndex(-1);
  titel->setGeometry(kFieldLeft, rowTop(0), kTitleWidth, 22);
  titel2 = new QLineEdit(this);
  titel2->setObjectName(QStringLiteral("titel2"));
  titel2->setReadOnly(true);
  titel2->setGeometry(kFieldLeft, rowTop(0), kTitleWidth, 22);
  kdr_name = addEdit("kdr_name", "FIRMA", 0, QStringLiteral("Vorname"));
  addLabel(QStringLiteral("Nachname"), 1);
  kdr_name2 = addEdit("kdr_name2", "FIRMA2", 1);
  int row = placeAddressRows(2);
  placeIndustryRow(row++, QStringLiteral("Beruf"));
  addLabel(QStringLiteral("Position"), row);
  position = new QLineEdit(this);
  position->setObjectName(QStringLiteral("position"));
  position->setGeometry(kFieldLeft, rowTop(row++), 200, 22);
  chkusebith = new QCheckBox(QStringLiteral("Geburtstag"), this);
  chkusebith->setObjectName(QStringLiteral("chkusebith"));
  chkusebith->setGeometry(8, rowTop(row), kFieldLeft - 12, 22);
  birthday = new QDateEdit(this);
  birthday->setObjectName(QStringLiteral("birthday"));
  birthday->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  birthday->setCalendarPopup(true);
  birthday->setGeometry(kFieldLeft, rowTop(row++), 110, 22);
  placeLockText(row++);
  setFrameHeight(row);
  connect(chkusebith, &QCheckBox::clicked, this, &TFrame_PrivatePerson::chkusebithClick);
  installTypingAids({QStringLiteral("FIRMA"), QStringLiteral("FIRMA2"), QStringLiteral("STRASSE"),
                     QStringLiteral("PLZ"), QStringLiteral("ORT")});
  setInputMode(false);
  ArrangeControls(420);
}

void TFrame_PrivatePerson::setInputMode(bool on) {
  AddressEntryFrame::setInputMode(on);
  titel->setVisible(on);
  titel2->setVisible(!on);
  position->setReadOnly(!on);
  chkusebith->setEnabled(on);
  chkusebithClick();
}

void TFrame_PrivatePerson::chkusebithClick() { birthday->setEnabled(inputMode() && chkusebith->isChecked()); }

void TFrame_PrivatePerson::ArrangeControls(int width) {
  arrangeCommon(width);
  kdr_name->setGeometry(kFieldLeft + titel2->width() + 7, kdr_name->y(),
                        std::max(kdr_name2->width() - titel2->width() - 7, 10), kdr_name->height());
  position->resize(std::max(width - 116, 10), position->height());
}

QString TFrame_PrivatePerson::title() const { return titel->currentText(); }

void TFrame_PrivatePerson::showPersonalData(const QString& title, const QString& positionText, bool useBirthday,
                                            const QDate& date) {
  titel->setCurrentIndex(titel->findText(title));
  if (titel->currentIndex() < 0) titel->setEditText(title);
  titel2->setText(title);
  position->setText(positionText);
  chkusebith->setChecked(useBirthday);
  birthday->setDate(date.isValid() ? date : QDate::currentDate());
  chkusebithClick();
}

}  // namespace velmora::desk
