// Reader of the solver input file: sections in a fixed vocabulary, header
// lines starting in column 1, data lines starting with a blank.
#include "fe_eingabe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace kernels {
namespace {

// Turns the input text into a FeModell in a single pass, followed by a check of the whole.
// Feeinlesen walks the text line by line and keeps the current section in a variable of this type;
// a header line changes it, and a data line is parsed by the case it selects. Numbers pass through
// ganz and reell, which take a word only when all of it is a number, and numbered records are
// placed by eintrag. Most cross references are left open while reading and settled by pruefen at
// the end, so elements may name nodes, materials or sections that come later in the text. Every
// complaint leaves as FeFehler, and the caller gets either a checked model or none.
enum class Abschnitt {
  keiner, steuer, randb, sysknoten, imperfection, refknoten, stahlbalken,
  stbalkexc, stbalkausw, material, property, auflager, stbalklast, temperatur
};

// Strips blanks, tabs and line ends on both sides; a line of nothing else gives the empty string.
// Taking off '\r' lets files with CR LF line ends read like those with LF alone.
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(a, e - a + 1);
}

// The words of a line, split at white space as a stream reads them.
std::vector<std::string> tokens(const std::string& s) {
  auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  std::vector<std::string> t;
  t.reserve(10);
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (true) {
    while (i < n && leer(s[i])) ++i;
    if (i == n) break;
    const std::size_t a = i;
    while (i < n && !leer(s[i])) ++i;
    t.emplace_back(s, a, i - a);
  }
  return t;
}

// Being noreturn, this lets callers use a value right after their check and lets a switch case end
// in it without a break.
[[noreturn]] void fehler(int zeile, const std::string& text) {
  throw FeFehler("FE-Eingabe Zeile " + std::to_string(zeile) + ": " + text);
}

// The whole word must be consumed, so "12" passes while "12.0", "+12", an empty text and a number
// beyond the range of int are all refused.
int ganz(const std::string& s, int zeile) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    fehler(zeile, "ganze Zahl erwartet: \"" + s + "\"");
  return v;
}

double reell(const std::string& s, int zeile) {
  // The plain decimal forms by the fast exact conversion; whatever it does
  // not take whole (a sign +, hexadecimal, out of range) as before.
  double wert = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(wert)) return wert;
  char* ende = nullptr;
  // strtod also takes what from_chars refuses: "+1.5" gives 1.5, while 1e400 becomes infinite and
  // is refused by the test below.
  const double v = std::strtod(s.c_str(), &ende);
  if (ende != s.c_str() + s.size() || !std::isfinite(v))
    fehler(zeile, "Zahl erwartet: \"" + s + "\"");
  return v;
}

void anzahl(const std::vector<std::string>& t, std::size_t n, int zeile) {
  if (t.size() != n)
    fehler(zeile, std::to_string(n) + " Werte erwartet, " + std::to_string(t.size()) + " gelesen");
}

// Gives the record with the 1-based number from the file, growing the list as needed. If number 5
// comes first, records 1 to 4 are created but stay undefined until their own lines arrive. The
// upper limit keeps a mistyped number from allocating a huge list. The reference is valid only
// until the list grows again, so callers fill the record before asking for the next one.
template <class T>
T& eintrag(std::vector<T>& liste, int nummer, int zeile, const char* was) {
  if (nummer < 1 || nummer > 1000000) fehler(zeile, std::string("ungültige Nummer für ") + was);
  if (static_cast<std::size_t>(nummer) > liste.size()) liste.resize(nummer);
  return liste[nummer - 1];
}

// A number counts as present only if its own line was read, not merely because a higher number
// stretched the list. The range tests come first and guard the index, so zero and negative numbers
// from the file may be passed in.
template <class T>
bool vorhanden(const std::vector<T>& liste, int nummer) {
  return nummer >= 1 && static_cast<std::size_t>(nummer) <= liste.size() && liste[nummer - 1].definiert;
}

// Expects a line that contains '=', which the caller has checked. Blanks around the name and the
// value do not matter: "LAST_SCHRITTE = 10" gives the name LAST_SCHRITTE and the value 10. If a
// name occurs twice, the later line wins.
void steuerwert(FeModell& m, const std::string& zeile_text, int zeile) {
  const auto gleich = zeile_text.find('=');
  const std::string name = trim(zeile_text.substr(0, gleich));
  const int wert = ganz(trim(zeile_text.substr(gleich + 1)), zeile);
  if (name == "BERECHNUNG") {
    if (wert != 1 && wert != 3) fehler(zeile, "BERECHNUNG muss 1 oder 3 sein");
    m.berechnung = wert;
  } else if (name == "LAST_SCHRITTE") {
    if (wert < 1) fehler(zeile, "LAST_SCHRITTE muss mindestens 1 sein");
    m.lastSchritte = wert;
  } else if (name == "BALANCE_SCHRITTE") {
    if (wert < 1) fehler(zeile, "BALANCE_SCHRITTE muss mindestens 1 sein");
    m.balanceSchritte = wert;
  } else if (name == "ITERATION_SCHRITTE") {
    if (wert < 0) fehler(zeile, "ITERATION_SCHRITTE darf nicht negativ sein");
    m.iterationSchritte = wert;
  } else if (name == "EIGENGEWICHT-LF") {
    if (wert < 1) fehler(zeile, "EIGENGEWICHT-LF muss mindestens 1 sein");
    m.eigengewichtLf = wert;
  } else {
    fehler(zeile, "unbekannter Steuerwert \"" + name + "\"");
  }
}

// The caller must have checked the word count first, since the three words from ab on are read
// without a bounds test.
std::array<double, 3> tripel(const std::vector<std::string>& t, std::size_t ab, int zeile) {
  return {reell(t[ab], zeile), reell(t[ab + 1], zeile), reell(t[ab + 2], zeile)};
}

double abstand(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Completeness and plausibility of the model as a whole.
void pruefen(const FeModell& m) {
  // These faults belong to the model and not to one line, so they carry no line number; loads and
  // temperatures keep theirs and are reported through fehler.
  auto fail = [](const std::string& text) { throw FeFehler("FE-Eingabe: " + text); };
  if (m.knoten.empty()) fail("Abschnitt SYSKNOTEN fehlt");
  if (m.balken.empty()) fail("Abschnitt STAHLBALKEN fehlt");
  if (m.materialien.empty()) fail("Abschnitt MATERIAL fehlt");
  if (m.properties.empty()) fail("Abschnitt PROPERTY fehlt");
  for (std::size_t i = 0; i < m.materialien.size(); ++i) {
    const auto& mat = m.materialien[i];
    // Gaps in the numbering of materials are allowed and skipped here. Elements are stricter: a
    // gap in their numbering is an error.
    if (!mat.definiert) continue;
    if (!(mat.E > 0)) fail("Material " + std::to_string(i + 1) + ": E-Modul nicht positiv");
    // The shear modulus follows as E / (2 (1 + nu)), which is positive for positive E only if nu
    // lies above -1.
    if (!(mat.nu > -1)) fail("Material " + std::to_string(i + 1) + ": Schubmodul nicht positiv");
  }
  for (std::size_t i = 0; i < m.balken.size(); ++i) {
    const auto& b = m.balken[i];
    const std::string nr = "Element " + std::to_string(i + 1);
    if (!b.definiert) fail(nr + " fehlt in STAHLBALKEN");
    // The references are checked before anything is looked up through them; the property, the
    // length and the axis below index the lists without a further test.
    if (!vorhanden(m.knoten, b.knotenA) || !vorhanden(m.knoten, b.knotenE))
      fail(nr + ": Knoten nicht definiert");
    if (!vorhanden(m.materialien, b.material)) fail(nr + ": Material nicht definiert");
    if (!vorhanden(m.properties, b.property)) fail(nr + ": Querschnitt (PROPERTY) nicht definiert");
    if (!vorhanden(m.refknoten, b.refknoten)) fail(nr + ": Referenzknoten nicht definiert");
    const auto& p = m.properties[b.property - 1];
    if (!(p.A > 0) || !(p.Iy > 0) || !(p.Iz > 0) || p.It < 0 || p.Iw < 0)
      fail(nr + ": Querschnittswerte unzulässig (A, Iy, Iz > 0, It, Iw >= 0)");
    // Neither value is negative at this point, so this catches the case of both being zero; one of
    // the two is enough to resist twisting.
    if (p.It <= 0 && p.Iw <= 0) fail(nr + ": Querschnitt ohne Torsionssteifigkeit");
    const double L = FeElementlaenge(m, static_cast<int>(i) + 1);
    // Must stand before the axis is formed, since u is divided by L below.
    if (!(L > 1e-12)) fail(nr + ": Elementlänge null");
    // A release code is up to four decimal digits, each 0 or 1. Read as a whole number, leading
    // zeros vanish, so 0011 is 11 and passes. For 120 the tens digit is 120 / 10 % 10 = 2, so the
    // code is refused.
    for (int f : {b.freigabeA, b.freigabeE}) {
      if (f < 0 || f > 1111 || f % 10 > 1 || f / 10 % 10 > 1 || f / 100 % 10 > 1 || f / 1000 > 1)
        fail(nr + ": ungültiger Freigabecode " + std::to_string(f));
    }
    // Direction of the v axis: the reference point must lie off the axis.
    const auto& A = m.knoten[b.knotenA - 1].xyz;
    const auto& E = m.knoten[b.knotenE - 1].xyz;
    const auto& R = m.refknoten[b.refknoten - 1].xyz;
    // u is the unit vector along the element and r leads from its start to the reference point.
    // Subtracting the part of r along u leaves the distance from the axis. With A = (0,0,0), E =
    // (2,0,0), R = (1,0,1): u = (1,0,0), r = (1,0,1), ur = 1, and the remainder (0,0,1) has length
    // 1, so the point is accepted.
    std::array<double, 3> u{}, r{};
    for (int k = 0; k < 3; ++k) { u[k] = (E[k] - A[k]) / L; r[k] = R[k] - A[k]; }
    const double ur = u[0] * r[0] + u[1] * r[1] + u[2] * r[2];
    double quer = 0;
    for (int k = 0; k < 3; ++k) quer += (r[k] - ur * u[k]) * (r[k] - ur * u[k]);
    if (std::sqrt(quer) < 1e-9) fail(nr + ": Referenzknoten liegt auf der Stabachse");
  }
  for (const auto& l : m.lager) {
    const std::string nr = "Auflager Knoten " + std::to_string(l.knoten);
    if (!vorhanden(m.knoten, l.knoten)) fail(nr + ": Knoten nicht definiert");
    if (!vorhanden(m.refknoten, l.refknoten)) fail(nr + ": Referenzknoten nicht definiert");
    // The restraint acts along the line from its node to the reference node, and two coinciding
    // points would give no direction.
    if (abstand(m.knoten[l.knoten - 1].xyz, m.refknoten[l.refknoten - 1].xyz) < 1e-9)
      fail(nr + ": Referenzknoten fällt mit dem Knoten zusammen");
    if (!(l.feder >= 0)) fail(nr + ": Federsteifigkeit negativ");
  }
  // Runs after the element loop because FeElementlaenge needs elements whose nodes are known to
  // exist.
  for (const auto& l : m.lasten) {
    if (l.balken < 1 || static_cast<std::size_t>(l.balken) > m.balken.size())
      fehler(l.zeile, "Last auf unbekanntem Element");
    const double L = FeElementlaenge(m, l.balken);
    // The tolerance lets positions rounded in the text lie slightly past the ends: for L = 5 m it
    // is 1e-6 + 5e-9 = 1.005e-6 m.
    const double tol = 1e-6 + 1e-9 * L;
    if (l.a < -tol || l.a > L + tol) fehler(l.zeile, "Lastposition außerhalb des Elements");
    // Only codes starting with S have an end position to check; for the others e is read but not
    // tested here. The end may equal the start, but may lie before it by no more than the
    // tolerance.
    if (l.code[0] == 'S' && (l.e < -tol || l.e > L + tol || l.e < l.a - tol))
      fehler(l.zeile, "Lastende außerhalb des Elements");
  }
  for (const auto& t : m.temperaturen) {
    if (t.balken < 1 || static_cast<std::size_t>(t.balken) > m.balken.size())
      fehler(t.zeile, "Temperatur auf unbekanntem Element");
  }
}

}  // namespace

// Accepts P or M with one of the six axis letters, and S with an axis letter and L, G or M. The B
// forms exist only for U and X: "BU" and "SXB" are known, "BY" and "SYB" are not. "SYB" passes the
// outer test, matches neither inner one and falls through to the final false.
bool FeLastcodeBekannt(const std::string& c) {
  const std::string achsen = "UVWXYZ";
  auto achse = [&](char a) { return achsen.find(a) != std::string::npos; };
  if (c.size() == 2) {
    if (c[0] == 'P' || c[0] == 'M') return achse(c[1]);
    if (c[0] == 'B') return c[1] == 'U' || c[1] == 'X';
    return false;
  }
  if (c.size() == 3 && c[0] == 'S' && achse(c[1])) {
    if (c[2] == 'L' || c[2] == 'G' || c[2] == 'M') return true;
    if (c[2] == 'B') return c[1] == 'U' || c[1] == 'X';
  }
  return false;
}

// Distance between the two nodes as given; eccentricities and imperfections do not enter. b is
// 1-based and not checked, so the element and both its nodes must already be known to exist.
double FeElementlaenge(const FeModell& m, int b) {
  const auto& el = m.balken[b - 1];
  return abstand(m.knoten[el.knotenA - 1].xyz, m.knoten[el.knotenE - 1].xyz);
}

FeModell Feeinlesen(const std::string& text) {
  FeModell m;
  std::string roh;
  std::size_t anfang = 0;  // start of the next line in text
  int zeile = 0;
  Abschnitt ab = Abschnitt::keiner;
  // The variables from here on carry state from one line to the next: whether a coordinate list is
  // open, which element it belongs to, and which node the restraint lines refer to.
  bool koordliste = false;
  int auswertungsBalken = 0;
  int lagerKnoten = 0;
  bool steuerGelesen = false;
  // Lines as a stream reads them: up to each newline, the last one also
  // without its newline.
  while (anfang < text.size()) {
    // Without a further newline find returns npos, and the minimum turns that into the end of the
    // text.
    const std::size_t ende = std::min(text.find('\n', anfang), text.size());
    roh.assign(text, anfang, ende - anfang);
    anfang = ende + 1;
    // Counted before blank lines are skipped, so that the number in a message matches the line in
    // the file.
    ++zeile;
    const std::string t = trim(roh);
    if (t.empty()) continue;
    // Decided on the raw line, since the trimmed one has lost its leading blank. roh has at least
    // one character here because t is not empty.
    const bool kopf = roh[0] != ' ' && roh[0] != '\t';
    // Tested before the split into header and data lines, so both words are recognised whether or
    // not they start in column 1.
    if (ab == Abschnitt::stbalkausw && (t == "KOORDLIST" || t == "ENDLIST")) {
      if (t == "KOORDLIST") {
        // A list needs an element line before it in the same section, because the section header
        // sets auswertungsBalken back to 0. Lists cannot be nested.
        if (auswertungsBalken == 0 || koordliste) fehler(zeile, "KOORDLIST ohne Element");
        koordliste = true;
      } else {
        if (!koordliste) fehler(zeile, "ENDLIST ohne KOORDLIST");
        koordliste = false;
      }
      continue;
    }
    if (kopf) {
      if (koordliste) fehler(zeile, "ENDLIST fehlt");
      // Within STEUER a line in column 1 with '=' is a control value and not a header. RANDB has
      // to be excepted because its own header carries "TYP=" and would otherwise be taken for one.
      if (ab == Abschnitt::steuer && t.find('=') != std::string::npos && t.rfind("RANDB", 0) != 0) {
        steuerwert(m, t, zeile);
        continue;
      }
      auto neu = [&](Abschnitt a) { ab = a; };
      if (t == "STEUER") { neu(Abschnitt::steuer); steuerGelesen = true; }
      else if (t.rfind("RANDB", 0) == 0) {
        neu(Abschnitt::randb);
        const auto gleich = t.find("TYP=");
        if (gleich == std::string::npos) fehler(zeile, "RANDB ohne TYP");
        m.randbTyp = ganz(trim(t.substr(gleich + 4)), zeile);
      }
      else if (t == "SYSKNOTEN") neu(Abschnitt::sysknoten);
      else if (t == "IMPERFECTION") { neu(Abschnitt::imperfection); m.hatImperfektion = true; }
      else if (t == "REFKNOTEN") neu(Abschnitt::refknoten);
      else if (t == "STAHLBALKEN") neu(Abschnitt::stahlbalken);
      else if (t == "STBALKEXC") neu(Abschnitt::stbalkexc);
      else if (t == "STBALKAUSW") { neu(Abschnitt::stbalkausw); m.hatAuswertung = true; auswertungsBalken = 0; }
      else if (t == "MATERIAL") neu(Abschnitt::material);
      else if (t == "PROPERTY") neu(Abschnitt::property);
      else if (t.rfind("AUFLAGER", 0) == 0) {
        neu(Abschnitt::auflager);
        const auto gleich = t.find("KNOTEN=");
        if (gleich == std::string::npos) fehler(zeile, "AUFLAGER ohne KNOTEN=");
        // Everything behind "KOORDLIST"-style keywords is not allowed here: the rest of the line
        // after "KNOTEN=" must be one whole number. In "AUFLAGER KNOTEN=12" the keyword is found
        // at 9, and the text from 16 on is "12". Whether the node exists is checked in pruefen.
        lagerKnoten = ganz(trim(t.substr(gleich + 7)), zeile);
      }
      else if (t == "STBALKLAST") neu(Abschnitt::stbalklast);
      else if (t == "TEMPERATUR") neu(Abschnitt::temperatur);
      else fehler(zeile, "unbekannter Abschnitt \"" + t + "\"");
      continue;
    }
    const auto w = tokens(t);
    if (koordliste) {
      anzahl(w, 1, zeile);
      // The index holds because auswertungsBalken was set only after vorhanden had confirmed the
      // element.
      m.balken[auswertungsBalken - 1].koordliste.push_back(reell(w[0], zeile));
      continue;
    }
    switch (ab) {
      case Abschnitt::keiner:
      case Abschnitt::steuer:
      case Abschnitt::randb:
        // Control values and the RANDB type stand in column 1 and are handled above, so an
        // indented line in these states has no meaning. fehler does not return, hence no break.
        fehler(zeile, "Datenzeile außerhalb eines Abschnitts");
      case Abschnitt::sysknoten: {
        anzahl(w, 4, zeile);
        auto& k = eintrag(m.knoten, ganz(w[0], zeile), zeile, "Knoten");
        if (k.definiert) fehler(zeile, "Knoten doppelt");
        k.definiert = true;
        k.xyz = tripel(w, 1, zeile);
        break;
      }
      case Abschnitt::imperfection: {
        anzahl(w, 4, zeile);
        const int nr = ganz(w[0], zeile);
        // Unlike the node numbers of an element, this one is checked at once, so the node must be
        // defined earlier in the text. A second line for the same node replaces the first.
        if (!vorhanden(m.knoten, nr)) fehler(zeile, "Imperfektion an unbekanntem Knoten");
        m.knoten[nr - 1].imperfektion = tripel(w, 1, zeile);
        break;
      }
      case Abschnitt::refknoten: {
        anzahl(w, 4, zeile);
        auto& r = eintrag(m.refknoten, ganz(w[0], zeile), zeile, "Referenzknoten");
        if (r.definiert) fehler(zeile, "Referenzknoten doppelt");
        r.definiert = true;
        r.xyz = tripel(w, 1, zeile);
        break;
      }
      case Abschnitt::stahlbalken: {
        anzahl(w, 8, zeile);
        auto& b = eintrag(m.balken, ganz(w[0], zeile), zeile, "Element");
        if (b.definiert) fehler(zeile, "Element doppelt");
        b.definiert = true;
        b.knotenA = ganz(w[1], zeile);
        b.knotenE = ganz(w[2], zeile);
        b.material = ganz(w[3], zeile);
        b.property = ganz(w[4], zeile);
        b.refknoten = ganz(w[5], zeile);
        b.freigabeA = ganz(w[6], zeile);
        b.freigabeE = ganz(w[7], zeile);
        break;
      }
      case Abschnitt::stbalkexc: {
        anzahl(w, 7, zeile);
        const int nr = ganz(w[0], zeile);
        // The element must already have been read; the first triple goes to its start, the second
        // to its end.
        if (!vorhanden(m.balken, nr)) fehler(zeile, "Exzentrizität an unbekanntem Element");
        m.balken[nr - 1].exzA = tripel(w, 1, zeile);
        m.balken[nr - 1].exzE = tripel(w, 4, zeile);
        break;
      }
      case Abschnitt::stbalkausw: {
        if (w.size() < 4) fehler(zeile, "Auswertungszeile unvollständig");
        const int nr = ganz(w[0], zeile);
        if (!vorhanden(m.balken, nr)) fehler(zeile, "Auswertung für unbekanntes Element");
        // These three words must be whole numbers, but their values are not kept. Words beyond the
        // fourth are not looked at.
        ganz(w[1], zeile);
        ganz(w[2], zeile);
        ganz(w[3], zeile);
        auswertungsBalken = nr;
        break;
      }
      case Abschnitt::material: {
        anzahl(w, 5, zeile);
        auto& mat = eintrag(m.materialien, ganz(w[0], zeile), zeile, "Material");
        if (mat.definiert) fehler(zeile, "Material doppelt");
        mat.definiert = true;
        mat.E = reell(w[1], zeile);
        mat.nu = reell(w[2], zeile);
        mat.gamma = reell(w[3], zeile);
        mat.alphaT = reell(w[4], zeile);
        break;
      }
      case Abschnitt::property: {
        // Ten values, or twelve with the asymmetry constants ry, rz.
        if (w.size() != 12) anzahl(w, 10, zeile);
        auto& p = eintrag(m.properties, ganz(w[0], zeile), zeile, "Querschnitt");
        if (p.definiert) fehler(zeile, "Querschnitt doppelt");
        p.definiert = true;
        p.A = reell(w[1], zeile);
        p.Iy = reell(w[2], zeile);
        p.Iz = reell(w[3], zeile);
        p.It = reell(w[4], zeile);
        p.Iw = reell(w[5], zeile);
        p.ym = reell(w[6], zeile);
        p.zm = reell(w[7], zeile);
        p.typ = ganz(w[8], zeile);
        p.freiheitsgrade = ganz(w[9], zeile);
        // The two numbers are valid only as a pair: type 1 with 12 degrees of freedom or type 2
        // with 8.
        if (!((p.typ == 1 && p.freiheitsgrade == 12) || (p.typ == 2 && p.freiheitsgrade == 8)))
          fehler(zeile, "Elementtyp muss 1 12 oder 2 8 sein");
        if (w.size() == 12) {
          p.ry = reell(w[10], zeile);
          p.rz = reell(w[11], zeile);
        }
        break;
      }
      case Abschnitt::auflager: {
        anzahl(w, 4, zeile);
        if (w[0] != "T" && w[0] != "R" && w[0] != "W") fehler(zeile, "Lagerart muss T, R oder W sein");
        // Restraints are kept in the order of their lines. The result writer relies on that order:
        // it takes the reaction of restraint i in load case lf from position i * nLastfaelle + lf.
        FeLager l;
        l.knoten = lagerKnoten;
        l.art = w[0][0];
        l.nummer = ganz(w[1], zeile);
        l.refknoten = ganz(w[2], zeile);
        l.feder = reell(w[3], zeile);
        m.lager.push_back(l);
        break;
      }
      case Abschnitt::stbalklast: {
        anzahl(w, 7, zeile);
        FeLast l;
        l.balken = ganz(w[0], zeile);
        l.lastfall = ganz(w[1], zeile);
        l.code = w[2];
        l.wertA = reell(w[3], zeile);
        l.a = reell(w[4], zeile);
        l.wertE = reell(w[5], zeile);
        l.e = reell(w[6], zeile);
        // The line number is kept because element and position are checked only in pruefen, which
        // can then still name the line.
        l.zeile = zeile;
        if (l.lastfall < 1 || l.lastfall > 30000) fehler(zeile, "ungültiger Lastfall");
        if (!FeLastcodeBekannt(l.code)) fehler(zeile, "unbekannter Lasttyp \"" + l.code + "\"");
        m.lasten.push_back(l);
        break;
      }
      case Abschnitt::temperatur: {
        anzahl(w, 8, zeile);
        if (w[0] != "T") fehler(zeile, "Temperaturzeile muss mit T beginnen");
        FeTemperatur tp;
        tp.balken = ganz(w[1], zeile);
        tp.lastfall = ganz(w[2], zeile);
        if (w[3] != "Y" && w[3] != "Z") fehler(zeile, "Temperaturrichtung muss Y oder Z sein");
        tp.richtung = w[3][0];
        tp.hoehe = reell(w[4], zeile);
        tp.t0 = reell(w[5], zeile);
        tp.tPlus = reell(w[6], zeile);
        tp.tMinus = reell(w[7], zeile);
        tp.zeile = zeile;
        if (tp.lastfall < 1 || tp.lastfall > 30000) fehler(zeile, "ungültiger Lastfall");
        // A depth is required only if the two temperatures differ; with equal values there is no
        // difference across the section, and the depth may be zero.
        if (!(tp.hoehe > 1e-9) && tp.tPlus != tp.tMinus) fehler(zeile, "Querschnittshöhe null");
        m.temperaturen.push_back(tp);
        break;
      }
    }
  }
  // Reached when the text ends inside an open list, where no further header could report it.
  if (koordliste) fehler(zeile, "ENDLIST fehlt");
  // The header alone is enough; a STEUER section without any value leaves the defaults of the
  // model in force.
  if (!steuerGelesen) throw FeFehler("FE-Eingabe: Abschnitt STEUER fehlt");
  pruefen(m);
  return m;
}

FeModell FeeinlesenDatei(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  if (!datei) throw FeFehler("FE-Eingabedatei nicht lesbar: " + pfad);
  std::string inhalt;
  char puffer[1 << 16];
  // The last block is usually shorter than the buffer: read then fails but gcount is still
  // positive, so the rest is appended. The following read delivers nothing and ends the loop.
  while (datei.read(puffer, sizeof puffer) || datei.gcount() > 0)
    inhalt.append(puffer, static_cast<std::size_t>(datei.gcount()));
  return Feeinlesen(inhalt);
}

}  // namespace kernels
