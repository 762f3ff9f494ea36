// The table model and the data-aware controls, offscreen.

#include "platform/dataset/dataset_model.h"
#include "platform/dataset/tests/dataset_fixture.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_check_box.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/dataset/widgets/db_memo.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace velmora::dataset {
namespace {

class WidgetsTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    exec({"alter table ADR add GEBURTSTAG date"});
  }
};

TEST_F(WidgetsTest, ModelShowsRowsAndFetchesMore) {
  addAddresses(250);
  auto ds = addresses();
  ds->Open();
  DatasetModel model(ds.get());
  EXPECT_EQ(model.rowCount(), 100);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("FIRMA"));
  EXPECT_EQ(model.data(model.index(4, 1)).toString(), QStringLiteral("Firma 5"));
  ASSERT_TRUE(model.canFetchMore({}));
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  model.fetchMore({});
  EXPECT_EQ(model.rowCount(), 200);
  EXPECT_EQ(inserted.count(), 1);
  // A view scrolled to the end asks for the rest.
  QTableView view;
  view.setModel(&model);
  view.resize(400, 300);
  view.show();
  for (int i = 0; i < 5 && model.canFetchMore({}); ++i) {
    view.scrollToBottom();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(model.rowCount(), 250);
  EXPECT_FALSE(model.canFetchMore({}));

  // Editing shows in the model; a cancelled insert goes again.
  ds->First();
  ds->Edit();
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("geändert"));
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("geändert"));
  ds->Cancel();
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Firma 1"));
  ds->Insert();
  EXPECT_EQ(model.rowCount(), 251);
  ds->Cancel();
  EXPECT_EQ(model.rowCount(), 250);
  ds->Close();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(WidgetsTest, TypingIntoADBEditEditsAndPostWrites) {
  addAddresses(2);
  auto ds = addresses();
  ds->Open();
  DataSource source(ds.get());
  DBEdit edit;
  edit.setDataSource(&source);
  edit.setDataField(QStringLiteral("firma"));
  EXPECT_EQ(edit.text(), QStringLiteral("Firma 1"));
  ds->Next();
  EXPECT_EQ(edit.text(), QStringLiteral("Firma 2")) << "the control follows the row";

  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, QStringLiteral("Neue Firma"));
  EXPECT_EQ(ds->State(), DatasetState::dsEdit);
  EXPECT_EQ(edit.text(), QStringLiteral("Neue Firma"));
  ds->Post();
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR where ADRESS_ID = 2")).toString(),
            QStringLiteral("Neue Firma"));

  // Without autoEdit typing changes nothing; a read-only field is read-only.
  source.setAutoEdit(false);
  source.refreshControls();
  EXPECT_TRUE(edit.isReadOnly());
  source.setAutoEdit(true);
  ds->fieldByName(QStringLiteral("FIRMA")).setReadOnly(true);
  source.refreshControls();
  EXPECT_TRUE(edit.isReadOnly());
}

TEST_F(WidgetsTest, DisabledControlsWaitUntilEnabled) {
  addAddresses(3);
  auto ds = addresses();
  ds->Open();
  DataSource source(ds.get());
  DBEdit edit;
  edit.setDataSource(&source);
  edit.setDataField(QStringLiteral("FIRMA"));
  ds->DisableControls();
  ds->Last();
  EXPECT_EQ(edit.text(), QStringLiteral("Firma 1"));
  ds->EnableControls();
  EXPECT_EQ(edit.text(), QStringLiteral("Firma 3"));
}

TEST_F(WidgetsTest, CheckBoxMemoComboAndDateWriteTheirFields) {
  exec({"insert into ADR (ADRESS_ID, FIRMA, SPERRE, GEBURTSTAG) values (1, 'A', 0, '1970-05-12')"});
  auto ds = addresses();
  ds->Open();
  DataSource source(ds.get());

  DBCheckBox check;
  check.setDataSource(&source);
  check.setDataField(QStringLiteral("SPERRE"));
  EXPECT_FALSE(check.isChecked());
  check.click();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("SPERRE")).asInteger(), 1);

  DBMemo memo;
  memo.setDataSource(&source);
  memo.setDataField(QStringLiteral("NOTIZ"));
  memo.setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
  EXPECT_EQ(ds->fieldByName(QStringLiteral("NOTIZ")).asString(), QStringLiteral("Zeile 1\nZeile 2"));

  DBComboBox combo;
  combo.addItems({QStringLiteral("Bonn"), QStringLiteral("Köln")});
  combo.setDataSource(&source);
  combo.setDataField(QStringLiteral("ORT"));
  Q_EMIT combo.activated(1);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ORT")).asString(), QStringLiteral("Köln"));

  DBDateEdit date;
  date.setDataSource(&source);
  date.setDataField(QStringLiteral("GEBURTSTAG"));
  EXPECT_EQ(date.date(), QDate(1970, 5, 12));
  date.setDate(QDate(1971, 6, 1));
  EXPECT_EQ(ds->fieldByName(QStringLiteral("GEBURTSTAG")).asDate(), QDate(1971, 6, 1));
  date.setDate(date.minimumDate());
  EXPECT_TRUE(ds->fieldByName(QStringLiteral("GEBURTSTAG")).isNull()) << "the empty date is NULL";

  ds->Post();
  EXPECT_EQ(committed(QStringLiteral("select SPERRE || '/' || ORT || '/' || coalesce(GEBURTSTAG, 'leer') from ADR"))
                .toString(),
            QStringLiteral("1/Köln/leer"));
  EXPECT_EQ(committed(QStringLiteral("select NOTIZ from ADR")).toString(), QStringLiteral("Zeile 1\nZeile 2"));
}

}  // namespace
}  // namespace velmora::dataset
