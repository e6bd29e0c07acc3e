/*
 * Builds the help topics of the section masks and writes them, with three drawn pictures, into a
 * folder. The topic table is made by small builders that fix position and size of each dialog;
 * mkproskein_main hands it to the framework writer first and then draws the pictures. A picture's
 * file name stands both in the table and in the list in mkproskein_main, and the two must agree.
 * The drawing functions share the framework's current pen, colour and open metafile, so they
 * belong between Metini and Metend. Drawing also changes the working directory of the whole
 * process for a while.
 */
#include "section/help_files.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "framework/core/graphics_config.h"
#include "framework/core/metafile_writer.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"

namespace section {

namespace {

namespace fs = std::filesystem;

constexpr int picture_unit = 43;

// A message: shown in the help dialog from row 9, 62 wide from column 10
// or centred when a line is longer.
HelpTopic message(int number, std::vector<std::string> lines) {
  HelpTopic t;
  t.number = number;
  t.lines = std::move(lines);
  // Length is measured in the OEM encoding, where an umlaut is one byte and so one cell; in UTF-8
  // "größer" would count 8 instead of 6.
  std::size_t longest = 0;
  for (const std::string& line : t.lines) longest = std::max(longest, platform::utf8_to_oem(line).size());
  t.width = std::max(62, static_cast<int>(longest));
  // A longest line of 70 gives width 70 and column (80 - 70) / 2 = 5. Lines have to stay below the
  // 80 columns of the screen: 84 would give column -2.
  t.column = t.width > 62 ? (80 - t.width) / 2 : 10;
  t.row = 9, t.height = static_cast<int>(t.lines.size());
  return t;
}

// The field help of a mask beside its picture: text from column 2, row 3.
HelpTopic field_help(int number, std::vector<std::string> lines) {
  HelpTopic t = message(number, std::move(lines));
  // Replaces the position and width set by message() but keeps its height, the number of lines.
  // Lines may be at most 42 long, which the longest ones here reach; the text then ends at column
  // 43, before the picture at column 45.
  t.column = 2, t.row = 3, t.width = 42;
  return t;
}

// A topic with a metafile name and no text lines; its 33 cells from column 45 end at column 77.
HelpTopic picture(int number, std::string metafile) {
  HelpTopic t;
  t.number = number;
  t.picture = std::move(metafile);
  t.column = 45, t.row = 3, t.width = 33, t.height = 12;
  return t;
}

}  // namespace

// The magnitude of a number is its index record, so no two topics may share one. The checks refer
// to messages by these numbers, for example -18 for overlapping plates, so renumbering a topic
// changes what they show. Pictures have positive numbers, each directly before the field help it
// belongs to (8 and -9). The table is built at the first call and the reference stays valid
// afterwards.
const std::vector<HelpTopic>& proskein_topics() {
  static const std::vector<HelpTopic> topics = {
      message(-1, {"Der Wert muss größer als 0 sein."}),
      message(-3, {"Walzprofil des Querschnitts: Profilreihe (Nummer) und Profil aus der",
                   "Liste der Reihe oder die automatische Wahl; Lage als Drehwinkel",
                   "des Profils in Grad. Der Knopf Löcher öffnet die Lochmaske."}),
      message(-5, {"Löschen nicht möglich: in dieser Zeile steht kein Eintrag."}),
      message(-6, {"Einfügen nicht möglich: die größte Anzahl ist erreicht."}),
      message(-7, {"Das Loch liegt nicht im gewählten Blech des Profils."}),
      picture(8, "psk_08.met"),
      field_help(-9, {"Blechquerschnitt aus bis zu 12 Blechen:", "y, z   Lage der Blechmitte (z nach unten),",
                      "Breite und Dicke des Blechs,", "R      Y: Breite längs y (waagerecht),",
                      "       Z: Breite längs z (senkrecht).", "Die Bleche dürfen sich nicht überschneiden",
                      "und müssen sich berühren."}),
      message(-10, {"Mit dieser Breite läge ein Loch des Blechs außerhalb des Blechs."}),
      message(-11, {"Breite oder Dicke des Blechs ist 0: zuerst Breite und Dicke eingeben."}),
      picture(12, "psk_12.met"),
      field_help(-13, {"Löcher im waagerechten Blech:", "e  Abstand der Lochmitte von Blechmitte,",
                       "   positiv nach rechts (+y),", "d  Lochdurchmesser, höchstens 37 mm."}),
      picture(14, "psk_14.met"),
      field_help(-15, {"Löcher im senkrechten Blech:", "e  Abstand der Lochmitte von Blechmitte,",
                       "   positiv nach unten (+z),", "d  Lochdurchmesser, höchstens 37 mm."}),
      message(-16, {"Das Loch ragt über den Rand des Blechs hinaus."}),
      message(-17, {"Zwei Löcher in einem Blech überschneiden sich."}),
      message(-18, {"Zwei Bleche überschneiden sich."}),
      message(-19, {"Ein Blech berührt kein anderes Blech."}),
      message(-20, {"Gemischter Querschnitt aus bis zu 20 Teilen:", "A        W Walzprofil, B Blech,",
                    "Reihe, Profil und Winkel des Walzprofils,", "y, z     Lage des Schwerpunkts (Blech: Mitte),",
                    "b, t, R  Breite, Dicke und Richtung (Y, Z) eines Blechs."}),
      message(-21, {"Profilwerte gibt es nur für Walzprofile, nicht für Bleche."}),
      message(-22, {"In dieser Zeile steht noch kein Querschnittsteil."}),
      message(-23, {"Einfügen ist nur vor einem vorhandenen Eintrag möglich."}),
      message(-24, {"Die Querschnittsteile werden auf Überschneidungen geprüft."}),
      message(-25, {"Ein Walzprofil überschneidet sich mit einem anderen Querschnittsteil."}),
      message(-28, {"Die Dicke muss kleiner als die Breite sein."}),
      message(-29, {"Ein Querschnitt aus Blechen braucht mindestens zwei Bleche."}),
      message(-30, {"Alle Bleche liegen waagerecht: mindestens ein Blech muss senkrecht stehen."}),
      message(-31, {"Alle Bleche stehen senkrecht: mindestens ein Blech muss waagerecht liegen."}),
      message(-32, {"Das Loch ist für die Rohrwand zu groß:", "es nimmt mehr als 15 Grad des Umfangs ein."}),
      message(-35, {"Der Lochdurchmesser ist größer als 37 mm."}),
      message(-37, {"Die Löcher nehmen die ganze Breite des Blechs ein."}),
      message(-99, {"Die Profilbibliothek QWERTE_N.BIB fehlt im Programmverzeichnis.",
                    "Die Querschnittsprofile können nicht neu eingelesen werden."}),
  };
  return topics;
}

namespace {

// The pictures in plot units of the 240 x 180 sheet.
void label(float x, float y, const std::string& text) {
  framework::Mmove(x, y);
  framework::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
}

// The head is two strokes back from the tip. The direction is divided by |dx| + |dy|, so the head
// is 5 units long along an axis and shorter on a slant. From (120, 90) to (215, 90) the strokes
// end at (210, 92.5) and (210, 87.5). The lower limit of 1 avoids a division by zero when both
// points coincide.
void arrow(float x1, float y1, float x2, float y2) {
  framework::Mmove(x1, y1);
  framework::Mplot(x2, y2);
  const float dx = x2 - x1, dy = y2 - y1;
  const float n = std::max(std::abs(dx) + std::abs(dy), 1.0f);
  const float ux = dx / n * 5, uy = dy / n * 5;
  framework::Mmove(x2, y2);
  framework::Mplot(x2 - ux - uy / 2, y2 - uy + ux / 2);
  framework::Mmove(x2, y2);
  framework::Mplot(x2 - ux + uy / 2, y2 - uy - ux / 2);
}

// A welded I section of three plates with the axes and the plate values.
void draw_plate_section() {
  // The web from 40 to 140 exactly fills the gap between the flanges. The section is centred on
  // (120, 90), where both axes start; sheet y grows upwards, so the z arrow runs towards smaller
  // values.
  framework::Mcsize(6, 6, 0);
  framework::Mbox(60, 140, 120, 10, 0);  // upper flange, flat (Y)
  framework::Mbox(115, 40, 10, 100, 0);  // web, upright (Z)
  framework::Mbox(60, 30, 120, 10, 0);   // lower flange, flat (Y)
  arrow(120, 90, 215, 90);
  label(218, 86, "y");
  arrow(120, 90, 120, 5);
  label(124, 2, "z");
  label(40, 150, "Y");
  label(130, 115, "Z");
  label(105, 158, "b");
  label(186, 141, "t");
}

// A plate with one hole strip at e from its centre line; flat: the width
// along y, upright: along z (downwards).
void draw_plate_hole(bool flat) {
  framework::Mcsize(6, 6, 0);
  if (flat) {
    // The plate's centre is at 30 + 180 / 2 = 120 and the hole's at 150 + 16 / 2 = 158, so the
    // arrow for e runs from 120 to 158. Moving the plate or the hole means moving the centre line,
    // arrow and labels too.
    framework::Mbox(30, 80, 180, 20, 0);
    framework::Msetco(6);
    framework::Mbox(150, 80, 16, 20, 0);
    // The colour stays in force for later calls, so it is set back before the lines and labels.
    framework::Msetco(1);
    framework::Mmove(120, 60);
    framework::Mplot(120, 120);
    arrow(120, 110, 158, 110);
    label(134, 114, "e");
    label(154, 66, "d");
    arrow(30, 40, 225, 40);
    label(228, 36, "y");
  } else {
    // Here the centres are 90 and 50; the hole lies below the centre line, which is the positive
    // direction of e along z.
    framework::Mbox(110, 15, 20, 150, 0);
    framework::Msetco(6);
    framework::Mbox(110, 42, 20, 16, 0);
    framework::Msetco(1);
    framework::Mmove(90, 90);
    framework::Mplot(150, 90);
    arrow(140, 90, 140, 50);
    label(145, 68, "e");
    label(96, 46, "d");
    arrow(60, 160, 60, 10);
    label(65, 6, "z");
  }
}

bool write_picture(const std::string& name, const std::function<void()>& draw, const PictureMargins& m) {
  framework::Metini(picture_unit, name, static_cast<int>(name.size()), m.left, m.right, m.bottom, m.top);
  draw();
  framework::Metend();
  // Success means that a file of this name exists after Metend; its content is not examined.
  return fs::is_regular_file(name);
}

}  // namespace

void picture_label(float x, float y, const std::string& text) { label(x, y, text); }
void picture_arrow(float x1, float y1, float x2, float y2) { arrow(x1, y1, x2, y2); }

// The pictures are drawn in a scratch folder that holds the graphics
// configuration, then copied into the output folder.
bool write_help_pictures(const fs::path& out,
                         const std::vector<std::pair<std::string, std::function<void()>>>& pictures,
                         PictureMargins margins) {
  std::error_code ec;
  // The output folder as named before the drawing moves into the scratch folder.
  const fs::path target = fs::absolute(out, ec);
  // The process number keeps the folders of two simultaneous runs apart.
  const fs::path scratch = fs::temp_directory_path() / ("quendra_pictures_" + std::to_string(::getpid()));
  fs::create_directories(scratch, ec);
  const fs::path here = fs::current_path(ec);
  fs::current_path(scratch, ec);
  // Tests the change into the scratch folder, which also fails when the folder could not be
  // created. The configuration has to be there before the first picture is opened.
  bool ok = !ec && platform::write_host_file_atomic((scratch / "bconf").string(), framework::mask_grid_bconf());
  for (const auto& [name, draw] : pictures) {
    // After a failure nothing more is drawn or written, but the loop runs on to the clean-up
    // below; pictures already copied stay in the output folder.
    ok = ok && write_picture(name, draw, margins);
    const platform::FileBytes bytes = platform::read_host_file_bytes(scratch / name);
    ok = ok && bytes.status == platform::ReadStatus::ok &&
         platform::write_host_file_atomic((target / name).string(), bytes.bytes);
  }
  // The old working directory is restored before the scratch folder is removed. Errors in these
  // two steps do not change the result.
  fs::current_path(here, ec);
  fs::remove_all(scratch, ec);
  return ok;
}

int mkproskein_main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: mkproskein VERZEICHNIS\n");
    return 1;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out, ec);
  std::string error;
  bool ok = framework::write_help_files(out, "proskein", proskein_topics(), error);
  if (!ok) std::fprintf(stderr, "mkproskein: %s\n", error.c_str());
  // Pictures are only drawn once the help files are written. If those fail, the specific message
  // is followed by the general one; if a picture fails, only the general one appears.
  ok = ok && write_help_pictures(out, {{"psk_08.met", draw_plate_section},
                                       {"psk_12.met", [] { draw_plate_hole(true); }},
                                       {"psk_14.met", [] { draw_plate_hole(false); }}});
  if (!ok) {
    std::fprintf(stderr, "mkproskein: Hilfedateien nicht geschrieben\n");
    return 1;
  }
  return 0;
}

}  // namespace section
