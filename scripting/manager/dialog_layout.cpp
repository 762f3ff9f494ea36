#include "scripting/manager/dialog_layout.h"

#include "platform/ini/ini_document.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/scripter.h"
#include "platform/script/stdlib/standard_libraries.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include <stdexcept>

namespace velmora::scripting {

namespace {

QString identifier(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch())
    throw std::runtime_error("Ungültiger Name im Formularentwurf: " + name.toStdString());
  return name;
}

// Whole numbers and the Boolean words as they are, everything else as a
// quoted text.
QString literal(const QString& value) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
  if (number.match(value).hasMatch()) return value;
  if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QStringLiteral("True");
  if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QStringLiteral("False");
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

QStringList dialogLayoutScript(const QByteArray& design) {
  const ini::IniDocument document = ini::IniDocument::parse(design);
  QStringList script{QStringLiteral("var c: TObject;"), QStringLiteral("begin")};
  for (const QString& control : document.ReadSections()) {
    const QString name = identifier(control);
    const QString className = identifier(document.ReadString(control, QStringLiteral("Class"), QString()));
    const QString parent = document.ReadString(control, QStringLiteral("Parent"), QString());
    script.append(QStringLiteral("  c := %1.Create(Panel);").arg(className));
    script.append(QStringLiteral("  c.Name := '%1';").arg(name));
    script.append(parent.isEmpty()
                      ? QStringLiteral("  c.Parent := Panel;")
                      : QStringLiteral("  c.Parent := Panel.FindComponent('%1');").arg(identifier(parent)));
    for (const QString& key : document.ReadSection(control)) {
      if (key.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0 ||
          key.compare(QLatin1String("Parent"), Qt::CaseInsensitive) == 0)
        continue;
      script.append(
          QStringLiteral("  c.%1 := %2;").arg(identifier(key), literal(document.ReadString(control, key, QString()))));
    }
  }
  script.append(QStringLiteral("end."));
  return script;
}

void loadDialogLayout(const QString& fileName, QWidget& panel) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("Der Formularentwurf " + fileName.toStdString() + " kann nicht gelesen werden.");
  script::Scripter builder;
  for (const auto& library : script::stdlib::standardLibraries(false)) builder.addLibrary(library);
  builder.addLibrary(script::controls::controlsLibrary());
  builder.addObject(QStringLiteral("Panel"), &panel);
  QString compileError;
  builder.setCompileErrorHandler([&compileError](const script::CompileError& e) { compileError = e.message; });
  builder.setSource(dialogLayoutScript(file.readAll()));
  if (!builder.execute())
    throw std::runtime_error("Der Formularentwurf " + fileName.toStdString() +
                             " ist fehlerhaft: " + compileError.toStdString());
}

}  // namespace velmora::scripting
