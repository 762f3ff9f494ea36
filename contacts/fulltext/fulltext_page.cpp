#include "contacts/fulltext/fulltext_page.h"

#include "contacts/fulltext/fts_keyword_modes.h"
#include "contacts/fulltext/fulltext_queries.h"
#include "contacts/fulltext/html_list_controls.h"
#include "contacts/fulltext/search_text_cache.h"
#include "contacts/fulltext/search_text_filler.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "contacts/fulltext/vm_fts_keyword_interface.h"
#include "contacts/fulltext/vm_fts_view_data.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace velmora::contacts {

namespace {

constexpr int kLineHeight = 26;

}  // namespace

FullTextPage::FullTextPage(FullTextPageControls controls, FullTextPageServices services, QObject* owner)
    : QObject(owner),
      controls_(controls),
      services_(std::move(services)),
      contactTexts_(std::make_unique<SearchTextCache>()),
      documentTexts_(std::make_unique<SearchTextCache>()) {
  QWidget* page = controls_.page;
  ftsselect = new QComboBox(page);
  ftsselect->setObjectName(QStringLiteral("ftsselect"));
  ftsselect->addItem(ui::translate("in Kontakte"), QStringLiteral("K"));
  ftsselect->addItem(ui::translate("in Dokumente"), QStringLiteral("D"));
  ftsselect->setCurrentIndex(0);
  HTMLComboBox1 = new HtmlComboBox(page);
  HTMLComboBox1->setObjectName(QStringLiteral("HTMLComboBox1"));
  HTMListBox1 = new HtmlListBox(page);
  HTMListBox1->setObjectName(QStringLiteral("HTMListBox1"));
  controls_.fts_label1->setText(ui::translate("einschränken."));

  vmFTSController1 = new vmFTSController(this);
  vmFTSController1->setObjectName(QStringLiteral("vmFTSController1"));
  vmFTSController1->setTransactionSource(services_.transaction);
  vmFTSController1->VersionField = QString::fromLatin1(fts::kVersionField);
  vmFTSViewData1 = new vmFTSViewData(this);
  vmFTSViewData1->setObjectName(QStringLiteral("vmFTSViewData1"));
  vmFTSViewData1->HTMLOutput = HTMListBox1;
  vmFTSViewData1->SetFTSController(vmFTSController1);
  vmFTSKeyWordInterface1 = new vmFTSKeyWordInterface(this);
  vmFTSKeyWordInterface1->setObjectName(QStringLiteral("vmFTSKeyWordInterface1"));
  vmFTSKeyWordInterface1->EditTextControl = controls_.fts_keywords;
  vmFTSKeyWordInterface1->FTSController = vmFTSController1;
  vmFTSKeyWordInterface1->FTSViewData = vmFTSViewData1;
  vmFTSKeyWordInterface1->HTMLOutputCombo = HTMLComboBox1;
  vmFTSKeyWordInterface1->ConnectControls();

  connect(vmFTSKeyWordInterface1, &vmFTSKeyWordInterface::DoSearchEvent, this, &FullTextPage::ExecFTS);
  // After the view data's own handler, which fills the hit list.
  connect(vmFTSController1, &vmFTSController::OnEndSearch, this, &FullTextPage::searchEnded);
  connect(controls_.fts_go, &QPushButton::clicked, this, &FullTextPage::fts_goClick);
  connect(controls_.ftsfiltertyp, &QComboBox::activated, this, &FullTextPage::ftsfiltertypChange);
  connect(controls_.ftsfilter, &QComboBox::activated, this, &FullTextPage::ExecFTS);
  connect(HTMListBox1, &HtmlListBox::AnchorClick, this, &FullTextPage::HTMListBox1AnchorClick);
  page->installEventFilter(this);
  layOut();
}

// The worker of a running search reads the page's caches: it ends first.
FullTextPage::~FullTextPage() { vmFTSController1->Abandon(); }

void FullTextPage::fillContactTextsInBackground() {
  if (filler_) return;
  filler_ =
      new SearchTextFiller({fts::contentsSelect(false), fts::keySelect(false), fts::fingerprintSelect(false)}, this);
  connect(filler_, &SearchTextFiller::Filled, this, &FullTextPage::adoptFilledTexts);
  connect(vmFTSController1, &vmFTSController::OnEndSearch, this, &FullTextPage::adoptFilledTexts);
  filler_->start(QThread::LowPriority);
}

void FullTextPage::adoptFilledTexts() {
  // A running search uses the cache; the filled one waits for its end.
  if (!filler_ || vmFTSController1->searching()) return;
  const std::shared_ptr<SearchTextCache> filled = filler_->takeCache();
  if (!filled) return;
  if (filled->rowCount() > contactTexts_->rowCount()) {
    *contactTexts_ = std::move(*filled);
    contactTextsFilled_ = true;
  }
}

bool FullTextPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.page && event->type() == QEvent::Resize) layOut();
  return QObject::eventFilter(watched, event);
}

// Two lines of controls above the hit list, the mode box sliding out below
// the edit; the window sets the widths of the edit and moves what follows it.
void FullTextPage::layOut() {
  QLineEdit* edit = controls_.fts_keywords;
  edit->move(4, 4);
  controls_.fts_go->move(controls_.fts_go->x(), 2);
  HTMLComboBox1->setGeometry(edit->x(), edit->geometry().bottom() + vmFTSKeyWordInterface1->Offset, edit->width(),
                             HTMLComboBox1->sizeHint().height());
  const int second = 4 + 2 * kLineHeight;
  ftsselect->setGeometry(4, second, 110, kLineHeight - 4);
  controls_.ftsfiltertyp->move(ftsselect->geometry().right() + 6, second);
  controls_.ftsfiltertyp->setFixedWidth(controls_.ftsfiltertyp->currentIndex() == 1 ? 150 : 84);
  controls_.ftsfilter->move(controls_.ftsfiltertyp->geometry().right() + 6, second);
  // "einschränken." follows the last box shown on the line.
  const QWidget* anchor = !controls_.ftsfilter->isHidden() ? static_cast<QWidget*>(controls_.ftsfilter)
                                                           : static_cast<QWidget*>(controls_.ftsfiltertyp);
  controls_.fts_label1->move(anchor->geometry().right() + 10, second + 4);
  const int top = second + kLineHeight + 4;
  const QSize size = controls_.page->size();
  HTMListBox1->setGeometry(4, top, std::max(0, size.width() - 8), std::max(0, size.height() - top - 4));
}

void FullTextPage::pageShown() {
  const QSignalBlocker quietKind(controls_.ftsfiltertyp);
  const QSignalBlocker quietFilter(controls_.ftsfilter);
  controls_.ftsfiltertyp->clear();
  controls_.ftsfiltertyp->addItems({ui::translate("Kontaktart"), ui::translate("aktuelle Adresse")});
  controls_.ftsfiltertyp->setCurrentIndex(0);
  controls_.ftsfilter->clear();
  controls_.ftsfilter->addItems({ui::translate("Alle"), ui::translate("Telefonat"), ui::translate("Besuch"),
                                 ui::translate("Brief"), ui::translate("Fax"), ui::translate("EMail"),
                                 ui::translate("Info"), ui::translate("Dokument(e)")});
  if (services_.contactKinds) controls_.ftsfilter->addItems(services_.contactKinds());
  controls_.ftsfilter->setCurrentIndex(0);
  controls_.ftsfilter->setVisible(true);
  layOut();
}

void FullTextPage::fts_goClick() {
  // Go while a search runs stops it.
  if (vmFTSController1->searching()) {
    vmFTSController1->Stop();
    return;
  }
  vmFTSKeyWordInterface1->ParseKeywords();
  ExecFTS();
}

void FullTextPage::ftsfiltertypChange() {
  QComboBox* kind = controls_.ftsfiltertyp;
  const bool byKind = kind->currentIndex() == 0;
  kind->setFixedWidth(byKind ? 84 : 150);
  controls_.ftsfilter->setVisible(byKind);
  layOut();
  ExecFTS();
}

void FullTextPage::prepareContactSearch() {
  vmFTSController1->clearParams();
  vmFTSController1->setTextCache(contactTexts_.get());
  vmFTSController1->KeySQL = fts::keySelect(false);
  vmFTSController1->FingerprintSQL = fts::fingerprintSelect(false);
  vmFTSController1->SelectSQL = fts::contactSelect();
  if (controls_.ftsfiltertyp->currentIndex() == 1) {
    vmFTSController1->WhereSQL = QStringLiteral("WHERE k.ADRESS_ID = :ADRESS_ID");
    vmFTSController1->setParam(QStringLiteral("ADRESS_ID"), services_.currentAddressId());
  } else if (controls_.ftsfilter->currentIndex() > 0) {
    vmFTSController1->WhereSQL = QStringLiteral("WHERE k.KONTAKTART = :KONTAKTART");
    vmFTSController1->setParam(QStringLiteral("KONTAKTART"), controls_.ftsfilter->currentText());
  } else {
    vmFTSController1->WhereSQL.clear();
  }
  vmFTSController1->SearchInBackground(QStringLiteral("KONTAKTINHALT"), QStringLiteral("KONTAKT_ID"),
                                       QStringLiteral("ADRESS_ID"), QStringLiteral("GRUND"), QStringLiteral("firma"),
                                       QStringLiteral("firma2"));
}

void FullTextPage::prepareDocumentSearch() {
  vmFTSController1->clearParams();
  vmFTSController1->setTextCache(documentTexts_.get());
  vmFTSController1->KeySQL = fts::keySelect(true);
  vmFTSController1->FingerprintSQL = fts::fingerprintSelect(true);
  const QString noSystemRows = fts::noSystemDocuments();
  const bool currentAddress = controls_.ftsfiltertyp->currentIndex() == 1;
  if (currentAddress || controls_.ftsfilter->currentIndex() <= 0) {
    vmFTSController1->SelectSQL = fts::documentSelect(false);
    if (currentAddress) {
      vmFTSController1->WhereSQL = QStringLiteral("WHERE d.ID3 = :ADRESS_ID and ") + noSystemRows;
      vmFTSController1->setParam(QStringLiteral("ADRESS_ID"), services_.currentAddressId());
    } else {
      vmFTSController1->WhereSQL = QStringLiteral("WHERE ") + noSystemRows;
    }
  } else {
    vmFTSController1->SelectSQL = fts::documentSelect(true);
    vmFTSController1->WhereSQL = QStringLiteral("WHERE k.KONTAKTART = :KONTAKTART and ") + noSystemRows;
    vmFTSController1->setParam(QStringLiteral("KONTAKTART"), controls_.ftsfilter->currentText());
  }
  vmFTSController1->SearchInBackground(QStringLiteral("CONTENT"), QStringLiteral("DOCID"), QStringLiteral("ID3"),
                                       QStringLiteral("DESCR"), QStringLiteral("firma"), QStringLiteral("firma2"));
}

// The scan runs on a worker thread; the page ends the search when the
// controller reports its end (searchEnded). Go while it runs stops it.
void FullTextPage::ExecFTS() {
  if (controls_.fts_keywords->text().isEmpty()) return;
  if (vmFTSController1->searching()) {
    vmFTSController1->Stop();
    return;
  }
  if (services_.setDesktopButtonsEnabled) services_.setDesktopButtonsEnabled(false);
  if (services_.maxResults) vmFTSController1->MaxResults = services_.maxResults();
  contactSearch_ = ftsselect->currentIndex() == 0;
  try {
    if (contactSearch_)
      prepareContactSearch();
    else
      prepareDocumentSearch();
  } catch (const std::exception& e) {
    if (services_.setDesktopButtonsEnabled) services_.setDesktopButtonsEnabled(true);
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.ExecFTS"));
    ui::showMessage(QString::fromUtf8(e.what()));
    return;
  }
  controls_.fts_go->setText(ui::translate("Stopp"));
}

void FullTextPage::searchEnded() {
  controls_.fts_go->setText(QStringLiteral("Go!"));
  if (services_.setDesktopButtonsEnabled) services_.setDesktopButtonsEnabled(true);
  const QString& error = vmFTSController1->BackgroundError();
  if (!error.isEmpty()) {
    core::ConsoleLog(QStringLiteral("Tfrm_kdr1.ExecFTS ") + error, 1);
    ui::showMessage(error);
    return;
  }
  if (!services_.announce) return;
  const int found = HTMListBox1->count();
  if (found > 0)
    services_.announce({QStringLiteral("Congratulate")},
                       ui::translate("%s Treffer gefunden!").replace(QStringLiteral("%s"), QString::number(found)));
  else
    services_.announce({QStringLiteral("Sad")}, ui::translate("Der gesuchte Begriff wurde nicht gefunden. Verwenden "
                                                              "Sie eine andere Suchoption."));
}

bool FullTextPage::goToAddress(const QString& anchor, int addressId) {
  if (addressId < 0 || !services_.locateAddress) return false;
  try {
    const ui::WaitCursor wait;
    return services_.locateAddress(addressId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.HTMListBox1AnchorClick"));
  }
  if (ui::confirm(ui::translate("Die angeforderten Daten konnten nicht geöffnet werden. Evtl. hat ein anderer "
                                "Benutzer diesen Datensatz vor kurzem geändert. Möchten Sie eine Aktualisierung "
                                "durchführen?"))) {
    if (services_.refresh) services_.refresh();
    HTMListBox1AnchorClick(anchor);
  }
  return false;
}

void FullTextPage::HTMListBox1AnchorClick(const QString& anchor) {
  if (anchor.isEmpty()) return;
  bool isNumber = false;
  int number = anchor.mid(1).toInt(&isNumber);
  if (!isNumber) number = -1;
  const QChar kind = anchor.at(0).toUpper();
  if (kind == QLatin1Char('A')) {
    goToAddress(anchor, number);
    return;
  }
  if (kind != QLatin1Char('R')) return;
  const vmFTSRecordList& results = vmFTSController1->RecordResults();
  if (number < 0 || number >= results.Count()) return;
  const vmFTSRecordResult& record = results.GetItem(number);
  if (contactSearch_) {
    if (!goToAddress(anchor, record.ID2)) return;
    const QStringList words = fts::phraseWords(controls_.fts_keywords->text());
    if (!words.isEmpty() && services_.editContact) services_.editContact(record.ID2, record.ID1, words.first());
    return;
  }
  if (record.ID1 < 0 || !services_.extractDocument) return;
  services_.extractDocument(record.ID1);
  const qint64 position = record.Keywords.Count() > 0 ? record.Keywords.GetItem(0).FilePosition : 0;
  if (ui::confirm(ui::translate("Das Suchwort beginnt mit dem %s Zeichen in dem Dokument. Möchten Sie das Dokument "
                                "jetzt mit der verknüpften Anwendung öffnen?")
                      .replace(QStringLiteral("%s"), QString::number(position))) &&
      services_.openExtractedDocument)
    services_.openExtractedDocument();
}

}  // namespace velmora::contacts
