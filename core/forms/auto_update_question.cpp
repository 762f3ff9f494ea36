#include "core/forms/auto_update_question.h"

#include "core/branding/brand_string.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_types.h"
#include "platform/ui/translate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora::core {

namespace {

QLabel* addLabel(QWidget* parent, QGridLayout* layout, int row, const char* text, bool bold = false) {
  auto* label = new QLabel(ui::translate(text), parent);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setWordWrap(true);
  layout->addWidget(label, row, 1);
  return label;
}

}  // namespace

TAutoUpdateQuestion::TAutoUpdateQuestion(QWidget* parent)
    : QDialog(parent), Image1(new QLabel(this)), Button1(new QPushButton(this)), Button2(new QPushButton(this)) {
  setObjectName(QStringLiteral("AutoUpdateQuestion"));
  setWindowTitle(QStringLiteral("%s AutoUpdate"));
  setMinimumWidth(380);
  Image1->setObjectName(QStringLiteral("Image1"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
  addLabel(this, layout, 0, "AutoUpdate Service", true);
  addLabel(this, layout, 1, "Softwareaktualisierung über das Internet");
  addLabel(this, layout, 2, "Möchtest Du jetzt nach Softwareupdates im Internet suchen?");

  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setText(ui::translate("Ja"));
  Button1->setDefault(true);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setText(ui::translate("Nein"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons, 3, 0, 1, 2);

  connect(Button1, &QPushButton::clicked, this, &TAutoUpdateQuestion::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TAutoUpdateQuestion::Button2Click);
  FormCreate();
}

void TAutoUpdateQuestion::FormCreate() {
  try {
    setWindowTitle(windowTitle().replace(QLatin1String("%s"), GetBrandString(7, QStringLiteral("Korrand"))));
  } catch (const std::exception& e) {
    ConsoleLogException(e, QStringLiteral(" TAutoUpdateQuestion.FormCreate"));
  }
}

void TAutoUpdateQuestion::Button1Click() { done(ui::mrOk); }

void TAutoUpdateQuestion::Button2Click() { done(ui::mrCancel); }

bool AskAutoUpdateQuestion() {
  TAutoUpdateQuestion question;
  return question.exec() == ui::mrOk;
}

}  // namespace velmora::core
