/*
 * Leads the user through turning a list into a phone campaign on three stacked pages. The first
 * page asks about addresses of other campaigns only if the count finds some. "Weiter" then gives a
 * worker thread a copy of the window's table, empties that table and shows the progress. When the
 * thread has finished, the table is refilled from the worker's copy and the last page shows
 * failures and the distribution on users. Worker and dialog share the continue flag, which the
 * buttons clear and the progress callback hands on.
 */
#include "contacts/campaigns/qa_telefonaktion.h"

#include "contacts/campaigns/campaign_queries.h"
#include "contacts/campaigns/list_manipulator.h"
#include "contacts/campaigns/qa_telefonaktion_texts.h"
#include "core/log/velmconsole.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace velmora::contacts {

namespace {

// Rich text is set explicitly, so Qt does not have to detect the markup; word wrap lets the long
// texts follow the width of the page.
QLabel* htmlLabel(const QString& html, QWidget* parent) {
  auto* label = new QLabel(html, parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The leading stretch pushes the buttons to the right. The row has no parent until the caller's
// addLayout() takes ownership of it.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

Tqa_telefonaktion::Tqa_telefonaktion(int AktionId, grid::MemTable& table, CampaignSelection selection, QWidget* parent)
    : QDialog(parent), aktionId_(AktionId), table_(table), selection_(std::move(selection)) {
  setWindowTitle(campaign_texts::caption());
  setObjectName(QStringLiteral("qa_telefonaktion"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("<B>%1</B>").arg(campaign_texts::title()), this);
  heading->setTextFormat(Qt::RichText);
  layout->addWidget(heading);
  Pages = new QStackedWidget(this);
  layout->addWidget(Pages);
  // The order of these calls fixes the page numbers used by setCurrentIndex(): 0 introduction, 1
  // work, 2 result. They also create QuestionPanel, which is needed just below.
  buildIntroPage();
  buildWorkPage();
  buildResultPage();
  resize(520, 420);
  try {
    QuestionPanel->setVisible(CountForeignCampaigns() > 0);
  } catch (const std::exception& e) {
    // Without the answer the question is asked: taking addresses from
    // another campaign is then the user's choice.
    core::ConsoleLogException(e, QStringLiteral(" Tqa_telefonaktion.FormCreate"));
    QuestionPanel->setVisible(true);
  }
}

// Defined here because the header only forward-declares TTelefonaktion, and unique_ptr needs the
// complete type to delete the worker.
Tqa_telefonaktion::~Tqa_telefonaktion() = default;

void Tqa_telefonaktion::buildIntroPage() {
  auto* page = new QWidget(Pages);
  auto* layout = new QVBoxLayout(page);
  IntroText = htmlLabel(campaign_texts::introduction(), page);
  layout->addWidget(IntroText);
  QuestionPanel = new QFrame(page);
  QuestionPanel->setFrameShape(QFrame::StyledPanel);
  auto* question = new QVBoxLayout(QuestionPanel);
  question->addWidget(htmlLabel(campaign_texts::question(), QuestionPanel));
  Ja = new QRadioButton(QStringLiteral("Ja"), QuestionPanel);
  Nein = new QRadioButton(QStringLiteral("Nein"), QuestionPanel);
  // "Nein" is preselected, so addresses leave another campaign only when the user chooses "Ja".
  Nein->setChecked(true);
  auto* answers = new QHBoxLayout;
  answers->addWidget(Ja);
  answers->addWidget(Nein);
  answers->addStretch();
  question->addLayout(answers);
  layout->addWidget(QuestionPanel);
  layout->addStretch();
  Button2 = new QPushButton(QStringLiteral("Weiter"), page);
  Button1 = new QPushButton(QStringLiteral("Abbruch"), page);
  Button2->setDefault(true);
  layout->addLayout(buttonRow({Button2, Button1}));
  connect(Button2, &QPushButton::clicked, this, &Tqa_telefonaktion::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  Pages->addWidget(page);
}

void Tqa_telefonaktion::buildWorkPage() {
  auto* page = new QWidget(Pages);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(htmlLabel(campaign_texts::working(), page));
  Progress = new QProgressBar(page);
  // A range of 0 to 0 makes the bar a busy indicator; Button2Click() sets the real maximum.
  Progress->setRange(0, 0);
  layout->addWidget(Progress);
  layout->addStretch();
  Button4 = new QPushButton(QStringLiteral("Abbrechen"), page);
  layout->addLayout(buttonRow({Button4}));
  connect(Button4, &QPushButton::clicked, this, &Tqa_telefonaktion::Button4Click);
  Pages->addWidget(page);
}

void Tqa_telefonaktion::buildResultPage() {
  auto* page = new QWidget(Pages);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(htmlLabel(campaign_texts::made(), page));
  ErrorPanel = new QFrame(page);
  ErrorPanel->setFrameShape(QFrame::StyledPanel);
  auto* errors = new QVBoxLayout(ErrorPanel);
  errors->addWidget(htmlLabel(campaign_texts::failures(), ErrorPanel));
  FailureList = new QListWidget(ErrorPanel);
  errors->addWidget(FailureList);
  // Stays hidden unless WorkerDone() finds entries in FailureList.
  ErrorPanel->hide();
  layout->addWidget(ErrorPanel);
  layout->addWidget(htmlLabel(campaign_texts::distribution(), page));
  DistributionNote = new QLabel(page);
  DistributionNote->setWordWrap(true);
  DistributionNote->hide();
  layout->addWidget(DistributionNote);
  distributionModel_ = new grid::GridModel(this);
  DistributionGrid = new grid::GridTableView(page);
  DistributionGrid->setModel(distributionModel_);
  // The stretch factor 1 gives the grid the spare height of the page.
  layout->addWidget(DistributionGrid, 1);
  Button5 = new QPushButton(QStringLiteral("Schließen"), page);
  layout->addLayout(buttonRow({Button5}));
  connect(Button5, &QPushButton::clicked, this, [this] {
    distributionModel_->setTable(nullptr);
    accept();
  });
  Pages->addWidget(page);
}

// Restores the saved selection for each call instead of keeping the builder from an earlier one.
// If either the builder or the transaction is missing, the rows of the window's table are counted
// instead, so this must run before the table is emptied.
int Tqa_telefonaktion::CountForeignCampaigns() {
  querybuilder::QueryBuilder* builder = selection_.resetToSaved ? selection_.resetToSaved() : nullptr;
  if (builder && selection_.transaction)
    return contacts::CountForeignCampaigns(*builder, aktionId_, *selection_.transaction);
  return contacts::CountForeignCampaigns(table_, aktionId_);
}

// Unlike the count, this has no fallback to the table's rows: without a selection and a
// transaction the page shows a note in place of the figures. A failing query is logged and ends in
// the same note, so the result page stays usable.
void Tqa_telefonaktion::LoadDistribution() {
  querybuilder::QueryBuilder* builder = selection_.resetToSaved ? selection_.resetToSaved() : nullptr;
  if (!builder || !selection_.transaction) {
    DistributionNote->setText(
        QStringLiteral("Die Verteilung kann nicht angezeigt werden: die Auswahl der Liste ist "
                       "nicht verfügbar."));
    DistributionNote->show();
    return;
  }
  try {
    distributionModel_->setTable(std::make_shared<const grid::MemTable>(
        contacts::LoadDistribution(*builder, aktionId_, *selection_.transaction)));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqa_telefonaktion.LoadDistribution"));
    DistributionNote->setText(
        QStringLiteral("Die Verteilung kann nicht angezeigt werden: %1").arg(QString::fromUtf8(e.what())));
    DistributionNote->show();
  }
}

void Tqa_telefonaktion::Button2Click() {
  // Read before the page changes: the question is no longer visible then.
  const bool override = QuestionPanel->isVisible() ? Ja->isChecked() : true;
  setCursor(Qt::WaitCursor);
  Pages->setCurrentIndex(1);
  continue_ = true;
  worker_ = std::make_unique<TTelefonaktion>();
  worker_->setAktionId(aktionId_);
  worker_->setOverride(override);
  worker_->setProgress([this](bool& Continue) { WorkerProgress(Continue); });
  // The copy must be taken before table_ is emptied below. It also makes GetRecordCount() known at
  // once, so the bar gets its maximum before the thread starts.
  worker_->SetData(table_);
  Progress->setRange(0, worker_->GetRecordCount());
  Progress->setValue(0);
  connect(worker_.get(), &database::StdVelmDataThread::Failed, this,
          [this](const QString& message) { FailureList->addItem(message); });
  connect(worker_.get(), &QThread::finished, this, &Tqa_telefonaktion::WorkerDone);
  // Set before the start, so that reject() treats a close request as a stop from the first moment
  // of the work.
  working_ = true;
  worker_->start();
  // The window's table is empty while the worker walks its copy.
  if (beforeEmptied_) beforeEmptied_();
  // table_ is a reference, so this empties the window's own table. The finished signal comes from
  // the worker thread and is queued to this one, so WorkerDone() refills the table from the event
  // loop, after this assignment.
  table_ = grid::MemTable();
}

// Only sets the flag; the worker learns of it through its progress calls after the current batch.
// With 500 rows and batches of 200, a click during the second batch ends the walk after row 400,
// and those two batches stay committed.
void Tqa_telefonaktion::Button4Click() { continue_ = false; }

// Closing during the work would skip the refill in WorkerDone() and leave the window's table
// empty, so the request only stops the worker and the dialog stays open for the result page.
void Tqa_telefonaktion::reject() {
  if (working_) {
    Button4Click();
    return;
  }
  QDialog::reject();
}

// Called once per row walked, so adding 1 keeps the bar in step with the rows; 200 calls after a
// full default batch move it by 200.
void Tqa_telefonaktion::WorkerProgress(bool& Continue) {
  Progress->setMaximum(worker_->GetRecordCount());
  Progress->setValue(Progress->value() + 1);
  Continue = continue_;
}

void Tqa_telefonaktion::WorkerDone() {
  working_ = false;
  unsetCursor();
  // The thread may still be winding down when finished arrives; wait for its end before reading
  // its results.
  worker_->wait();
  // Failed may already have put a message into FailureList, so the panel's visibility depends on
  // the list's count and not on failures() alone.
  for (const QString& firma : worker_->failures()) FailureList->addItem(firma);
  if (!worker_->error().isEmpty()) FailureList->addItem(worker_->error());
  ErrorPanel->setVisible(FailureList->count() > 0);
  if (afterMade_) afterMade_();
  // Done after a stop or an error too, so the window gets its rows back with the TELEFONAKTION
  // values the worker's copy holds by then.
  table_ = worker_->Data();
  Pages->setCurrentIndex(2);
  LoadDistribution();
}

}  // namespace velmora::contacts
