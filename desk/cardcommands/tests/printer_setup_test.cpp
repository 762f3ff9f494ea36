// "Drucker-Einstellung...": the page the user chose reaches the next
// printout of the program, and a printer without a kept choice keeps its own.
// (A PDF printer stands for the printer; it knows no duplex.)
#include "desk/cardcommands/printer_setup.h"

#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace velmora::desk {
namespace {

QPrinter* pdfPrinter() {
  auto* printer = new QPrinter;
  printer->setOutputFormat(QPrinter::PdfFormat);
  return printer;
}

TEST(PrinterSetup, TheKeptPageReachesTheNextPrintout) {
  registry::Registry().DeleteKey(QStringLiteral("\\Software\\korrand\\velm1\\Printer"));
  std::unique_ptr<QPrinter> untouched(pdfPrinter());
  const QPageSize::PageSizeId ownSize = untouched->pageLayout().pageSize().id();
  applyPrinterSettings(*untouched);
  EXPECT_EQ(untouched->pageLayout().pageSize().id(), ownSize) << "nothing kept: the printer keeps its own";

  std::unique_ptr<QPrinter> chosen(pdfPrinter());
  chosen->setPageSize(QPageSize(QPageSize::A5));
  chosen->setPageOrientation(QPageLayout::Landscape);
  chosen->setColorMode(QPrinter::GrayScale);
  keepPrinterSettings(*chosen);

  std::unique_ptr<QPrinter> next(pdfPrinter());
  applyPrinterSettings(*next);
  EXPECT_EQ(next->pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(next->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(next->colorMode(), QPrinter::GrayScale);
}

}  // namespace
}  // namespace velmora::desk
