// The serial-number field: composing the number from its three parts, the
// locks, drawing the counter once, and a stored number that stays.

#include "database/datafields/field_value_texts.h"
#include "desk/datafields/field_controls.h"
#include "desk/datafields/serial_number_field.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <stdexcept>

namespace velmora::desk {
namespace {

const QString kMark(database::kSerialCompleteMark);

class SerialNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    products.addItems({"Kompakt (KP)", "Groß (GR)", "ohne Kennung", "leer ()"});
    field.ComboBox = &products;
    field.PlannerDatePicker = &delivery;
    field.NextCounterValue = [this](const QString& name) {
      draws.append(name);
      return next++;
    };
    field.CounterDigits = [](const QString& name) { return name == "GERAET" ? 4 : 0; };
    field.ShowParts = true;
    field.setGeneratorName("GERAET");
  }
  void choose(const QString& product) {
    products.setCurrentText(product);
    field.TakeListPart();
  }
  void deliver(const QDate& date) {
    delivery.setDate(date);
    field.TakeDatePart();
  }

  QComboBox products;
  TPlannerDatePicker delivery;
  TSerienNrFeld field;
  QStringList draws;
  int next = 7;
};

TEST_F(SerialNumberTest, ThePartsMakeTheNumberAndTheFirstPartDrawsTheCounterOnce) {
  EXPECT_EQ(field.ConstantLength, 4);
  choose("Kompakt (KP)");
  EXPECT_EQ(field.text(), "KP0007") << "shown while incomplete";
  deliver(QDate(2024, 3, 5));
  EXPECT_EQ(field.text(), "KP03240007" + kMark);
  EXPECT_EQ(draws, QStringList{"GERAET"});
  EXPECT_TRUE(field.isReadOnly());
}

TEST_F(SerialNumberTest, ACompleteNumberIsFrozen) {
  choose("Kompakt (KP)");
  deliver(QDate(2024, 3, 5));
  choose("Groß (GR)");
  deliver(QDate(2025, 1, 1));
  EXPECT_EQ(field.text(), "KP03240007" + kMark);

  field.Reset();
  field.setText("ALT1299" + kMark);  // a stored number
  choose("Groß (GR)");
  EXPECT_EQ(field.text(), "ALT1299" + kMark) << "a text with the mark is never composed again";
}

TEST_F(SerialNumberTest, LockRules) {
  struct Case {
    TLockField lock;
    const char* afterSecondChoice;
  } const cases[] = {
      {TLockField::lfComplete, "GR0007"},  // incomplete: the list part may still change
      {TLockField::lfSelf, "KP0007"},      // each part once
      {TLockField::lfComboBox, "KP0007"},  // the list part freezes every part
      {TLockField::lfDatePicker, "GR0007"},
  };
  for (const Case& c : cases) {
    field.Reset();
    next = 7;
    field.LockField = c.lock;
    choose("Kompakt (KP)");
    choose("Groß (GR)");
    EXPECT_EQ(field.text(), c.afterSecondChoice) << static_cast<int>(c.lock);
  }
}

TEST_F(SerialNumberTest, AnEntryWithoutCodeAndHiddenPartsGiveNoText) {
  choose("ohne Kennung");
  choose("leer ()");
  EXPECT_TRUE(field.text().isEmpty());
  EXPECT_TRUE(draws.isEmpty());

  field.ShowParts = false;
  choose("Kompakt (KP)");
  EXPECT_TRUE(field.text().isEmpty()) << "without ShowParts only a complete number shows";
  deliver(QDate(2024, 11, 30));
  EXPECT_EQ(field.text(), "KP11240007");
}

TEST_F(SerialNumberTest, ACounterThatCannotBeDrawnFailsTheLinkedChange) {
  field.NextCounterValue = [](const QString&) -> int { throw std::runtime_error("Generator nicht gefunden."); };
  EXPECT_THROW(choose("Kompakt (KP)"), std::runtime_error);
  EXPECT_EQ(field.Constant(), -1);
}

}  // namespace
}  // namespace velmora::desk
