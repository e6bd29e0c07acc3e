// Textavo32 as a program: the demo position's report written as PDF and
// read back with the poppler tools (text, outline, page images); the same
// print list twice gives the same page images; damaged inputs end with a
// message or show a placeholder, with the exit code stated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/process.h"
#include "tests/captured_run.h"
#include "textavo/page_layout.h"
#include "textavo/print_list_reader.h"
#include "textavo/report_painter.h"
#include "textavo/textavo_main.h"
#include "textavo_fixture.h"

namespace {

namespace fs = std::filesystem;
using textavo_fixture::record;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A program of the PATH (the poppler tools).
fs::path tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    std::size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (fs::exists(candidate)) return candidate;
    at = end + 1;
  }
  return name;
}

int run(const fs::path& program, const std::vector<std::string>& arguments) {
  return platform::start_process(program, arguments, true).exit_code;
}

// The demo installation built by mkdemo into a fresh folder, with the
// layout fixture as the print list of position 1.01; drive C of the
// started programs through the environment.
struct Demo {
  TestFolder folder;
  fs::path c;
  Demo() {
    EXPECT_EQ(run(MKDEMO_PATH, {QUENDRA_SOURCE_DIR "/data/demo", folder.path.string()}), 0);
    c = folder.path / "C";
    textavo_fixture::install_layout_fixture(c);
    ::setenv("QUENDRA_DRIVE_C", c.c_str(), 1);
  }
  ~Demo() { ::unsetenv("QUENDRA_DRIVE_C"); }
  int textavo(const std::vector<std::string>& arguments) const { return run(TEXTAVO_PATH, arguments); }
  std::string page_text(const fs::path& pdf, int page) const {
    const fs::path out = folder.path / ("page" + std::to_string(page) + ".txt");
    run(tool("pdftotext"),
        {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf.string(), out.string()});
    return read(out);
  }
  // Page image as a grey PGM at the resolution (dots per inch).
  std::string page_image(const fs::path& pdf, int page, int dpi, const std::string& stem) const {
    const fs::path out = folder.path / stem;
    run(tool("pdftoppm"), {"-gray", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
                           "-singlefile", pdf.string(), out.string()});
    return read(out.string() + ".pgm");
  }
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A PGM image: width, height and the grey bytes.
struct Grey {
  int width = 0, height = 0;
  std::string pixels;
  explicit Grey(const std::string& pgm) {
    std::size_t at = 0;
    auto token = [&] {
      while (at < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
      const std::size_t from = at;
      while (at < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
      return pgm.substr(from, at - from);
    };
    if (token() != "P5") return;
    width = std::stoi(token());
    height = std::stoi(token());
    token();
    pixels = pgm.substr(at + 1);
  }
  // Dark pixels in the rectangle (pixels, bounds excluded at the right and bottom).
  int ink(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = std::max(y1, 0); y < std::min(y2, height); ++y)
      for (int x = std::max(x1, 0); x < std::min(x2, width); ++x)
        n += static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128;
    return n;
  }
};

// Tenths of a millimetre to pixels at the resolution.
int px(double tenth_mm, int dpi) { return static_cast<int>(tenth_mm / 254.0 * dpi); }

TEST(Textavo32, DemoPositionAsPdf) {
  Demo demo;
  const fs::path pdf = demo.folder.path / "r.pdf";
  ASSERT_EQ(
      demo.textavo({"--pdf", pdf.string(), "/p", "/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}),
      textavo::exit_done);
  const std::string page1 = demo.page_text(pdf, 1);
  const std::string page2 = demo.page_text(pdf, 2);
  EXPECT_EQ(demo.page_text(pdf, 3), "") << "two pages";
  // The position block.
  EXPECT_NE(page1.find("POSITIONSBESCHREIBUNG"), std::string::npos) << page1;
  EXPECT_NE(page1.find("POS.: 1.01   Stahlträger DIN 18800"), std::string::npos) << page1;
  EXPECT_NE(page1.find("Durchlaufträger Achse A, Decke über EG"), std::string::npos);
  // Head and foot on every page.
  for (const auto& [page, text] : {std::pair{1, page1}, std::pair{2, page2}}) {
    EXPECT_NE(text.find("Demoprojekt Bürohaus Süd"), std::string::npos) << page;
    EXPECT_NE(text.find("Seite " + std::to_string(page) + " von 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Pos. 1.01   KAVO   V 4.50c"), std::string::npos) << text;
    EXPECT_NE(text.find("Ingenieurbüro Muster & Partner, Tragwerksplanung"), std::string::npos) << page;
    EXPECT_NE(text.find("Beispielstraße 12, 10115 Berlin"), std::string::npos) << page;
    EXPECT_NE(text.find("Tel. 030 1234567"), std::string::npos) << page;
  }
  // The table head on both pages; the rows go on where page 1 ended.
  EXPECT_EQ(count(page1, "My [kNm]"), 1u);
  EXPECT_EQ(count(page2, "My [kNm]"), 1u);
  EXPECT_LT(page2.find("My [kNm]"), page2.find("3,80")) << page2;
  EXPECT_NE(page1.find("3,70"), std::string::npos);
  EXPECT_EQ(page1.find("3,80 "), std::string::npos);
  // The midspan row against the hand value M = q L^2 / 8 = 10 * 36 / 8 = 45 kNm.
  EXPECT_NE(page1.find("3,00 │        45,00 │         0,00"), std::string::npos) << page1;

  // The outline as poppler reads it.
  run(tool("pdftohtml"), {"-xml", "-i", "-q", pdf.string(), (demo.folder.path / "r").string()});
  const std::string xml = read(demo.folder.path / "r.xml");
  EXPECT_NE(xml.find("<item page=\"1\">POSITIONSBESCHREIBUNG</item>"), std::string::npos) << xml.substr(0, 200);
  EXPECT_NE(xml.find("<item page=\"2\">Systemskizze</item>"), std::string::npos);

  // The drawing inside its 12 reserved lines of page 2: ink inside the
  // window's columns between the first and the last reserved line, none in
  // the free line above it.
  const std::string list = read(demo.c / "QUENDRA" / "W1" / "D1" / "dat0001.003");
  const textavo::Report report = textavo::lay_out(textavo::read_print_list(list));
  ASSERT_EQ(report.pages.size(), 2u);
  ASSERT_EQ(report.pages[1].pictures.size(), 1u);
  const textavo::PagePicture& picture = report.pages[1].pictures[0];
  EXPECT_EQ(picture.lines, 12);
  constexpr int dpi = 100;
  const Grey image(demo.page_image(pdf, 2, dpi, "p2"));
  ASSERT_GT(image.width, 0);
  const double top = textavo::top_margin + (textavo::head_lines + picture.first_line) * textavo::line_pitch;
  const double bottom = top + picture.lines * textavo::line_pitch;
  EXPECT_GT(image.ink(0, px(top, dpi) + 1, image.width, px(bottom, dpi) - 1), 200) << "the drawing";
  EXPECT_EQ(image.ink(0, px(top - textavo::line_pitch, dpi) + 1, image.width, px(top, dpi) - 1), 0)
      << "the free line above the drawing";
  // The drawing itself, not the placeholder: the beam, a line across most
  // of the window at half its height (plot y = 35 of 0 to 70).
  EXPECT_EQ(page2.find("nicht darstellbar"), std::string::npos);
  const int middle = px((top + bottom) / 2.0, dpi);
  int longest = 0;
  for (int y = middle - 3; y <= middle + 3; ++y) longest = std::max(longest, image.ink(0, y, image.width, y + 1));
  // Fitted at the scale ratio of the plot area: the window is 79 columns
  // (17.13 cm) by 12 lines (5.04 cm), the plot area 240 by 70, so the fit
  // 1 / min(17.13 / 240, 5.04 / 70) = 14.01 rounds up to R = 14.05 and the
  // beam of 200 plot units is 200 / 14.05 = 14.23 cm long: 560 pixels at
  // 100 dpi (3 % for the pen ends and the rounding of the pixels).
  EXPECT_NEAR(longest, 200.0 / 14.05 / 2.54 * dpi, 17) << "the beam line";
}

TEST(Textavo32, SamePrintListSamePageImages) {
  Demo demo;
  const fs::path a = demo.folder.path / "a.pdf";
  const fs::path b = demo.folder.path / "b.pdf";
  const std::vector<std::string> line = {"/p", "/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"};
  std::vector<std::string> first = {"--pdf", a.string()};
  std::vector<std::string> second = {"--pdf", b.string()};
  first.insert(first.end(), line.begin(), line.end());
  second.insert(second.end(), line.begin(), line.end());
  ASSERT_EQ(demo.textavo(first), 0);
  ASSERT_EQ(demo.textavo(second), 0);
  for (int page = 1; page <= 2; ++page) {
    const std::string image_a = demo.page_image(a, page, 72, "a" + std::to_string(page));
    ASSERT_FALSE(image_a.empty());
    EXPECT_EQ(image_a, demo.page_image(b, page, 72, "b" + std::to_string(page))) << "page " << page;
    EXPECT_EQ(demo.page_text(a, page), demo.page_text(b, page));
  }
}

TEST(Textavo32, DamagedInputsGiveAMessageOrAPlaceholder) {
  Demo demo;
  const fs::path d1 = demo.c / "QUENDRA" / "W1" / "D1";
  // More positions in the demo project, one for each kind of damage.
  struct Case {
    const char* position;
    std::string print_list;  // empty: no print list file
    bool write_list;
    int exit_code;
    const char* text_part;  // in the PDF's text, when one is written
  };
  std::string endless = "Anfang\r\n";
  for (int k = 0; k < 5000; ++k) endless += record(9, 200) + "\r\n";
  endless += "Ende\r\n";
  const Case cases[] = {
      {"ohne", "", false, textavo::exit_not_found, nullptr},
      {"leer", "", true, textavo::exit_not_found, nullptr},
      {"zahlen", record(30, 0, "Kopf") + "\r\n\\  3X   0   1 \r\nweiter\r\n", true, textavo::exit_done, "weiter"},
      {"laenge", "\\  30   0  70kurz\r\nweiter\r\n", true, textavo::exit_done, "kurz"},
      {"breit", std::string(120, 'x') + "\r\n", true, textavo::exit_done, "xxxxxxxxxx"},
      {"binaer", std::string("\x01\x02\\\xff\x00\x9a\r\n\r\n\\\\\\", 12) + "\r\nText\r\n", true, textavo::exit_done,
       "Text"},
      {"fehltbild", record(24, 6) + "\r\n" + record(25, 0, "dat0099.101") + "\r\n", true, textavo::exit_done,
       "dat0099.101"},
      {"kaputtbild", record(24, 6) + "\r\n" + record(25, 0, "dat0007.101") + "\r\n", true, textavo::exit_done,
       "dat0007.101"},
      {"ausserhalb", record(24, 6) + "\r\n" + record(25, 0, "..\\..\\P1W\\bconf") + "\r\n", true, textavo::exit_done,
       "nicht darstellbar"},
      {"endlos", endless, true, textavo::exit_done, "Ende"},
  };
  std::vector<std::string> names = {"1.01"};
  for (const Case& c : cases) names.push_back(c.position);
  std::ofstream(d1 / "PLANN", std::ios::binary) << textavo_fixture::plan_list(names);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    char file[16];
    std::snprintf(file, sizeof file, "dat%04zu.003", k + 2);
    if (cases[k].write_list) std::ofstream(d1 / file, std::ios::binary) << cases[k].print_list;
  }
  std::ofstream(d1 / "dat0007.101", std::ios::binary) << "ANFANG METAFILE\r\n0 0\r\n 4\r\nx y\r\n 6\r\n";
  for (const Case& c : cases) {
    const fs::path pdf = demo.folder.path / (std::string(c.position) + ".pdf");
    EXPECT_EQ(demo.textavo({"--pdf", pdf.string(), "/p", "/prj", "C:\\QUENDRA\\W1\\D1", "/pos", c.position}),
              c.exit_code)
        << c.position;
    if (c.text_part) {
      EXPECT_NE((demo.page_text(pdf, 1) + demo.page_text(pdf, 2)).find(c.text_part), std::string::npos) << c.position;
    } else {
      EXPECT_FALSE(fs::exists(pdf)) << c.position;
    }
  }
  // Not found or not understood: no PDF, and an exit code other than 0.
  const fs::path none = demo.folder.path / "none.pdf";
  EXPECT_EQ(demo.textavo({"--pdf", none.string(), "/p", "/prj", "C:\\Kein Projekt", "/pos", "1.01"}),
            textavo::exit_not_found);
  EXPECT_EQ(demo.textavo({"--pdf", none.string(), "/p", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "9.99"}),
            textavo::exit_not_found);
  EXPECT_EQ(demo.textavo({"--pdf", none.string(), "/p", "/prj"}), textavo::exit_bad_command_line);
  EXPECT_FALSE(fs::exists(none));
  // A PDF that cannot be written.
  EXPECT_EQ(demo.textavo({"--pdf", (demo.folder.path / "fehlt" / "x.pdf").string(), "/p", "/prj",
                          "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}),
            textavo::exit_not_written);
}

// A position of a batch run comes without the calling program's name: the
// head names the program by the designation of the position's program code.
TEST(Textavo32, BatchRunHeadWithTheProgramDesignation) {
  Demo demo;
  const fs::path pdf = demo.folder.path / "batch.pdf";
  ASSERT_EQ(demo.textavo({"--pdf", pdf.string(), "/p", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}), 0);
  EXPECT_NE(demo.page_text(pdf, 2).find("Pos. 1.01   Stahlträger DIN 18800   V 4.50c"), std::string::npos)
      << demo.page_text(pdf, 2);
}

// Print mode without a printer: the PDF goes into the folder "PDF" of the
// project directory under the position's name, never over a position file.
TEST(Textavo32, PrintModeWithoutPrinterWritesThePdfBesideTheProject) {
  Demo demo;
  ASSERT_EQ(demo.textavo({"/p", "/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}), 0);
  const fs::path pdf = demo.c / "QUENDRA" / "W1" / "D1" / "PDF" / "1.01.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_NE(demo.page_text(pdf, 1).find("POSITIONSBESCHREIBUNG"), std::string::npos);
}

// A link planted under the PDF's name in the project's PDF folder: the
// PDF replaces the link, and the file it pointed to stays as it was.
TEST(Textavo32, APlantedLinkIsReplacedNotWrittenThrough) {
  Demo demo;
  TestFolder outside;
  const fs::path target = outside.path / "fremd.txt";
  std::ofstream(target, std::ios::binary) << "fremde Datei";
  const fs::path folder = demo.c / "QUENDRA" / "W1" / "D1" / "PDF";
  fs::create_directories(folder);
  fs::create_symlink(target, folder / "1.01.pdf");
  ASSERT_EQ(demo.textavo({"/p", "/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}), 0);
  EXPECT_EQ(read(target), "fremde Datei");
  EXPECT_FALSE(fs::is_symlink(folder / "1.01.pdf"));
  EXPECT_EQ(read(folder / "1.01.pdf").substr(0, 5), "%PDF-");
}

// A full disk when the PDF is written (the write hook of the system layer;
// the file goes to the disk in one write): exit status 4, the message names
// the disk, the PDF of the run before stays byte for byte, and no file is
// left half written.
TEST(Textavo32, AFullDiskKeepsTheOldPdfAndSaysSo) {
  Demo demo;
  const std::vector<std::string> words = {"/p", "/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"};
  ASSERT_EQ(demo.textavo(words), 0);
  const fs::path folder = demo.c / "QUENDRA" / "W1" / "D1" / "PDF";
  const std::string before = read(folder / "1.01.pdf");
  ASSERT_EQ(before.substr(0, 5), "%PDF-");
  for (const char* fault : {"1.01.pdf:1"}) {
    const fixture::Captured run = fixture::run_capturing(TEXTAVO_PATH, words, demo.folder.path,
                                                         {std::string("QUENDRA_WRITE_FAULT=") + fault});
    EXPECT_EQ(run.exit_code, 4) << fault << run.err;
    EXPECT_NE(run.err.find("Der Datenträger ist voll."), std::string::npos) << fault << run.err;
    EXPECT_EQ(read(folder / "1.01.pdf"), before) << fault;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"1.01.pdf"}) << fault;
  }
}

}  // namespace
