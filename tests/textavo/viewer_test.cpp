// The viewer window of show mode: Qt's print preview of the report, and a
// file offered by a later chain shown in the same window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewWidget>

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
  installation.write("QUENDRA/W3/D1/dat0002.003", long_list);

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
  // A file that cannot be found leaves the window as it is.
  EXPECT_FALSE(viewer.take_offered("C:\\Haus Müller\\9.99"));
  EXPECT_FALSE(viewer.take_offered("kein Pfad"));
  EXPECT_EQ(preview->pageCount(), 3);
}

}  // namespace
