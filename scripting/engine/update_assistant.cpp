#include "scripting/engine/update_assistant.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::scripting {

namespace {

const char kCaption[] = "Update Assistent";

QPointer<TassistDo2>& progressWindow() {
  static QPointer<TassistDo2> window;
  return window;
}

// The navy band on the left and the white page of both windows.
QVBoxLayout* framedPage(QDialog& dialog) {
  dialog.setWindowTitle(QString::fromUtf8(kCaption));
  auto* row = new QHBoxLayout(&dialog);
  row->setContentsMargins(0, 0, 0, 0);
  auto* band = new QWidget(&dialog);
  band->setFixedWidth(120);
  band->setAutoFillBackground(true);
  QPalette navy = band->palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  band->setPalette(navy);
  row->addWidget(band);
  auto* page = new QWidget(&dialog);
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
  row->addWidget(page, 1);
  return new QVBoxLayout(page);
}

QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

QLineEdit* readOnlyEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

Tassistintwel2::Tassistintwel2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("assistintwel2"));
  QVBoxLayout* page = framedPage(*this);
  page->addWidget(wrapped(QStringLiteral("Automatisches Update."), this));
  page->addWidget(wrapped(QStringLiteral("Es wurde festgestellt, dass Sie eine ältere Version installiert haben. "
                                         "Dieser Assistent wird Ihren aktuellen Mandanten für die folgende "
                                         "Produktversion upgraden."),
                          this));
  page->addWidget(new QLabel(QStringLiteral("Upgrade auf Version:"), this));
  inf1 = readOnlyEdit(this);
  inf1->setObjectName(QStringLiteral("inf1"));
  page->addWidget(inf1);
  page->addWidget(new QLabel(QStringLiteral("Copyright Informaitonen:"), this));
  inf2 = readOnlyEdit(this);
  inf2->setObjectName(QStringLiteral("inf2"));
  page->addWidget(inf2);
  page->addWidget(wrapped(QStringLiteral("Der Assistent erstellt eine Sicherungskopie Ihres Mandanten. Bitte "
                                         "informieren Sie den Systemadministrator."),
                          this));
  auto* next = new QPushButton(QStringLiteral("Weiter"), this);
  next->setDefault(true);
  connect(next, &QPushButton::clicked, this, &QDialog::accept);
  page->addWidget(next, 0, Qt::AlignRight);
}

TassistDo2::TassistDo2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("assistDo2"));
  // No border icons: the window goes when the script releases it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QVBoxLayout* page = framedPage(*this);
  page->addWidget(new QLabel(QStringLiteral("Update wird durchgeführt..."), this));
  page->addWidget(new QLabel(QStringLiteral("Bitte haben Sie etwas Geduld..."), this));
  page->addWidget(new QLabel(QStringLiteral("Fortschritt"), this));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  page->addWidget(ProgressBar1);
}

bool ShowAssistUpdateWelcome(const QString& version, const QString& information) {
  Tassistintwel2 window;
  window.inf1->setText(version);
  window.inf2->setText(information);
  return window.exec() == QDialog::Accepted;
}

void ShowAssistUpdateDoing_Create() {
  ShowAssistUpdateDoing_Free();
  auto* window = new TassistDo2(nullptr);
  progressWindow() = window;
  window->show();
}

void ShowAssistUpdateDoing_Update(int position, int maximum) {
  TassistDo2* window = progressWindow();
  if (window == nullptr) return;
  window->ProgressBar1->setMaximum(maximum);
  window->ProgressBar1->setValue(position);
  window->repaint();
}

void ShowAssistUpdateDoing_Free() {
  TassistDo2* window = progressWindow();
  if (window == nullptr) return;
  window->repaint();
  progressWindow() = nullptr;
  window->close();
  delete window;
}

TassistDo2* updateProgressWindow() { return progressWindow(); }

}  // namespace velmora::scripting
