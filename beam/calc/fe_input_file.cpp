#include "beam/calc/fe_input_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "beam/calc/fe_loads.h"
#include "beam/calc/fe_nodes.h"
#include "beam/calc/fe_preparation.h"
#include "beam/calc/kernel_status.h"
#include "platform/records/records.h"
#include "platform/system/files.h"

namespace kavo2 {

namespace {

constexpr int fe_unit = 63;
constexpr double Iyz_negligible = 1e-9;     // part of Iy + Iz below which the section axes are principal
constexpr double wagner_negligible = 1e-9;  // m
constexpr double material_minimum = 1e-9;

// The numbers as the solver reads them: "%hi", "%lf" (six decimals) and
// "%lg" (six significant digits); a negative zero is written as 0.
std::string hi(int value) { return std::to_string(value); }
std::string lf(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value + 0.0);
  return text;
}
std::string lg(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value + 0.0);
  return text;
}

bool has_x_restraint(const Netzknoten& n) { return n.Tx != 0.0 || n.Rx != 0.0 || n.Wx != 0.0; }
bool has_y_restraint(const Netzknoten& n) { return n.Ty != 0.0 || n.Ry != 0.0; }
bool has_z_restraint(const Netzknoten& n) { return n.Tz != 0.0 || n.Rz != 0.0; }

bool is_temperature_item(const Elementlast& l) { return l.code.size() >= 3 && l.code[2] == 'T'; }

// A moment about an axis acts in the plane across it.
bool is_moment_item(const Elementlast& l) {
  return l.code[0] == 'M' || (l.code[0] == 'S' && l.code.size() >= 3 && l.code[2] == 'M');
}

const Qswert* section_of(const Ergebnismodell& e, const Netzknoten& node) {
  return node.qs < e.section_records.size() ? &e.section_records[node.qs] : nullptr;
}

// A load item in the solver's axes: the local V and W items of a turned
// element split into the principal axes, v' = v c + w s, w' = -v s + w c;
// a part whose values are both 0 is left out.
std::vector<Elementlast> in_principal_axes(const Elementlast& item, const Hauptachsen& axes) {
  if (!axes.turned || item.code.size() < 2 || (item.code[1] != 'V' && item.code[1] != 'W')) return {item};
  const bool along_v = item.code[1] == 'V';
  const double to_v = along_v ? axes.c : axes.s;
  const double to_w = along_v ? -axes.s : axes.c;
  std::vector<Elementlast> out;
  for (auto [axis, factor] : {std::pair{'V', to_v}, std::pair{'W', to_w}}) {
    Elementlast part = item;
    part.code[1] = axis;
    part.value_start = item.value_start * factor;
    part.value_end = item.value_end * factor;
    if (part.value_start != 0.0 || part.value_end != 0.0) out.push_back(part);
  }
  return out;
}

// A temperature gradient across y or z in the solver's axes: the gradient
// vector splits like a force; each part keeps the depth of the item's
// direction, so that its curvature is the turned share of the item's.
struct Temperaturteil {
  char axis = 'Z';
  double depth = 0.0;
  double factor = 1.0;
};
std::vector<Temperaturteil> temperature_parts(const Elementlast& item, const Qswert& q, const Hauptachsen& axes) {
  const char axis = item.code[1];
  const double depth = axis == 'Y' ? q.ymax - q.ymin : q.zmax - q.zmin;
  if (!axes.turned) return {{axis, depth, 1.0}};
  const bool along_y = axis == 'Y';
  std::vector<Temperaturteil> out;
  const double to_y = along_y ? axes.c : axes.s;
  const double to_z = along_y ? -axes.s : axes.c;
  if (to_y != 0.0) out.push_back({'Y', depth, to_y});
  if (to_z != 0.0) out.push_back({'Z', depth, to_z});
  return out;
}

// The lines of the file.
class Lines {
 public:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& all() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The solver's own file: plain text, each line ended by a line feed.
int write_file(const std::filesystem::path& file, const std::vector<std::string>& lines, bool complete) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (!platform::write_host_file_atomic(file.string(), text, platform::Durability::renamed)) return -1;
  return complete ? 0 : -1;
}

// Removes the result file of an earlier run, so that no reader takes it for
// this run's; a missing file is no error.
void delete_old_result(const std::filesystem::path& file) {
  auto& records = platform::records();
  if (records.open_host(fe_unit, file, platform::Status::Old, platform::Form::Formatted,
                        platform::Access::Sequential) == platform::ios::ok)
    records.close(fe_unit, platform::Disposition::Delete);
}

}  // namespace

std::string fe_input_name(bool second_order) { return second_order ? "fe000001.000" : "fe000000.000"; }
std::string fe_result_name(bool second_order) { return second_order ? "fe000001.001" : "fe000000.001"; }

// The second moments about the turned axes v = (c, s), w = (-s, c):
// Iv = Iy c² + Iz s² - 2 Iyz s c and Iw = Iy s² + Iz c² + 2 Iyz s c; at the
// principal angle these are I1 and I2.
Hauptachsen principal_axes(const Qswert& q) {
  Hauptachsen a;
  a.Iy = q.Iy;
  a.Iz = q.Iz;
  a.ym = q.ym;
  a.zm = q.zm;
  if (!(std::fabs(q.Iyz) > Iyz_negligible * (std::fabs(q.Iy) + std::fabs(q.Iz)))) return a;
  const double theta = q.Win * std::numbers::pi / 180.0;
  a.turned = true;
  a.c = std::cos(theta);
  a.s = std::sin(theta);
  a.Iy = q.Iy * a.c * a.c + q.Iz * a.s * a.s - 2.0 * q.Iyz * a.s * a.c;
  a.Iz = q.Iy * a.s * a.s + q.Iz * a.c * a.c + 2.0 * q.Iyz * a.s * a.c;
  a.ym = q.ym * a.c + q.zm * a.s;
  a.zm = -q.ym * a.s + q.zm * a.c;
  return a;
}

// Each part is one plate segment: its mid-line runs between the middles of
// the first and the last corner pair, its thickness is the part's. Along
// the segment the integrands are cubic, so Simpson's rule with the middle
// of the segment is exact: ∫ f dA = t L / 6 (f(a) + 4 f(m) + f(b)).
Wagnerwerte wagner_constants(const Qswert& q, const Hauptachsen& axes) {
  double Iz_ry = 0.0;  // ∫ z (y² + z²) dA
  double Iy_rz = 0.0;  // ∫ y (y² + z²) dA
  for (const Teilsatz& part : q.parts) {
    const std::size_t n = part.corners.size();
    if (n < 4) continue;
    const std::size_t half = n / 2;
    auto middle = [&](std::size_t i) {
      const Ecksatz& a = part.corners[i];
      const Ecksatz& b = part.corners[n - 1 - i];
      const double y = (a.y + b.y) / 2.0;
      const double z = (a.z + b.z) / 2.0;
      return std::pair{y * axes.c + z * axes.s, -y * axes.s + z * axes.c};
    };
    const auto [ya, za] = middle(0);
    const auto [yb, zb] = middle(half - 1);
    const double ym = (ya + yb) / 2.0, zm = (za + zb) / 2.0;
    const double L = std::hypot(yb - ya, zb - za);
    const double t = std::fabs(part.t);
    auto fz = [](double y, double z) { return z * (y * y + z * z); };
    auto fy = [](double y, double z) { return y * (y * y + z * z); };
    Iz_ry += t * L / 6.0 * (fz(ya, za) + 4.0 * fz(ym, zm) + fz(yb, zb));
    Iy_rz += t * L / 6.0 * (fy(ya, za) + 4.0 * fy(ym, zm) + fy(yb, zb));
  }
  Wagnerwerte w;
  if (axes.Iy > 0.0) w.ry = Iz_ry / axes.Iy - 2.0 * axes.zm;
  if (axes.Iz > 0.0) w.rz = Iy_rz / axes.Iz - 2.0 * axes.ym;
  w.doubly_symmetric =
      std::fabs(w.ry) < wagner_negligible && std::fabs(w.rz) < wagner_negligible && axes.ym == 0.0 && axes.zm == 0.0;
  return w;
}

namespace {

// The reference nodes of the restraint groups of a supported node.
struct Groups {
  int x = 0, y = 0, z = 0;
};

// What the sections of one file share: the model, the results, the nodes
// of the run, the inclination of the beam, the principal axes of the
// sections and the lines written so far.
struct FeFile {
  FeFile(const Eingabemodell& model, const Rechkern& kern, const Ergebnismodell& results)
      : m(model),
        e(results),
        nodes(kern.rechzustand.netzknoten),
        second_run(model.theorie != 0),
        second_order(kern.rechzustand.zweiteOrdnung != 0),
        self_weight(model.werkstoff3[0] != 0.0),
        s(model.geometrieArt == 1 ? kern.rechzustand.sin_angle : 0.0),
        c(model.geometrieArt == 1 ? kern.rechzustand.cos_angle : 1.0),
        n(nodes.size()),
        elements(n > 0 ? n - 1 : 0),
        axes(results.section_records.size()) {
    for (std::size_t k = 0; k < results.section_records.size(); ++k)
      axes[k] = principal_axes(results.section_records[k]);
  }
  Hauptachsen axes_of(const Netzknoten& node) const { return node.qs < axes.size() ? axes[node.qs] : Hauptachsen{}; }

  const Eingabemodell& m;
  const Ergebnismodell& e;
  const std::vector<Netzknoten>& nodes;
  const bool second_run, second_order, self_weight;
  const double s, c;  // sine and cosine of the inclination (0, 1 for a plane beam)
  const std::size_t n, elements;
  std::vector<Hauptachsen> axes;
  std::vector<Groups> groups;  // per node
  Lines out;
};

// Control values and the boundary type.
void control_values(FeFile& f) {
  const bool second_run = f.second_run;
  const bool self_weight = f.self_weight;
  Lines& out = f.out;
  out.add("");
  out.add("STEUER");
  out.add("BERECHNUNG=" + hi(second_run ? 3 : 1));
  if (second_run) {
    out.add("LAST_SCHRITTE=1");
    out.add("BALANCE_SCHRITTE=300");
    out.add("ITERATION_SCHRITTE=0");
  }
  if (self_weight) out.add("EIGENGEWICHT-LF=1");
  out.add("");
  out.add("RANDB TYP=12");
  out.add("");
}

// The system nodes.
void system_nodes(FeFile& f) {
  const std::vector<Netzknoten>& nodes = f.nodes;
  const std::size_t n = f.n;
  Lines& out = f.out;
  out.add("SYSKNOTEN");
  for (std::size_t i = 0; i < n; ++i)
    out.add(" " + hi(static_cast<int>(i + 1)) + " " + lf(nodes[i].x) + " " + lf(nodes[i].y) + " " + lf(nodes[i].z));
  out.add("");
}

// The imperfections of the second-order run, when any node has one.
void imperfections(FeFile& f) {
  const std::vector<Netzknoten>& nodes = f.nodes;
  const double s = f.s;
  const double c = f.c;
  const std::size_t n = f.n;
  Lines& out = f.out;
  if (std::any_of(nodes.begin(), nodes.end(),
                  [](const Netzknoten& k) { return k.imperfY != 0.0 || k.imperfZ != 0.0; })) {
    out.add("IMPERFECTION");
    for (std::size_t i = 0; i < n; ++i)
      out.add(" " + hi(static_cast<int>(i + 1)) + " " + lf(nodes[i].imperfZ * s) + " " + lf(nodes[i].imperfY) + " " +
              lf(nodes[i].imperfZ * c));
    out.add("");
  }
}

void reference_nodes(FeFile& f) {
  const std::vector<Netzknoten>& nodes = f.nodes;
  const double s = f.s;
  const double c = f.c;
  const std::size_t n = f.n;
  const std::size_t elements = f.elements;
  std::vector<Groups>& groups = f.groups;
  Lines& out = f.out;
  const auto axes_of = [&f](const Netzknoten& node) { return f.axes_of(node); };
  // Reference nodes: an element's lies along its first principal axis, one
  // metre from its start node; v = cos theta y + sin theta w with w the
  // normal of the unturned element in the x-z plane.
  out.add("REFKNOTEN");
  for (std::size_t i = 0; i < elements; ++i) {
    const Netzknoten& k = nodes[i];
    const Hauptachsen a = axes_of(k);
    out.add(" " + hi(static_cast<int>(i + 1)) + " " + lf(k.x + a.s * s) + " " + lf(k.y + a.c) + " " +
            lf(k.z + a.s * c));
  }
  int reference = static_cast<int>(n);
  groups.assign(n, Groups{});
  for (std::size_t i = 0; i < n; ++i) {
    const Netzknoten& k = nodes[i];
    if (has_x_restraint(k)) {
      groups[i].x = reference;
      out.add(" " + hi(reference++) + " " + lf(k.x + 1.0) + " " + lf(k.y) + " " + lf(k.z));
    }
    if (has_y_restraint(k)) {
      groups[i].y = reference;
      out.add(" " + hi(reference++) + " " + lf(k.x) + " " + lf(k.y + 1.0) + " " + lf(k.z));
    }
    if (has_z_restraint(k)) {
      groups[i].z = reference;
      out.add(" " + hi(reference++) + " " + lf(k.x) + " " + lf(k.y) + " " + lf(k.z + 1.0));
    }
  }
  out.add("");
}

// The elements with their releases, their axis offsets and the output
// stations of the first-order run.
void beam_elements(FeFile& f) {
  const std::vector<Netzknoten>& nodes = f.nodes;
  const bool second_run = f.second_run;
  const double s = f.s;
  const double c = f.c;
  const std::size_t elements = f.elements;
  Lines& out = f.out;
  out.add("STAHLBALKEN");
  for (std::size_t i = 0; i < elements; ++i) {
    const int nr = static_cast<int>(i + 1);
    out.add(" " + hi(nr) + " " + hi(nr) + " " + hi(nr + 1) + " 1 " + hi(nodes[i].qs + 1) + " " + hi(nr) + " " +
            hi(start_release(nodes[i])) + " " + hi(end_release(nodes[i + 1])));
  }
  out.add("");

  bool offsets = false;
  for (std::size_t i = 0; i < elements; ++i) offsets = offsets || nodes[i].ey != 0.0 || nodes[i].ez != 0.0;
  if (offsets) {
    out.add("STBALKEXC");
    for (std::size_t i = 0; i < elements; ++i) {
      const Netzknoten& k = nodes[i];
      if (k.ey == 0.0 && k.ez == 0.0) continue;
      const std::string triple = " " + lf(k.ez * s) + " " + lf(k.ey) + " " + lf(k.ez * c);
      out.add(" " + hi(static_cast<int>(i + 1)) + triple + triple);
    }
    out.add("");
  }

  if (!second_run) {
    out.add("STBALKAUSW");
    for (std::size_t i = 0; i < elements; ++i) {
      const std::string nr = hi(static_cast<int>(i + 1));
      out.add(" " + nr + " 1 " + nr + " 1 L M");
      if (nodes[i].koordpunkte.empty()) continue;
      out.add("KOORDLIST");
      for (const Koordpunkt& p : nodes[i].koordpunkte)
        if (p.position != 0.0) out.add("  " + lf(p.position));
      out.add("ENDLIST");
    }
    out.add("");
  }
}

// The material: false when a value is below the least the solver takes.
bool material(FeFile& f) {
  const Eingabemodell& m = f.m;
  const bool second_order = f.second_order;
  Lines& out = f.out;
  out.add("MATERIAL");
  const double E = m.werkstoff1[0];
  const double G = m.werkstoff1[1];
  const double gammaM = m.werkstoff3[3];
  if (E < material_minimum || G < material_minimum || gammaM < material_minimum) return false;
  const double unit_weight = second_order ? m.werkstoff3[0] * m.werkstoff3[2] : m.werkstoff3[0];
  out.add(" 1 " + lg(E / gammaM) + " " + lg(E / G / 2.0 - 1.0) + " " + lg(unit_weight) + " " + lg(m.werkstoff4[0]));
  out.add("");

  return true;
}

// The used sections in principal axes.
void properties(FeFile& f) {
  const Ergebnismodell& e = f.e;
  const std::vector<Netzknoten>& nodes = f.nodes;
  const std::size_t elements = f.elements;
  const std::vector<Hauptachsen>& axes = f.axes;
  Lines& out = f.out;
  out.add("PROPERTY");
  for (std::size_t k = 0; k < e.section_records.size(); ++k) {
    if (std::none_of(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(elements),
                     [k](const Netzknoten& node) { return node.qs == k; }))
      continue;
    const Qswert& q = e.section_records[k];
    const Hauptachsen& a = axes[k];
    std::string line = " " + hi(static_cast<int>(k + 1)) + " " + lg(q.Ax) + " " + lg(a.Iy) + " " + lg(a.Iz) + " " +
                       lg(q.It) + " " + lg(q.Iom) + " " + lg(a.ym) + " " + lg(a.zm) + (q.Iom != 0.0 ? " 1 12" : " 2 8");
    const Wagnerwerte w = wagner_constants(q, a);
    if (!w.doubly_symmetric) line += " " + lg(w.ry) + " " + lg(w.rz);
    out.add(line);
  }
  out.add("");
}

// The supports, node by node.
void supports(FeFile& f) {
  const std::vector<Netzknoten>& nodes = f.nodes;
  const std::size_t n = f.n;
  std::vector<Groups>& groups = f.groups;
  Lines& out = f.out;
  for (std::size_t i = 0; i < n; ++i) {
    const Netzknoten& k = nodes[i];
    if (!has_x_restraint(k) && !has_y_restraint(k) && !has_z_restraint(k)) continue;
    out.add("AUFLAGER KNOTEN=" + hi(static_cast<int>(i + 1)));
    int number = 1;
    auto restraint = [&](const char* kind, double spring, int group) {
      if (spring != 0.0) out.add(std::string(" ") + kind + " " + hi(number++) + " " + hi(group) + " " + lf(spring));
    };
    restraint("T", k.Tx, groups[i].x);
    restraint("R", k.Rx, groups[i].x);
    restraint("W", k.Wx, groups[i].x);
    restraint("T", k.Ty, groups[i].y);
    restraint("R", k.Ry, groups[i].y);
    restraint("T", k.Tz, groups[i].z);
    restraint("R", k.Rz, groups[i].z);
    out.add("");
  }
}

// The load items in principal axes.
void element_loads(FeFile& f) {
  const Eingabemodell& m = f.m;
  const std::vector<Netzknoten>& nodes = f.nodes;
  const bool second_run = f.second_run;
  const bool second_order = f.second_order;
  const bool self_weight = f.self_weight;
  const std::size_t elements = f.elements;
  Lines& out = f.out;
  const auto axes_of = [&f](const Netzknoten& node) { return f.axes_of(node); };
  out.add("STBALKLAST");
  auto load_line = [&](std::size_t i, const Elementlast& l) {
    out.add(" " + hi(static_cast<int>(i + 1)) + " " + hi(l.load_case + 1) + " " + l.code + " " + lf(l.value_start) +
            " " + lf(l.start) + " " + lf(l.value_end) + " " + lf(l.end));
  };
  for (std::size_t i = 0; i < elements; ++i)
    for (const Elementlast& l : nodes[i].elementlasten)
      if (!is_temperature_item(l))
        for (const Elementlast& part : in_principal_axes(l, axes_of(nodes[i]))) load_line(i, part);
  if (!second_run && second_order) {
    // A plane that carries no load takes a unit line load of alternating
    // sign from support to support in load case 1: its deflection is the
    // shape of an imperfection that follows the first-order deflection.
    double W = -1.0, V = -1.0;
    for (std::size_t i = 0; i < elements; ++i)
      for (const Elementlast& l : nodes[i].elementlasten) {
        const char axis = l.code[1];
        const bool in_v = axis == 'V' || axis == 'Y';
        const bool in_w = axis == 'W' || axis == 'Z';
        if (is_moment_item(l)) {
          if (in_v) W = 0.0;
          if (in_w) V = 0.0;
        } else {
          if (in_v) V = 0.0;
          if (in_w) W = 0.0;
        }
      }
    if (self_weight) W = 0.0;
    auto unit_loads = [&](double value, const char* code, double Netzknoten::*restraint) {
      for (std::size_t i = 0; i < elements; ++i) {
        if (nodes[i].*restraint != 0.0) value = -value;
        Elementlast l;
        l.code = code;
        l.value_start = l.value_end = value;
        l.start = 0.0;
        l.end = nodes[i].elementlaenge;
        for (const Elementlast& part : in_principal_axes(l, axes_of(nodes[i]))) load_line(i, part);
      }
    };
    if (W != 0.0 && !m.richtung[direction_z].bereiche.empty()) unit_loads(W, "SWL", &Netzknoten::Tz);
    if (V != 0.0 && !m.richtung[direction_y].bereiche.empty()) unit_loads(V, "SVL", &Netzknoten::Ty);
  }
  out.add("");
}

// The temperature loads.
void temperatures(FeFile& f) {
  const Ergebnismodell& e = f.e;
  const std::vector<Netzknoten>& nodes = f.nodes;
  const std::size_t elements = f.elements;
  Lines& out = f.out;
  const auto axes_of = [&f](const Netzknoten& node) { return f.axes_of(node); };
  out.add("TEMPERATUR");
  for (std::size_t i = 0; i < elements; ++i) {
    const Qswert* q = section_of(e, nodes[i]);
    for (const Elementlast& l : nodes[i].elementlasten) {
      if (!is_temperature_item(l) || q == nullptr) continue;
      for (const Temperaturteil& t : temperature_parts(l, *q, axes_of(nodes[i])))
        out.add(std::string(" T ") + hi(static_cast<int>(i + 1)) + " " + hi(l.load_case + 1) + " " + t.axis + " " +
                lf(t.depth) + " " + lf(0.0) + " " + lf(l.value_end * t.factor) + " " + lf(l.value_start * t.factor));
    }
  }
  out.add("");
}

}  // namespace

// The file, section by section (every number 1-based):
//  control values, boundary type, system nodes, imperfections of the
//  second-order run, reference nodes (one per element, then one per
//  restraint group of every supported node), the elements with their
//  releases, axis offsets, output stations of the first-order run,
//  material, the used sections in principal axes, the supports, the load
//  items and the temperature loads.
// Self weight of a second-order calculation acts with its factor like
// every other load of that run.
int Feeingab(const Eingabemodell& m, Rechkern& kern, const Ergebnismodell& e, const std::filesystem::path& dir) {
  FeFile f(m, kern, e);
  control_values(f);
  system_nodes(f);
  imperfections(f);
  reference_nodes(f);
  beam_elements(f);
  if (!material(f)) return write_file(dir / fe_input_name(f.second_run), f.out.all(), false);
  properties(f);
  supports(f);
  element_loads(f);
  temperatures(f);
  if (write_file(dir / fe_input_name(f.second_run), f.out.all(), true) != 0) return -1;
  delete_old_result(dir / fe_result_name(f.second_run));
  return 0;
}

int Gelenkachsen(Rechkern& kern) {
  const auto& nodes = kern.rechzustand.netzknoten;
  const auto& values = kern.ergebnis.section_records;
  auto one_plane = [](int code) { return ((code / 100) % 10) != ((code / 10) % 10); };
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    if (nodes[i].qs >= values.size() || !principal_axes(values[nodes[i].qs]).turned) continue;
    if (one_plane(start_release(nodes[i])) || one_plane(end_release(nodes[i + 1]))) {
      set_error(kern.fehler, step_input_checks, check_hinge_turned_axes);
      kern.fehler.Code4 = static_cast<std::int32_t>(i);
      return -1;
    }
  }
  return 0;
}

// The steps in the order of an analysis run; each failure ends the run
// with its error record.
int Femodell(Rechkern& kern, const std::filesystem::path& dir) {
  const bool second_run = kern.eingabe.theorie != 0;
  Kstatus(second_run ? "FEM-Rechenkern Th.II. O." : "FEM-Rechenkern Th. I. O.");
  auto fail = [&kern](std::int32_t detail) {
    set_error(kern.fehler, step_fe, detail);
    return -1;
  };
  if (Fenetz(kern) != 0) return fail(1);
  if (Gelenkachsen(kern) != 0) return -1;
  if (Lastvert(kern) != 0) return -1;
  if (Lfnum(kern.eingabe, kern) != 0) return fail(1);
  if (Koordli(kern.eingabe, kern) != 0) return fail(1);
  Imperf(kern.eingabe, kern, kern.ergebnis);
  Neigung(kern.eingabe, kern);
  Stablang(kern);
  if (Feeingab(kern.eingabe, kern, kern.ergebnis, dir) != 0) return fail(3);
  return 0;
}

}  // namespace kavo2
