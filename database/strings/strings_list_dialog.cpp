#include "database/strings/strings_list_dialog.h"

#include "database/strings/strings_data.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

constexpr int kDropDownLists = 58;

std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

Tstrdirectdlg::Tstrdirectdlg(TIBData* ibData, int listId, const QString& caption, const QString& prompt,
                             QWidget* parent)
    : QDialog(parent), data_(ibData), listId_(listId), caption_(caption), prompt_(prompt) {
  setWindowTitle(ui::translate("Bezeichnung bearbeiten"));
  askText_ = [this](const QString& c, const QString& p) { return inputBox(this, c, p); };

  ListBox = new QListWidget(this);
  Button3 = new QPushButton(ui::translate("Neu..."), this);
  Button2 = new QPushButton(ui::translate("Löschen"), this);
  Button1 = new QPushButton(ui::translate("Schließen"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button3);
  buttons->addWidget(Button2);
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, &Tstrdirectdlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &Tstrdirectdlg::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &Tstrdirectdlg::Button3Click);
}

void Tstrdirectdlg::showEvent(QShowEvent* event) {
  reload();
  QDialog::showEvent(event);
}

void Tstrdirectdlg::reload() {
  ListBox->clear();
  data_->SelectStrings(kDropDownLists, listId_);
  ListBox->addItems(data_->GetColumnList(QStringLiteral("STR1")).value_or(QStringList()));
}

void Tstrdirectdlg::Button1Click() { accept(); }

void Tstrdirectdlg::Button2Click() {
  const QListWidgetItem* selected = ListBox->currentItem();
  if (!selected || !selected->isSelected()) {
    ui::showMessage(ui::translate("Bitte einen Eintrag markieren!"));
    return;
  }
  if (ui::messageDlg(ui::translate("Eintrag löschen"), ui::MessageKind::Confirmation,
                     ui::Button::Yes | ui::Button::No) != ui::mrYes)
    return;
  data_->DeleteByValue(kDropDownLists, listId_, QStringLiteral("STR1"), selected->text());
  reload();
}

void Tstrdirectdlg::Button3Click() {
  const std::optional<QString> answer = askText_(caption_, prompt_);
  if (!answer || answer->isEmpty()) return;
  data_->InsertString(*answer, QString(), kDropDownLists, listId_);
  reload();
}

}  // namespace velmora::database
