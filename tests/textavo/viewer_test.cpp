// The viewer window of show mode: Qt's print preview of the report, and a
// file offered by a later chain shown in the same window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QStatusBar>

#include "textavo/report_viewer.h"
#include "textavo_fixture.h"

namespace {

using textavo_fixture::record;

TEST(ReportViewer, ShowsTheReportAndTakesOfferedFiles) {
  int argc = 1;
  char name[] = "viewer_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  textavo_fixture::Installation installation;
  std::string long_list = record(30, 0, "Kopf") + "\r\n";
  for (int k = 0; k < 130; ++k) long_list += "Zeile " + std::to_string(k) + "\r\n";
  installation.write("QUENDRA/W3/D1/dat0002.003", long_list + "\\  3X   0   1 \r\n");

  textavo::PreparedReport first = textavo::prepare_report(textavo::request_of_offered_file("C:\\Haus Müller\\1.01"));
  ASSERT_TRUE(first.ok) << first.message;
  textavo::ReportViewer viewer(std::move(first));
  viewer.show();
  QApplication::processEvents();
  auto* preview = viewer.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->pageCount(), 1);
  EXPECT_EQ(viewer.windowTitle().toStdString(), "Textausgabe - Haus Müller, Neubau - Pos. 1.01");

  EXPECT_TRUE(viewer.take_offered("C:\\Haus Müller\\Trägér 1"));
  QApplication::processEvents();
  EXPECT_EQ(preview->pageCount(), 3);
  EXPECT_EQ(viewer.windowTitle().toStdString(), "Textausgabe - Haus Müller, Neubau - Pos. Trägér 1");
  EXPECT_NE(viewer.statusBar()->currentMessage().toStdString().find("Zeile 132"), std::string::npos)
      << "the damaged record is noted in the window";
  // A file that cannot be found leaves the window as it is.
  EXPECT_FALSE(viewer.take_offered("C:\\Haus Müller\\9.99"));
  EXPECT_FALSE(viewer.take_offered("kein Pfad"));
  EXPECT_EQ(preview->pageCount(), 3);
}

}  // namespace

namespace {

std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The office's foot lines: centred into 80 columns, a long line cut after
// 80 characters and never inside one; the print-version letter only when
// the office prints it.
TEST(OfficeFoot, LinesAndPrintVersionLetter) {
  textavo_fixture::Installation installation;
  const std::string umlauts = std::string(50, 'a') + "äöüßÄÖÜéèê" + std::string(30, 'z');
  installation.write("QUENDRA/P1W/quendrqf.ini",
                     "[Bueroname]\r\nFuss1=Büro\r\nFuss2=" + umlauts + "\r\nPrintVersionsBuchstabe=JA\r\n");
  const std::array<std::string, 3> foot = textavo::office_foot_lines();
  EXPECT_EQ(foot[0], std::string(36, ' ') + "Büro");  // column (76 - 4) / 2 + 1 = 37
  EXPECT_EQ(characters(foot[1]), 80u);
  EXPECT_EQ(foot[1], umlauts.substr(0, umlauts.size() - 10)) << "80 characters, the umlauts whole";
  EXPECT_EQ(foot[2], "");
  EXPECT_EQ(textavo::print_version_letter("4.50c"), "c");
  EXPECT_EQ(textavo::print_version_letter("4.50 "), "");
  installation.write("QUENDRA/P1W/quendrqf.ini", "[Bueroname]\r\nPrintVersionsBuchstabe=NEIN\r\n");
  EXPECT_EQ(textavo::print_version_letter("4.50c"), "");
  EXPECT_EQ(textavo::office_foot_lines()[0], std::string(22, ' ') + "Quendra Statik-Software, Berlin");
}

}  // namespace
