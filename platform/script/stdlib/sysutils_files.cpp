#include "platform/script/script_error.h"
#include "platform/script/stdlib/sysutils_library.h"
#include "platform/script/stdlib/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Files, folders, file names and text files of SysUtils and the System
// unit. File names written by Windows scripts use "\": the name routines
// accept it as well as "/"; folders made here end in "/".
namespace velmora::script::stdlib::detail {

namespace {

const Value& plain(const Value& v) { return v.isRef() ? *v.refTarget() : v; }

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// The position after the last folder separator.
qsizetype nameStart(const QString& path) {
  for (qsizetype i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1]) || path[i - 1] == u':') return i;
  return 0;
}

qsizetype extensionStart(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot >= nameStart(path) ? dot : -1;
}

TextFile& fileOf(const Value& v) {
  auto* file = qobject_cast<TextFile*>(plain(v).toObject());
  if (!file)
    throw ScriptError(QStringLiteral("EInOutError"), QStringLiteral("Der Datei ist kein Name zugewiesen (AssignFile)"));
  return *file;
}

bool isFile(const Value& v) {
  const Value& p = plain(v);
  return p.isObject() && qobject_cast<TextFile*>(p.rawObject());
}

QString joined(Args a, std::size_t from) {
  QString text;
  for (std::size_t i = from; i < a.size(); ++i) text += plain(a[i]).toString();
  return text;
}

// Write and WriteLn: to a file when the first argument is one, else to the
// scripter's output.
void write(CallContext& ctx, Args a, bool newline) {
  if (!a.empty() && isFile(a[0])) {
    fileOf(a[0]).write(joined(a, 1) + (newline ? QStringLiteral("\r\n") : QString()));
    return;
  }
  ctx.output(joined(a, 0) + (newline ? QStringLiteral("\n") : QString()));
}

}  // namespace

void addFileRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("FileExists"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QFileInfo(a[0].toString()).isFile()); });
  lib.addFunction(QStringLiteral("DirectoryExists"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QFileInfo(a[0].toString()).isDir()); });
  lib.addFunction(QStringLiteral("DeleteFile"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QFile::remove(a[0].toString())); });
  lib.addFunction(QStringLiteral("RenameFile"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(QFile::rename(a[0].toString(), a[1].toString()));
  });
  lib.addFunction(QStringLiteral("CopyFile"), 2, 3, [](CallContext&, QObject*, Args a) {
    const QString to = a[1].toString();
    const bool failIfExists = a.size() > 2 && a[2].toBool();
    if (QFileInfo::exists(to)) {
      if (failIfExists) return Value(false);
      QFile::remove(to);
    }
    return Value(QFile::copy(a[0].toString(), to));
  });
  lib.addFunction(QStringLiteral("ForceDirectories"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QDir().mkpath(a[0].toString())); });
  lib.addFunction(QStringLiteral("CreateDir"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QDir().mkdir(a[0].toString())); });
  lib.addFunction(QStringLiteral("RemoveDir"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QDir().rmdir(a[0].toString())); });
  lib.addFunction(QStringLiteral("GetCurrentDir"), 0, 0,
                  [](CallContext&, QObject*, Args) { return Value(QDir::currentPath()); });
  lib.addFunction(QStringLiteral("ExpandFileName"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QFileInfo(a[0].toString()).absoluteFilePath()); });
  lib.addFunction(QStringLiteral("ExtractFileName"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    return Value(p.mid(nameStart(p)));
  });
  lib.addFunction(QStringLiteral("ExtractFilePath"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    return Value(p.left(nameStart(p)));
  });
  lib.addFunction(QStringLiteral("ExtractFileDir"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    QString dir = p.left(nameStart(p));
    if (dir.size() > 1 && isSeparator(dir.back())) dir.chop(1);
    return Value(dir);
  });
  lib.addFunction(QStringLiteral("ExtractFileExt"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    const qsizetype dot = extensionStart(p);
    return Value(dot < 0 ? QString() : p.mid(dot));
  });
  lib.addFunction(QStringLiteral("ChangeFileExt"), 2, 2, [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    const qsizetype dot = extensionStart(p);
    return Value((dot < 0 ? p : p.left(dot)) + a[1].toString());
  });
  const auto withDelimiter = [](CallContext&, QObject*, Args a) {
    const QString p = a[0].toString();
    return Value(!p.isEmpty() && isSeparator(p.back()) ? p : p + u'/');
  };
  lib.addFunction(QStringLiteral("IncludeTrailingPathDelimiter"), 1, 1, withDelimiter);
  lib.addFunction(QStringLiteral("IncludeTrailingBackslash"), 1, 1, withDelimiter);
  lib.addFunction(QStringLiteral("ExcludeTrailingPathDelimiter"), 1, 1, [](CallContext&, QObject*, Args a) {
    QString p = a[0].toString();
    if (p.size() > 1 && isSeparator(p.back())) p.chop(1);
    return Value(p);
  });
  lib.addConstant(QStringLiteral("PathDelim"), Value(QStringLiteral("/")));

  // Text files: var F: TextFile; AssignFile(F, Name); Rewrite(F); WriteLn(F, ...); CloseFile(F).
  lib.addFunction(
      QStringLiteral("AssignFile"), 2, 2,
      [](CallContext& ctx, QObject*, Args a) {
        auto* file = new TextFile(a[1].toString());
        ctx.adopt(file);
        a[0] = Value(file);
        return Value();
      },
      1);
  lib.addFunction(QStringLiteral("Reset"), 1, 1, [](CallContext&, QObject*, Args a) {
    fileOf(a[0]).reset();
    return Value();
  });
  lib.addFunction(QStringLiteral("Rewrite"), 1, 1, [](CallContext&, QObject*, Args a) {
    fileOf(a[0]).rewrite();
    return Value();
  });
  lib.addFunction(QStringLiteral("Append"), 1, 1, [](CallContext&, QObject*, Args a) {
    fileOf(a[0]).append();
    return Value();
  });
  lib.addFunction(QStringLiteral("CloseFile"), 1, 1, [](CallContext&, QObject*, Args a) {
    fileOf(a[0]).close();
    return Value();
  });
  lib.addFunction(QStringLiteral("Eof"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(fileOf(a[0]).eof()); });
  lib.addFunction(
      QStringLiteral("ReadLn"), 2, 2,
      [](CallContext&, QObject*, Args a) {
        a[1] = Value(fileOf(a[0]).readLine());
        return Value();
      },
      2);
  lib.addFunction(QStringLiteral("WriteLn"), 0, kAnyCount, [](CallContext& ctx, QObject*, Args a) {
    write(ctx, a, true);
    return Value();
  });
  lib.addFunction(QStringLiteral("Write"), 0, kAnyCount, [](CallContext& ctx, QObject*, Args a) {
    write(ctx, a, false);
    return Value();
  });
}

}  // namespace velmora::script::stdlib::detail
