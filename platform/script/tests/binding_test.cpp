// The binding interface and the scripter: native classes through the Qt
// adapter and through registered definitions, libraries and "uses", the
// scripter's names, routines called from C++, nested runs, halt, reuse of a
// compiled program, callbacks and the lifetime of objects scripts make.
#include "platform/script/binding.h"

#include "platform/script/callback.h"
#include "platform/script/scripter.h"
#include "platform/script/tests/script_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>

namespace velmora::script {
namespace {

using testing::runScript;

// A QObject with published properties and invokable methods, no ClassDef.
class Gadget : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count MEMBER count)
  Q_PROPERTY(QString Caption MEMBER caption)
  Q_PROPERTY(QDateTime Stamp MEMBER stamp)
  Q_PROPERTY(bool Ready READ ready)

 public:
  Q_INVOKABLE int add(int a, int b) { return a + b; }
  Q_INVOKABLE QString greet(const QString& who) const { return QStringLiteral("Hallo ") + who; }
  Q_INVOKABLE void reset() { count = 0; }
  bool ready() const { return true; }

  int count = 0;
  QString caption;
  QDateTime stamp;
};

// A class with a definition: constructor, an indexed default property, a
// method with a by-reference argument, and a callback to the script.
class Store : public QObject {
  Q_OBJECT
 public:
  QStringList items;
  ScriptCallback onChange;
};

const ClassDef& storeClass() {
  static ClassDef& cls = []() -> ClassDef& {
    ClassDef& c = defineClass<Store>(QStringLiteral("TStore"), findClass(QStringLiteral("TComponent")));
    c.factory([](QObject* owner) {
      auto* store = new Store;
      store->setParent(owner);
      return store;
    });
    c.indexedProperty(
        QStringLiteral("Items"), 1,
        [](CallContext&, QObject* s, Args i) { return Value(self<Store>(s).items.value(qsizetype(i[0].toInt()))); },
        [](CallContext&, QObject* s, Args i, const Value& v) {
          Store& store = self<Store>(s);
          const qsizetype at = qsizetype(i[0].toInt());
          while (store.items.size() <= at) store.items.append(QString());
          store.items[at] = v.toString();
          if (store.onChange.isValid()) store.onChange({Value(s)});
        },
        true);
    c.property(QStringLiteral("Count"),
               [](CallContext&, QObject* s, Args) { return Value(std::int64_t(self<Store>(s).items.size())); });
    c.method(
        QStringLiteral("TakeFirst"), 1, 1,
        [](CallContext&, QObject* s, Args a) {
          Store& store = self<Store>(s);
          if (store.items.isEmpty()) return Value(false);
          a[0] = Value(store.items.takeFirst());
          return Value(true);
        },
        1);
    c.property(
        QStringLiteral("OnChange"),
        [](CallContext&, QObject* s, Args) { return Value(self<Store>(s).onChange.routineName()); },
        [](CallContext& ctx, QObject* s, Args, const Value& v) {
          self<Store>(s).onChange = ctx.callback(v.toString());
        });
    return c;
  }();
  return cls;
}

std::shared_ptr<Library> storeLibrary() {
  auto lib = std::make_shared<Library>(QStringLiteral("StoreKit"));
  lib->addClass(storeClass());
  lib->addFunction(QStringLiteral("Twice"), 1, 1,
                   [](CallContext&, QObject*, Args a) { return Value(a[0].toInt() * 2); });
  lib->addConstant(QStringLiteral("skLimit"), Value(3));
  lib->addEnumeration(QStringLiteral("TStoreKind"), {{"skSmall", 0}, {"skLarge", 1}});
  static Value setting(QStringLiteral("an"));
  lib->addProperty(
      QStringLiteral("StoreSetting"), [](CallContext&, QObject*, Args) { return setting; },
      [](CallContext&, QObject*, Args, const Value& v) { setting = v; });
  return lib;
}

TEST(QtAdapter, PublishedPropertiesAndInvokableMethodsNeedNoDefinition) {
  Gadget gadget;
  Scripter s;
  s.addObject(QStringLiteral("Gadget"), &gadget);
  const auto r =
      runScript(s,
                "begin\n"
                "  gadget.count := 41; Gadget.Count := Gadget.Count + 1;\n"
                "  Gadget.Caption := 'Titel';\n"
                "  Gadget.Stamp := TDateTime(45000.5);\n"
                "  WriteLn(Gadget.Add(2, 3), ' ', Gadget.greet('Welt'), ' ', Gadget.Ready, ' ', Gadget.Stamp);\n"
                "end.");
  ASSERT_FALSE(r.compileError);
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->what();
  EXPECT_EQ(r.output, QStringLiteral("5 Hallo Welt True 15.03.2023 12:00:00\n"));
  EXPECT_EQ(gadget.count, 42);
  EXPECT_EQ(gadget.caption, QStringLiteral("Titel"));
  EXPECT_EQ(gadget.stamp, QDateTime(QDate(2023, 3, 15), QTime(12, 0)));

  const auto readOnly = runScript(s, "begin Gadget.Ready := False; end.");
  ASSERT_TRUE(readOnly.runtimeError);
  EXPECT_TRUE(readOnly.runtimeError->message().contains(QStringLiteral("schreibgeschützt")));
  const auto wrongCount = runScript(s, "begin Gadget.Add(1); end.");
  ASSERT_TRUE(wrongCount.runtimeError);
  EXPECT_TRUE(wrongCount.runtimeError->message().contains(QStringLiteral("Zu wenige Parameter")));
}

TEST(Libraries, RegisteredEntriesAreReachedByNameAndByUses) {
  Scripter s;
  s.addLibrary(storeLibrary());
  const auto r = runScript(s,
                           "var st: TStore; first: string;\n"
                           "begin\n"
                           "  st := TStore.Create(nil);\n"
                           "  st[0] := 'a'; st.Items[1] := 'b';\n"
                           "  WriteLn(st.Count, st[1], ' ', Twice(skLimit), skLarge, ' ', StoreSetting);\n"
                           "  StoreSetting := 'aus';\n"
                           "  if st.TakeFirst(first) then WriteLn(first, st.Count);\n"
                           "  WriteLn(StoreSetting);\n"
                           "end.");
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->what();
  EXPECT_EQ(r.output, QStringLiteral("2b 61 an\na1\naus\n"));

  // A named library is found through "uses" only once it is registered.
  const char* usesIt = "uses StoreKit;\nbegin WriteLn(Twice(4)); end.";
  EXPECT_TRUE(runScript(usesIt).compileError);
  registerLibrary(storeLibrary());
  const auto viaUses = runScript(usesIt);
  ASSERT_FALSE(viaUses.compileError);
  EXPECT_EQ(viaUses.output, QStringLiteral("8\n"));
  const auto withoutUses = runScript("begin WriteLn(Twice(4)); end.");
  ASSERT_TRUE(withoutUses.compileError);
  EXPECT_EQ(withoutUses.compileError->message, QStringLiteral("Unbekannter Bezeichner: Twice"));
}

TEST(ScripterNames, ObjectsVariablesAndConstantsReachTheProgram) {
  Gadget first, second;
  Scripter s;
  s.addObject(QStringLiteral("Target"), &first);
  s.addVariable(QStringLiteral("Counter"), Value(10));
  s.addConstant(QStringLiteral("SessionName"), Value(QStringLiteral("Mandant A")));
  std::optional<CompileError> error;
  s.setCompileErrorHandler([&](const CompileError& e) { error = e; });
  s.setSourceText("begin Target.Caption := IntToText(Counter); end.");
  EXPECT_FALSE(s.execute());  // IntToText is unknown: no run, no exception
  ASSERT_TRUE(error);
  EXPECT_EQ(error->col, 25);

  s.setSourceText("begin Counter := Counter + 1; Target.Count := Counter; Target.Caption := SessionName; end.");
  ASSERT_TRUE(s.execute());
  EXPECT_EQ(first.count, 11);
  EXPECT_EQ(first.caption, QStringLiteral("Mandant A"));

  // New values of known names reach the compiled program without a new compile.
  s.addObject(QStringLiteral("Target"), &second);
  s.addConstant(QStringLiteral("SessionName"), Value(QStringLiteral("Mandant B")));
  ASSERT_TRUE(s.isCompiled());
  ASSERT_TRUE(s.execute());
  EXPECT_EQ(second.caption, QStringLiteral("Mandant B"));
  EXPECT_EQ(second.count, 12);  // the program's variable went on counting

  const auto assignConstant = runScript(s, "begin SessionName := 'x'; end.");
  ASSERT_TRUE(assignConstant.compileError);
  EXPECT_TRUE(assignConstant.compileError->message.contains(QStringLiteral("kann nichts zugewiesen")));
}

TEST(Routines, AreCalledFromNativeCodeWithArgumentsAndSeeTheGlobals) {
  Scripter s;
  s.setSourceText(
      "var total: Integer;\n"
      "function Add(a, b: Integer): Integer; begin total := total + a + b; Result := total; end;\n"
      "procedure Fail; begin raise EConvertError.Create('schlecht'); end;\n"
      "begin total := 100; end.");
  ASSERT_TRUE(s.execute());
  EXPECT_EQ(s.callRoutine(QStringLiteral("add"), {Value(1), Value(2)})->toInt(), 103);
  EXPECT_EQ(s.callRoutine(QStringLiteral("Add"), {Value(1), Value(2)})->toInt(), 106);
  EXPECT_TRUE(s.hasRoutine(QStringLiteral("FAIL")));
  EXPECT_FALSE(s.hasRoutine(QStringLiteral("Missing")));
  try {
    s.callRoutine(QStringLiteral("Fail"));
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.className(), QStringLiteral("EConvertError"));
    EXPECT_EQ(e.row(), 3);
  }
  EXPECT_THROW(s.callRoutine(QStringLiteral("Missing")), ScriptError);

  std::optional<CompileError> error;
  s.setCompileErrorHandler([&](const CompileError& e) { error = e; });
  s.setSourceText("procedure P; begin x; end;");
  EXPECT_FALSE(s.callRoutine(QStringLiteral("P")).has_value());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->row, 1);
  EXPECT_EQ(error->col, 20);
}

TEST(NestedRuns, ARecompileDuringARunLeavesTheRunningProgramAlone) {
  Scripter s;
  QString output;
  s.setOutputHandler([&](const QString& t) { output += t; });
  auto lib = std::make_shared<Library>();
  lib->addFunction(QStringLiteral("RunOther"), 0, 0, [&s](CallContext&, QObject*, Args) {
    const QStringList before = s.source();
    s.setSourceText("var x: Integer; begin x := 99; WriteLn('inner ', x); end.");
    s.execute();
    s.setSource(before);
    return Value();
  });
  s.addLibrary(lib);
  s.setSourceText("var x: Integer;\nbegin x := 1; RunOther; x := x + 1; WriteLn('outer ', x); end.");
  ASSERT_TRUE(s.execute());
  EXPECT_EQ(output, QStringLiteral("inner 99\nouter 2\n"));
}

TEST(Halt, EndsTheRunningScriptAfterItsFinallyBlocks) {
  Scripter s;
  QString output;
  s.setOutputHandler([&](const QString& t) { output += t; });
  auto lib = std::make_shared<Library>();
  lib->addFunction(QStringLiteral("StopAll"), 0, 0, [&s](CallContext&, QObject*, Args) {
    s.halt();
    return Value();
  });
  s.addLibrary(lib);
  s.setSourceText(
      "var i: Integer;\n"
      "begin\n"
      "  try\n"
      "    for i := 1 to 1000000 do begin if i = 3 then StopAll; Write(i); end;\n"
      "  finally WriteLn(' finally'); end;\n"
      "  WriteLn('never');\n"
      "end.");
  EXPECT_TRUE(s.execute());
  EXPECT_EQ(output, QStringLiteral("123 finally\n"));
  EXPECT_FALSE(s.isRunning());

  output.clear();
  s.setSourceText("begin WriteLn('a'); Halt; WriteLn('b'); end.");
  EXPECT_TRUE(s.execute());
  EXPECT_EQ(output, QStringLiteral("a\n"));
}

TEST(CompiledPrograms, AreReusedWithFreshGlobalsAndTheScripterNames) {
  Gadget gadget;
  Scripter first;
  first.setSourceText("var n: Integer; begin n := n + 1; Target.Count := n; end.");
  first.addObject(QStringLiteral("Target"), nullptr);
  ASSERT_TRUE(first.compile());

  Scripter second;
  second.addObject(QStringLiteral("Target"), &gadget);
  second.setCompiledProgram(first.compiledProgram());
  ASSERT_TRUE(second.execute());
  ASSERT_TRUE(second.execute());
  EXPECT_EQ(gadget.count, 2);
  second.setCompiledProgram(first.compiledProgram());
  ASSERT_TRUE(second.execute());
  EXPECT_EQ(gadget.count, 1);
}

TEST(Callbacks, KeepTheirProgramAndReportErrorsToTheScripter) {
  Scripter s;
  s.addLibrary(storeLibrary());
  QString output;
  std::vector<ScriptError> errors;
  s.setOutputHandler([&](const QString& t) { output += t; });
  s.setRuntimeErrorHandler([&](const ScriptError& e) { errors.push_back(e); });
  Store store;
  s.addObject(QStringLiteral("Shared"), &store);
  s.setSourceText(
      "var calls: Integer;\n"
      "procedure Changed(Sender: TObject);\n"
      "begin\n"
      "  calls := calls + 1; WriteLn('changed ', calls, ' ', TStore(Sender).Count);\n"
      "  if calls = 12 then raise Exception.Create('zu oft');\n"
      "end;\n"
      "begin calls := 10; Shared.OnChange := 'Changed'; end.");
  ASSERT_TRUE(s.execute());
  s.setSourceText("begin WriteLn('anderes Skript'); end.");
  ASSERT_TRUE(s.execute());

  // The native side fires the callback, as a control does for its event.
  store.onChange({Value(&store)});
  store.onChange({Value(&store)});
  EXPECT_EQ(output, QStringLiteral("anderes Skript\nchanged 11 0\nchanged 12 0\n"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message(), QStringLiteral("zu oft"));
  EXPECT_EQ(errors[0].row(), 5);

  const auto unknown = runScript(s, "begin Shared.OnChange := 'Nirgends'; end.");
  ASSERT_TRUE(unknown.runtimeError);
  EXPECT_TRUE(unknown.runtimeError->message().contains(QStringLiteral("Nirgends")));
}

TEST(ScriptObjects, WithoutAnOwnerTheyGoWithTheProgramState) {
  Scripter s;
  QObject keeper;
  std::vector<QPointer<QObject>> made;
  auto lib = std::make_shared<Library>();
  lib->addFunction(QStringLiteral("Remember"), 1, 1, [&made](CallContext&, QObject*, Args a) {
    made.emplace_back(a[0].toObject());
    return Value();
  });
  s.addLibrary(lib);
  s.addObject(QStringLiteral("Keeper"), &keeper);
  s.setSourceText(
      "begin Remember(TComponent.Create(nil)); Remember(TComponent.Create(Keeper)); Remember(TStringHolder); end;\n"
      "function TStringHolder: TComponent; begin Result := TComponent.Create(nil); Result.Free; end;");
  ASSERT_TRUE(s.execute());
  ASSERT_EQ(made.size(), 3u);
  EXPECT_FALSE(made[0].isNull());
  EXPECT_TRUE(made[2].isNull());  // freed by the script itself
  s.markNotCompiled();            // drops the program state
  EXPECT_TRUE(made[0].isNull());
  EXPECT_FALSE(made[1].isNull());
  EXPECT_EQ(made[1]->parent(), &keeper);
}

TEST(ScriptObjects, FreeingTheSenderOfARunningHandlerWaitsForTheHandler) {
  auto* sender = new QObject;
  QPointer<QObject> guard(sender);
  {
    DispatchScope dispatch(sender);
    Scripter s;
    s.addObject(QStringLiteral("Sender"), sender);
    s.setSourceText("begin Sender.Free; end.");
    ASSERT_TRUE(s.execute());
    EXPECT_FALSE(guard.isNull());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
}  // namespace velmora::script

#include "binding_test.moc"
