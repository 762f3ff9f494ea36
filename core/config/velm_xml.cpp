#include "core/config/velm_xml.h"

#include "core/config/zxml_error.h"
#include "core/config/zxml_file.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::core {

TvelmXMLBase::TvelmXMLBase(QString systemFolder) : systemFolder_(std::move(systemFolder)) {}

TvelmXMLBase::~TvelmXMLBase() = default;

void TvelmXMLBase::LoadFile() {
  parser_.reset();
  if (!QFileInfo(FileName).isFile()) {
    const QString text = ui::translate("File \"%1\" was not found.").arg(FileName);
    ConsoleLogWarning(text);
    ui::messageDlg(text, ui::MessageKind::Warning, ui::Button::Ignore);
    return;
  }
  auto parser = std::make_unique<TzeltoXMLscript>();
  parser->SourceCode = readZxmlFile(FileName);
  parser->Distributor = &distributor_;
  parser_ = std::move(parser);
  parser_->Parse();
}

QString TvelmXMLBase::ReadValue(const QString& section, const QString& key) {
  if (!parser_) return {};
  return parser_->Execute(section + u'\\' + key + u'=');
}

QString TvelmXMLBase::WriteValue(const QString& section, const QString& key, const QString& value) {
  if (!parser_) return {};
  const ZxmlStatement statement = TzeltoXMLscript::SplitStatement(section + u'\\' + key + u'=' + value);
  return parser_->WriteKey(statement.section, statement.key, statement.value);
}

QStringList* TvelmXMLBase::GetSection(const QString& name) {
  if (!parser_) return nullptr;
  TXMLCache* section = parser_->FindSection(name);
  return section ? &section->Lines : nullptr;
}

void TvelmXMLBase::ReplaceSection(const QString& name, const QStringList& lines) {
  if (QStringList* existing = GetSection(name)) *existing = lines;
}

void TvelmXMLBase::SaveAs(const QString& fileName) {
  if (!parser_) return;
  writeZxmlFile(QDir(systemFolder_).filePath(fileName), parser_->BuildText());
}

void TvelmXMLBase::Unload() {
  if (parser_) parser_->SourceCode.clear();
  parser_.reset();
}

TvelmXML::TvelmXML(QString systemFolder) : TvelmXMLBase(std::move(systemFolder)) {
  FileName = QDir(SystemFolder()).filePath(QStringLiteral("configure.zxml"));
  try {
    LoadFile();
  } catch (const ZxmlError& e) {
    // A damaged configuration file must not stop the services behind this
    // one from being set up: what was read stays, the rest reads empty.
    ConsoleLogException(e, QStringLiteral("TvelmXML.Create"));
  }
}

}  // namespace velmora::core
