#include "dupscan/dialog/dub_dialog.h"

#include "platform/text/cp1252.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::dupscan {

namespace {

constexpr int kPanel4Height = 53;
const char* const kBlue = "background-color: #0044CF; color: white;";  // 13583104 = $00CF4400 (BGR)

QString joinedName(const TDubFields& fields) {
  return text::fromCp1252(fields.ValFirma) + QLatin1Char(' ') + text::fromCp1252(fields.ValFirma2);
}

QLabel* whiteLabel(const QString& caption, bool bold, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: white;"));
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

QLineEdit* readOnlyEdit(const QString& value, QWidget* parent) {
  auto* edit = new QLineEdit(value, parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

QString SimilarityText(int score) {
  const double percent = std::min(100.0, double(score) / 330.0 * 100.0);
  return QLocale().toString(percent, 'f', 2) + QStringLiteral(" %");
}

TDubDlg::TDubDlg(const TDubFields& newAddress, const std::vector<TDubFields>& candidates, bool showAll, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TDubDlg"));
  setWindowTitle(QStringLiteral("Dubletten Check"));
  setMinimumSize(400, 300);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildBanner());
  layout->addWidget(buildQuestionPanel());
  layout->addWidget(buildAllPanel());
  layout->addWidget(buildAddressPanel(newAddress, candidates), 1);

  Panel4->setVisible(showAll);
  resize(573, showAll ? 393 : 393 - kPanel4Height);
  Button2->setDefault(true);
  Button2->setFocus();
}

QWidget* TDubDlg::buildBanner() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedHeight(33);
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(
      QStringLiteral("#Panel1 { background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                     "stop:0 #0044CF, stop:1 #6A9BFF); }"));
  auto* label = new QLabel(QStringLiteral("Dublette(n) gefunden"), panel);
  label->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(17);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(8, 0, 8, 0);
  row->addWidget(label);
  return panel;
}

QWidget* TDubDlg::buildQuestionPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  panel->setFixedHeight(51);
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(QString::fromLatin1(kBlue));
  auto* question = whiteLabel(QStringLiteral("Möchten Sie die neue Adresse in den Datenbestand übernehmen oder die "
                                             "neue Adresse verwerfen?"),
                              true, panel);
  question->setObjectName(QStringLiteral("Label9"));
  Button1 = new QPushButton(QStringLiteral("&Akzeptieren"), panel);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("&Verwerfen"), panel);
  Button2->setObjectName(QStringLiteral("Button2"));
  for (QPushButton* button : {Button1, Button2}) button->setStyleSheet(QString());
  connect(Button1, &QPushButton::clicked, this, &TDubDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TDubDlg::Button2Click);
  auto* row = new QHBoxLayout(panel);
  row->addWidget(question, 1);
  row->addWidget(Button1);
  row->addWidget(Button2);
  return panel;
}

QWidget* TDubDlg::buildAllPanel() {
  Panel4 = new QWidget(this);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setFixedHeight(kPanel4Height);
  Panel4->setAutoFillBackground(true);
  Panel4->setStyleSheet(QString::fromLatin1(kBlue));
  auto* hint = whiteLabel(QStringLiteral("Optional können Sie alle weiteren Dubletten ab einem bestimmten Ähnlichkeit "
                                         "akzeptieren oder verwerfen. Identische Adressen haben eine Ähnlichkeit von "
                                         "100%."),
                          false, Panel4);
  hint->setObjectName(QStringLiteral("Label12"));
  SpinEdit1 = new QSpinBox(Panel4);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 100);
  SpinEdit1->setValue(100);
  SpinEdit1->setStyleSheet(QString());
  Button7 = new QPushButton(QStringLiteral("alle akzeptieren"), Panel4);
  Button7->setObjectName(QStringLiteral("Button7"));
  Button8 = new QPushButton(QStringLiteral("alle verwerfen"), Panel4);
  Button8->setObjectName(QStringLiteral("Button8"));
  for (QPushButton* button : {Button7, Button8}) {
    button->setStyleSheet(QString());
    button->setAutoDefault(false);
  }
  connect(Button7, &QPushButton::clicked, this, &TDubDlg::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TDubDlg::Button8Click);

  auto* grid = new QGridLayout(Panel4);
  grid->setContentsMargins(8, 2, 8, 2);
  grid->addWidget(hint, 0, 0, 2, 1);
  auto* controls = new QHBoxLayout;
  controls->addWidget(whiteLabel(QStringLiteral("Ab Ähnlichkeit"), false, Panel4));
  controls->addWidget(SpinEdit1);
  controls->addWidget(whiteLabel(QStringLiteral("%"), false, Panel4));
  controls->addWidget(Button7);
  controls->addWidget(whiteLabel(QStringLiteral("oder"), false, Panel4));
  controls->addWidget(Button8);
  grid->addLayout(controls, 0, 1, 2, 1);
  grid->setColumnStretch(0, 1);
  return Panel4;
}

QWidget* TDubDlg::buildAddressPanel(const TDubFields& newAddress, const std::vector<TDubFields>& candidates) {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel3"));
  auto* grid = new QGridLayout(panel);
  auto* title = new QLabel(QStringLiteral("Neue Adresse"), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0, 1, 4);

  Company = readOnlyEdit(joinedName(newAddress), panel);
  Strasse = readOnlyEdit(text::fromCp1252(newAddress.ValStr), panel);
  PLZ = readOnlyEdit(text::fromCp1252(newAddress.ValPLZ), panel);
  Ort = readOnlyEdit(text::fromCp1252(newAddress.ValOrt), panel);
  const QStringList captions{QStringLiteral("Firma / Name"), QStringLiteral("Straße"), QStringLiteral("PLZ"),
                             QStringLiteral("Ort")};
  const QList<QLineEdit*> edits{Company, Strasse, PLZ, Ort};
  for (int i = 0; i < edits.size(); ++i) {
    grid->addWidget(new QLabel(captions[i], panel), 1, i);
    grid->addWidget(edits[i], 2, i);
  }

  grid->addWidget(new QLabel(QStringLiteral("Ähnliche Adresse(n)"), panel), 3, 0, 1, 4);
  DupView = new QTreeWidget(panel);
  DupView->setObjectName(QStringLiteral("DupView"));
  DupView->setRootIsDecorated(false);
  DupView->setSelectionBehavior(QAbstractItemView::SelectRows);
  DupView->setSortingEnabled(false);
  DupView->setHeaderLabels({QStringLiteral("Firma / Name"), QStringLiteral("Straße"), QStringLiteral("PLZ"),
                            QStringLiteral("Ort"), QStringLiteral("Ähnlichkeit")});
  // The five columns fit the dialog's width, so the similarity stays in view.
  DupView->setColumnWidth(0, 165);
  DupView->setColumnWidth(1, 140);
  DupView->setColumnWidth(2, 60);
  DupView->setColumnWidth(3, 100);
  DupView->setColumnWidth(4, 80);
  DupView->clear();
  for (const TDubFields& candidate : candidates) {
    auto* item = new QTreeWidgetItem(DupView);
    item->setText(0, joinedName(candidate));
    item->setText(1, text::fromCp1252(candidate.ValStr));
    item->setText(2, text::fromCp1252(candidate.ValPLZ));
    item->setText(3, text::fromCp1252(candidate.ValOrt));
    item->setText(4, SimilarityText(candidate.Score));
    item->setData(0, Qt::UserRole, candidate.ValAdrID);  // the image index of the row
  }
  grid->addWidget(DupView, 4, 0, 1, 4);
  grid->setRowStretch(4, 1);
  return panel;
}

void TDubDlg::Button1Click() { done(QDialog::Accepted); }
void TDubDlg::Button2Click() { done(QDialog::Rejected); }
void TDubDlg::Button7Click() { done(kAcceptAll); }
void TDubDlg::Button8Click() { done(kDiscardAll); }

bool ApplyDialogResult(int result, int percent, StoredDecision& decision) {
  switch (result) {
    case QDialog::Accepted: return true;
    case TDubDlg::kAcceptAll:
    case TDubDlg::kDiscardAll:
      decision.applyToAll = true;
      decision.acceptAll = result == TDubDlg::kAcceptAll;
      decision.allThreshold = PercentToScore(percent);
      return decision.acceptAll;
    default:  // "&Verwerfen", Enter, the close box
      return false;
  }
}

bool ShowDubDialog(const TDubFields& newAddress, const std::vector<TDubFields>& candidates, bool showAll,
                   StoredDecision& decision) {
  TDubDlg dialog(newAddress, candidates, showAll);
  const int result = dialog.exec();
  return ApplyDialogResult(result, dialog.SpinEdit1->value(), decision);
}

}  // namespace velmora::dupscan
