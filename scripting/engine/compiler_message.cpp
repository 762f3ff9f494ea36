#include "scripting/engine/compiler_message.h"

#include "core/controls/icon_holder.h"
#include "platform/ui/message_types.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::scripting {

TvmCompilerMessage::TvmCompilerMessage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("vmCompilerMessage"));
  setWindowTitle(QStringLiteral("velmScript Meldung"));
  auto* layout = new QVBoxLayout(this);

  auto* header = new QWidget(this);
  header->setAutoFillBackground(true);
  QPalette white = header->palette();
  white.setColor(QPalette::Window, Qt::white);
  header->setPalette(white);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->addWidget(new QLabel(QStringLiteral("Customizing Error"), header), 1);
  auto* logo = new QLabel(header);
  // A missing picture leaves the place empty.
  if (const core::TIconHolder* icons = core::IconHolder())
    logo->setPixmap(icons->GetPicture(QStringLiteral("DLGLOGO")));
  headerRow->addWidget(logo);
  layout->addWidget(header);

  layout->addWidget(
      new QLabel(QStringLiteral("Während der Ausführung eines Skripts ist ein Fehler aufgetreten."), this));
  auto* explanation = new QLabel(
      QStringLiteral("Im Normalfall kann ein Fehler ignoriert werden, wenn das Customizing Package beretis "
                     "fehlerfrei gelaufen ist - klicke [Ignorieren]. Für velmScript Developer gibt es hier die "
                     "Möglichkeit, den aufgetretenen Fehler zu beseitigen - klicke [Fehler anzeigen]."),
      this);
  explanation->setWordWrap(true);
  layout->addWidget(explanation);

  auto* buttons = new QHBoxLayout;
  auto* ignore = new QPushButton(QStringLiteral("Ignorieren"), this);
  ignore->setObjectName(QStringLiteral("btnIgnore"));
  ignore->setDefault(true);
  auto* show = new QPushButton(QStringLiteral("Fehler anzeigen..."), this);
  show->setObjectName(QStringLiteral("btnShowError"));
  buttons->addStretch();
  buttons->addWidget(ignore);
  buttons->addWidget(show);
  layout->addLayout(buttons);
  connect(ignore, &QPushButton::clicked, this, [this] {
    modalResult_ = ui::mrIgnore;
    accept();
  });
  connect(show, &QPushButton::clicked, this, [this] {
    modalResult_ = ui::mrRetry;
    accept();
  });
}

}  // namespace velmora::scripting
