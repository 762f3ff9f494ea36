#include "database/logindialogs/tenant_pages.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

QHBoxLayout* buttonRow(QPushButton* back, QPushButton* forward) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(back);
  row->addWidget(forward);
  return row;
}

}  // namespace

KindPage makeKindPage(QWidget* parent, const QString& nameCaption, const QString& kindCaption) {
  KindPage p;
  p.page = new QWidget(parent);
  p.Bez = new QLineEdit(p.page);
  auto* kindBox = new QGroupBox(kindCaption, p.page);
  p.rbLocal = new QRadioButton(QStringLiteral("lokaler Computer"), kindBox);
  p.rbNetwork = new QRadioButton(QStringLiteral("Netzwerk-Server"), kindBox);
  p.rbLocal->setChecked(true);
  p.protocol = new QComboBox(kindBox);
  p.protocol->addItems({QStringLiteral("TCP/IP"), QStringLiteral("NetBIOS"), QStringLiteral("Novell")});
  p.protocol->setCurrentIndex(tpTcpIp);
  auto* kindLayout = new QFormLayout(kindBox);
  kindLayout->addRow(p.rbLocal);
  kindLayout->addRow(p.rbNetwork);
  kindLayout->addRow(QStringLiteral("Protokoll"), p.protocol);
  p.next = new QPushButton(QStringLiteral("Weiter"), p.page);
  p.back = new QPushButton(QStringLiteral("Zurück"), p.page);
  p.layout = new QVBoxLayout(p.page);
  p.layout->addWidget(new QLabel(nameCaption, p.page));
  p.layout->addWidget(p.Bez);
  p.layout->addWidget(kindBox);
  p.layout->addStretch();
  p.layout->addLayout(buttonRow(p.back, p.next));
  return p;
}

FilePage makeFilePage(QWidget* parent) {
  FilePage p;
  p.page = new QWidget(parent);
  p.directory = new QLineEdit(p.page);
  p.browse = new QPushButton(QStringLiteral("Durchsuchen..."), p.page);
  p.note = new QLabel(p.page);
  p.note->setWordWrap(true);
  p.note->setVisible(false);
  p.finish = new QPushButton(QStringLiteral("Fertigstellen"), p.page);
  p.back = new QPushButton(QStringLiteral("Zurück"), p.page);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(p.directory, 1);
  fileRow->addWidget(p.browse);
  auto* layout = new QVBoxLayout(p.page);
  layout->addWidget(new QLabel(QStringLiteral("Datenbankdatei"), p.page));
  layout->addLayout(fileRow);
  layout->addWidget(p.note);
  layout->addStretch();
  layout->addLayout(buttonRow(p.back, p.finish));
  return p;
}

QWidget* makeFieldsPage(QWidget* parent, const QList<QPair<QString, QWidget*>>& rows, QPushButton* back,
                        QPushButton* finish) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  for (const auto& [caption, widget] : rows) {
    widget->setParent(page);
    if (caption.isEmpty())
      form->addRow(widget);
    else
      form->addRow(caption, widget);
  }
  layout->addLayout(form);
  layout->addStretch();
  back->setParent(page);
  finish->setParent(page);
  layout->addLayout(buttonRow(back, finish));
  return page;
}

QString directoryText(const QString& chosen, TenantProtocol protocol) {
  if (protocol == tpNetBios && !chosen.contains(QLatin1Char('\\')))
    return QStringLiteral("\\\\") + QHostInfo::localHostName() + QLatin1Char('\\') + chosen;
  return chosen;
}

bool liftWriteProtection(const QString& fileName) {
  // The owner's write bit is the file's write protection (whoever may write
  // anyway, such as an administrator, still sees the file as protected).
  if (!QFileInfo::exists(fileName) || (QFile::permissions(fileName) & QFileDevice::WriteOwner)) return false;
  return QFile::setPermissions(fileName,
                               QFile::permissions(fileName) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

core::TDataBaseInfo localTenantRecord(const QString& description, const QString& directory, TenantProtocol protocol) {
  core::TDataBaseInfo info;
  info.Description = description;
  info.Operation = core::TDBOperation::dbnew;
  if (protocol == tpNetBios) {
    info.Local = core::TConnectionType::ctnetbeui;
    info.Path = directory;
    return info;
  }
  const QFileInfo file(directory);
  info.Local = core::TConnectionType::ctLocal;
  info.DbName = file.fileName();
  info.Path = file.path() + QLatin1Char('/');
  return info;
}

core::TDataBaseInfo networkTenantRecord(const QString& description, const QString& path, const QString& dbName,
                                        TenantProtocol protocol) {
  core::TDataBaseInfo info;
  info.Description = description;
  info.Operation = core::TDBOperation::dbnew;
  info.Path = path;
  switch (protocol) {
    case tpTcpIp:
      info.Local = core::TConnectionType::ctServer;
      info.DbName = dbName;
      break;
    case tpNetBios: info.Local = core::TConnectionType::ctnetbeui; break;
    case tpNovell: info.Local = core::TConnectionType::ctnovell; break;
  }
  return info;
}

}  // namespace velmora::database
