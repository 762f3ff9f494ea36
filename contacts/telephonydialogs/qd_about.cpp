/*
 * Builds a small, fixed information window: a heading, three paragraphs and one button that closes
 * it. It reads and changes no settings, and both dialogs that open it ignore its result.
 */
#include "contacts/telephonydialogs/qd_about.h"

#include "platform/ui/translate.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::contacts {

// Qt::Tool makes it a tool window, which usually has a smaller title bar and stays above its
// parent.
Tqd_about::Tqd_about(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName(QStringLiteral("qd_about"));
  setWindowTitle(ui::translate("Info zu 1.0"));
  auto* layout = new QVBoxLayout(this);
  auto* product = new QLabel(ui::translate("Velmora Tapi AddOn"), this);
  QFont big = product->font();
  big.setBold(true);
  // Enlarges relative to the current font, for example from 9 to 13 points, so the heading follows
  // the system's size.
  big.setPointSize(big.pointSize() + 4);
  product->setFont(big);
  layout->addWidget(product);
  // Neighbouring literals without a comma join into one string, so this list makes three labels; a
  // missing comma would merge two paragraphs.
  for (const char* text : {"Unterstützt TAPI 1.4,2.0,2.2,3.0 und Tapi 3.3 (Windows XP) der Microsoft(R) Corp.",
                           "Tapi Line und Phone Devices werden unterstützt. First und Third Party (Server "
                           "erforderlich) Installation sind möglich.",
                           "Release 1.0 as ActiveX"}) {
    auto* label = new QLabel(ui::translate(text), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  btn_ok = new QPushButton(ui::translate("Okay"), this);
  btn_ok->setObjectName(QStringLiteral("btn_ok"));
  btn_ok->setDefault(true);
  layout->addWidget(btn_ok, 0, Qt::AlignRight);
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace velmora::contacts
