/*
 * Searches the telephony service for a typed number and lists the persons found. The dialog keeps
 * no results of its own: a search leaves them in the service, and a double click fetches them from
 * there again by the index stored in the row. The service is held by reference, is shared with the
 * rest of the program and must outlive the dialog.
 */
#include "contacts/telephonydialogs/qd_search_tel.h"

#include "contacts/telephonydialogs/person_list_view.h"
#include "core/strconv/email_phone.h"
#include "desk/telephony/tapi_services.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::contacts {

Tqd_search_tel::Tqd_search_tel(desk::TTapiServices& service, QWidget* parent) : QDialog(parent), service_(service) {
  setObjectName(QStringLiteral("Tqd_search_tel"));
  setWindowTitle(ui::translate("Telefonnummern suchen"));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  telnr = new QLineEdit(this);
  telnr->setObjectName(QStringLiteral("telnr"));
  fields->addRow(ui::translate("Telefonnummer"), telnr);
  tosel = new QSlider(Qt::Horizontal, this);
  tosel->setObjectName(QStringLiteral("tosel"));
  // The position is passed to FindCaller unchanged, so this range also limits what the search can
  // be given. It starts at 2, the strict end.
  tosel->setRange(2, 6);
  tosel->setValue(2);
  tosel->setTickPosition(QSlider::TicksBelow);
  auto* precision = new QHBoxLayout;
  precision->addWidget(new QLabel(ui::translate("hoch"), this));
  precision->addWidget(tosel, 1);
  precision->addWidget(new QLabel(ui::translate("niedrig"), this));
  fields->addRow(ui::translate("Genauigkeit"), precision);
  layout->addLayout(fields);
  vwbs = new QRadioButton(ui::translate("Vorwahl bereinigte Suche"), this);
  vwbs->setObjectName(QStringLiteral("vwbs"));
  dwbs = new QRadioButton(ui::translate("Durchwahl bereinigte Suche"), this);
  dwbs->setObjectName(QStringLiteral("dwbs"));
  // Radio buttons with the same parent exclude each other, so with one checked here there is
  // always a choice. btn_searchClick needs to ask only this one: checked gives 1, otherwise vwbs
  // is on and gives 0.
  dwbs->setChecked(true);
  layout->addWidget(vwbs);
  layout->addWidget(dwbs);
  infocap = new QLabel(ui::translate("Ergebnis"), this);
  infocap->setObjectName(QStringLiteral("infocap"));
  layout->addWidget(infocap);
  resultlist = new QTreeWidget(this);
  resultlist->setObjectName(QStringLiteral("resultlist"));
  resultlist->setHeaderLabels({ui::translate("Name")});
  resultlist->setRootIsDecorated(false);
  layout->addWidget(resultlist, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btn_search = ui::button(this, "btn_search", "Suchen");
  // Enter in the number field starts a search instead of closing the dialog.
  btn_search->setDefault(true);
  btn_done = ui::button(this, "btn_done", "Fertig");
  buttons->addWidget(btn_search);
  buttons->addWidget(btn_done);
  layout->addLayout(buttons);
  resize(420, 420);

  connect(btn_search, &QPushButton::clicked, this, &Tqd_search_tel::btn_searchClick);
  connect(btn_done, &QPushButton::clicked, this, &QDialog::accept);
  connect(resultlist, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { resultlistDblClick(item); });
}

void Tqd_search_tel::btn_searchClick() {
  // Input that leaves no number ends here, before the service is touched; the list and caption of
  // the last search stay.
  const QString number = strconv::GetAsNumber(telnr->text());
  if (number.isEmpty()) return;
  // These fields live in the shared service and may still hold values from an earlier search, so
  // they are set before each FindCaller.
  service_.DurchlaufZ = 0;
  service_.LastRecCount = 0;
  // Each search shows its own candidates, as the caller identification does.
  service_.UseOutPut = true;
  service_.ClearOutput = true;
  service_.FindCaller(number, tosel->value(), dwbs->isChecked() ? 1 : 0);
  // Without a result object the list is filled from an empty one. The hit probability in the
  // caption is read after the search, so it belongs to these rows; 80 shows as "80 %)" at its end.
  const desk::TPersonsResult* persons = service_.OutPutPersons();
  FillPersonListView(resultlist, persons ? *persons : desk::TPersonsResult());
  infocap->setText(ui::translate("Ergebnis (Tefferwahrscheinlichkeit: ") + QString::number(service_.TrefferW()) +
                   QStringLiteral(" %)"));
}

void Tqd_search_tel::resultlistDblClick(QTreeWidgetItem* item) {
  const desk::TPersonsResult* persons = service_.OutPutPersons();
  if (item == nullptr || persons == nullptr) return;
  const int index = item->data(0, kCandidateIndexRole).toInt();
  // The service's result may have changed since the list was filled, so the stored index is
  // checked against its present size: with 3 persons, 0 to 2 are valid.
  if (index < 0 || index >= persons->size()) return;
  const desk::TCollectionPerson& hit = persons->at(index);
  // If the address cannot be located, the dialog stays open and another hit can be tried.
  if (service_.LocateCaller(hit.ObjLinkZ, hit.Link1Id, hit.Link2Id)) reject();
}

// A located hit closes the dialog with reject(), so it returns false just like Escape; a caller
// cannot tell these apart, nor either of them from a service that is not running.
bool ShowPhoneNumberSearch(QWidget* parent) {
  desk::TTapiServices* service = desk::ActiveTapiServices();
  if (service == nullptr || !service->Run) return false;
  Tqd_search_tel dialog(*service, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::contacts
