#include "core/forms/auto_update_question.h"

#include "core/branding/brand_string.h"
#include "core/forms/tests/modal_helper.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace velmora::core {
namespace {

class AutoUpdateQuestionTest : public ::testing::Test {
 protected:
  void TearDown() override { setBrandTextLookup(nullptr); }
};

TEST_F(AutoUpdateQuestionTest, CaptionNamesTheProductOrTheMaker) {
  struct Case {
    BrandTextLookup lookup;
    const char* caption;
  };
  const Case cases[] = {
      {[](std::uint32_t) -> const char* { return ""; }, "Korrand AutoUpdate"},
      {[](std::uint32_t kind) -> const char* { return kind == 7 ? "Velmora" : "falsch"; }, "Velmora AutoUpdate"},
  };
  for (const Case& c : cases) {
    setBrandTextLookup(c.lookup);
    TAutoUpdateQuestion question;
    EXPECT_EQ(question.windowTitle(), c.caption);
  }
}

TEST_F(AutoUpdateQuestionTest, OnlyJaAnswersYes) {
  struct Case {
    const char* name;
    std::function<void(TAutoUpdateQuestion&)> answer;
    bool expected;
  };
  const Case cases[] = {
      {"Ja", [](TAutoUpdateQuestion& q) { q.Button1->click(); }, true},
      {"Nein", [](TAutoUpdateQuestion& q) { q.Button2->click(); }, false},
      {"Enter presses the default button", [](TAutoUpdateQuestion& q) { QTest::keyClick(&q, Qt::Key_Return); }, true},
      {"Escape", [](TAutoUpdateQuestion& q) { QTest::keyClick(&q, Qt::Key_Escape); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString question;
    testing::whenModal<TAutoUpdateQuestion>([&](TAutoUpdateQuestion& q) {
      for (const QLabel* label : q.findChildren<QLabel*>()) question += label->text();
      EXPECT_EQ(q.Button1->text(), "Ja");
      EXPECT_EQ(q.Button2->text(), "Nein");
      c.answer(q);
    });
    EXPECT_EQ(AskAutoUpdateQuestion(), c.expected);
    EXPECT_TRUE(question.contains("Möchtest Du jetzt nach Softwareupdates im Internet suchen?"));
  }
}

}  // namespace
}  // namespace velmora::core
