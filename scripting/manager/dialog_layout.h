#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The saved design of a script dialog (the ".EFM" file of a script object):
// an INI text with one section per control in creation order, named like
// the control, with its class ("Class", a class of StdCtrls such as TButton
// or TLabel), its parent ("Parent", another control of the file; empty or
// missing: the designed panel) and any further properties of the class by
// their script names ("Caption=OK", "Left=8", "Visible=False").
//
// Loading builds the controls through the script engine's own classes, so a
// design holds exactly what a script could build. Class and property names
// must be plain identifiers and values are passed as literals, so a file
// cannot make the loader run anything else.
namespace velmora::scripting {

// The script that builds the design onto the object "Panel"; throws
// std::runtime_error for a name that is not an identifier.
QStringList dialogLayoutScript(const QByteArray& design);

// Builds the design file onto panel; throws std::runtime_error when the file
// cannot be read, a name is refused or the build fails.
void loadDialogLayout(const QString& fileName, QWidget& panel);

}  // namespace velmora::scripting
