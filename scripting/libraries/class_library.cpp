#include "platform/script/controls/controls_library.h"
#include "platform/script/script_error.h"
#include "scripting/libraries/desktop_libraries.h"

// The classes scripts build dialogs from, with the alignment constants; the
// classes themselves are those of the interpreter's StdCtrls library.
namespace velmora::scripting {

std::shared_ptr<const script::Library> classLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    script::controls::controlClass();
    auto lib = std::make_shared<script::Library>();
    lib->addConstant(QStringLiteral("alTop"), script::Value(1));
    lib->addConstant(QStringLiteral("alClient"), script::Value(5));
    lib->addConstant(QStringLiteral("alBottom"), script::Value(2));
    lib->addConstant(QStringLiteral("alLeft"), script::Value(3));
    lib->addConstant(QStringLiteral("alRight"), script::Value(4));
    for (const char* name :
         {"TComponent", "TControl", "TWinControl", "TLabel", "TButton", "TEdit", "TCheckBox", "TWebBrowser", "TPanel",
          "TRichEdit", "TMemo", "TRadioButton", "TRadioGroup", "TListBox", "TComboBox", "TImage", "TLabeledEdit"})
      lib->addClass(*script::findClass(QLatin1String(name)));
    return lib;
  }();
  return library;
}

}  // namespace velmora::scripting
