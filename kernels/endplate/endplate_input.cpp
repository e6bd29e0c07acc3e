#include "kernels/endplate/endplate_input.h"

#include <cmath>
#include <map>
#include <optional>

#include "kernels/endplate/endplate_data.h"
#include "kernels/keyword_file/keyword_line.h"

namespace endplate {

namespace {

using keyword_file::FileKind;

const std::vector<std::string> keys = {"Profil", "Pr.h",     "Pr.b1",    "Pr.t1",    "Pr.b2",   "Pr.t2", "Pr.s",
                                       "Pr.r",   "Nachweis", "la",       "Material", "Buendig", "Vardo", "Reihe",
                                       "Oben",   "Rund",     "Schr_art", "Myd",      "Vzd",     "Nd",    "dd",
                                       "u",      "gm",       "as",       "af1",      "af2",     "Datei"};

int second_code(const std::string& key) {
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k] == key) return static_cast<int>(k + 1);
  return 0;
}

// Collects the faults while the values are read.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& lines) : lines_(lines) {}

  // The number of a key; a fault when it is missing or not a number.
  std::optional<double> number(const std::string& key) {
    const auto at = keyword_file::find_key(lines_, key);
    if (!at) {
      add(fault::unreadable, key, "Eingabewert " + key + " fehlt");
      return std::nullopt;
    }
    const auto v = keyword_file::read_real(keyword_file::value_text(lines_[*at], FileKind::arb1));
    if (!v) {
      add(fault::bad_value, key, "Eingabewert " + key + " ist keine Zahl");
      return std::nullopt;
    }
    return v;
  }

  // An option: a whole number from first to last.
  int option(const std::string& key, int first, int last) {
    const auto v = number(key);
    if (!v) return first;
    const double rounded = std::round(*v);
    if (std::fabs(*v - rounded) > 1e-9 || rounded < first || rounded > last) {
      add(fault::option_range, key,
          "Auswahl " + key + " außerhalb " + std::to_string(first) + " bis " + std::to_string(last));
      return first;
    }
    return static_cast<int>(rounded);
  }

  // A real with lower <= value (or < when strict) and value <= upper.
  double real(const std::string& key, double lower, bool strict, double upper) {
    const auto v = number(key);
    if (!v) return 0;
    if ((strict ? *v <= lower : *v < lower) || *v > upper) {
      add(fault::bad_value, key, "Eingabewert " + key + " außerhalb des zulässigen Bereichs");
      return 0;
    }
    return *v;
  }

  void add(int code, const std::string& key, const std::string& text) {
    faults.push_back({code, second_code(key), text});
  }

  std::vector<Fault> faults;

 private:
  const std::vector<std::string>& lines_;
};

// Largest section dimension the kernel accepts [mm] (ours: beyond the rolled
// and usual welded sections; keeps every result inside the file's forms).
constexpr double max_dimension = 5000.0;
constexpr double min_part_thickness = 3.0;  // [mm]
// Largest design force [kN, kNm]: the "%8.3lf" forms of the callers reach
// 99999.999 in 9 columns.
constexpr double max_force = 99999.999;

}  // namespace

const std::vector<std::string>& input_keys() { return keys; }

InputResult read_input(const std::vector<std::string>& lines) {
  Reader in(lines);
  JointInput j;
  j.profil = in.option("Profil", 0, 2);
  // Flanges and web at least 3 mm thick: a fillet weld of the smallest
  // throat 2 mm needs 0.7 t >= 2 (Element 519).
  j.h = in.real("Pr.h", 0, true, max_dimension);
  j.b1 = in.real("Pr.b1", 0, true, max_dimension);
  j.t1 = in.real("Pr.t1", min_part_thickness, false, max_dimension);
  j.b2 = in.real("Pr.b2", 0, true, max_dimension);
  j.t2 = in.real("Pr.t2", min_part_thickness, false, max_dimension);
  j.s = in.real("Pr.s", min_part_thickness, false, max_dimension);
  // A section of plates has no root radius; a rolled one needs it.
  if (j.profil != 2) j.r = in.real("Pr.r", 0, false, max_dimension);
  j.nachweis = in.option("Nachweis", 0, 2);
  if (j.nachweis == 2) j.la = in.real("la", 0, true, max_dimension);
  j.material = in.option("Material", 0, 1);
  j.buendig = in.option("Buendig", 0, 1);
  j.vardo = in.option("Vardo", 0, 1);
  j.reihe = in.option("Reihe", 0, 1);
  if (j.buendig == 0) j.oben = in.option("Oben", 0, 2);
  j.rund = in.option("Rund", 0, 1);
  j.schr_art = in.option("Schr_art", 0, bolt_type_count - 1);
  j.Myd = in.real("Myd", -max_force, false, max_force);
  j.Vzd = in.real("Vzd", -max_force, false, max_force);
  j.Nd = in.real("Nd", -max_force, false, max_force);
  // Hole clearance: 0 (fitted bolts) to 3 mm (ours; the usual clearances
  // of end-plate joints are 1 and 2 mm).
  j.dd = in.real("dd", 0, false, 3.0);
  j.u = in.real("u", 0, true, 1.0);
  // gamma_M: 0 takes 1.1 (Element 720); otherwise 1.0 to 2.0.
  j.gm = in.real("gm", 0, false, 2.0);
  if (j.gm > 0 && j.gm < 1.0) in.add(fault::bad_value, "gm", "Eingabewert gm kleiner als 1.0");
  if (j.gm == 0) j.gm = gamma_M_default;
  j.as = in.real("as", 0, false, 100.0);
  j.af1 = in.real("af1", 0, false, 100.0);
  j.af2 = in.real("af2", 0, false, 100.0);
  j.kernel_listing = in.option("Datei", 0, 1);
  if (!in.faults.empty()) return in.faults;

  // The section itself.
  std::vector<Fault> geometry;
  if (j.h <= j.t1 + j.t2) geometry.push_back({fault::web_height, 0, "Steghöhe nicht positiv: h <= t1 + t2"});
  if (j.s >= j.b1 || j.s >= j.b2)
    geometry.push_back({fault::web_thickness, j.s >= j.b1 ? 1 : 2, "Steg nicht schmaler als der Flansch"});
  if (geometry.empty() && j.profil != 2 && (j.s + 2 * j.r >= std::min(j.b1, j.b2) || 2 * j.r >= j.h - j.t1 - j.t2))
    geometry.push_back({fault::root_radius, 0, "Ausrundungsradius passt nicht in den Querschnitt"});
  const double parts[3] = {j.t1, j.t2, j.s};
  for (int k = 0; k < 3; ++k)
    if (parts[k] > max_product_thickness)
      geometry.push_back({fault::product_thickness, k + 1, "Erzeugnisdicke über 80 mm (DIN 18800-1 Tab. 1)"});
  // Given throats: at most 0.7 of the thinner part, DIN 18800-1 Element 519.
  const double given[3] = {j.as, j.af1, j.af2};
  const double part[3] = {j.s, j.t1, j.t2};
  for (int k = 0; k < 3; ++k)
    if (given[k] > 0.7 * part[k] + 1e-9)
      geometry.push_back({fault::weld_too_thick, k + 1, "Kehlnahtdicke größer als 0.7 t (El. 519)"});
  if (!geometry.empty()) return geometry;
  return j;
}

}  // namespace endplate
