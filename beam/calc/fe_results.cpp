#include "beam/calc/fe_results.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <new>

#include "beam/calc/fe_input_file.h"
#include "beam/calc/line_scan.h"
#include "kernels/fea/malvex.h"
#include "platform/records/records.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int result_unit = 64;  // the solver's result file (63 its input file)

// A station of the second run lies on a first-order station within this
// distance [m].
constexpr double merge_distance = 1e-4;
// A support node lies on a joint of its direction within this distance [m].
constexpr double joint_tolerance = 1e-9;

// The reader's failure: the detail code for the error record.
struct ResultFailure {
  std::int32_t detail;
};

[[noreturn]] void bad_file() { throw ResultFailure{fe_result_file_bad}; }

// The result file, line by line; the unit is closed when the reader goes.
class ResultLines {
 public:
  explicit ResultLines(std::string_view file) {
    if (records().open(result_unit, file, platform::Status::Old, platform::Form::Formatted,
                       platform::Access::Sequential) != platform::ios::ok)
      throw ResultFailure{fe_result_file_open};
    open_ = true;
  }
  ~ResultLines() {
    if (open_) records().close(result_unit);
  }
  ResultLines(const ResultLines&) = delete;
  ResultLines& operator=(const ResultLines&) = delete;

  // The next line; false at the end of the file.
  bool next(std::string& line) {
    line.clear();
    return records().read(result_unit, "(A)", {line}) == platform::ios::ok;
  }
  // The next line inside a block: the file must not end there.
  void inside(std::string& line) {
    if (!next(line)) bad_file();
  }
  void close() {
    open_ = false;
    if (records().close(result_unit) != platform::ios::ok) throw ResultFailure{fe_result_file_open};
  }

 private:
  bool open_ = false;
};

// One station as the solver gives it: the local position and the seven
// deformations, then the eight internal forces.
struct StationLines {
  std::array<double, 8> first{};
  std::array<double, 8> second{};
};

bool eight_reals(std::string_view line, std::array<double, 8>& v) {
  LineScan scan(line);
  for (double& x : v)
    if (!scan.real(x)) return false;
  return true;
}

// An element header "element load-case".
bool element_header(std::string_view line, std::int16_t& element, std::int16_t& load_case) {
  LineScan scan(line);
  return scan.i16(element) && scan.i16(load_case);
}

// The stations of one element and load case, in the file's order.
struct StationGroup {
  std::int16_t element = 0;
  std::int16_t load_case = 0;
  std::vector<StationLines> stations;
};

// A reaction line: system node, kind, support reference node, load case
// and value (the short form repeats node, kind and reference node of the
// line before).
struct ReactionLine {
  std::int16_t node = 0;
  std::string kind;
  std::int16_t reference = 0;
  std::int16_t load_case = 0;
  double value = 0.0;
};

// Skips the caption lines of a block.
void skip(ResultLines& file, int lines) {
  std::string line;
  for (int i = 0; i < lines; ++i) file.inside(line);
}

// The body of a station block, up to its closing "*".
void read_station_block(ResultLines& file, std::vector<StationGroup>& groups) {
  skip(file, 5);
  std::string line;
  std::string second;
  for (;;) {
    file.inside(line);
    if (!line.empty() && line.front() == '*') return;
    StationGroup group;
    StationLines station;
    if (eight_reals(line, station.first)) {
      file.inside(second);
      if (groups.empty() || !eight_reals(second, station.second)) bad_file();
      groups.back().stations.push_back(station);
    } else if (element_header(line, group.element, group.load_case)) {
      groups.push_back(std::move(group));
    } else {
      bad_file();
    }
  }
}

// The body of a reaction block, up to its closing "*".
void read_reaction_block(ResultLines& file, std::vector<ReactionLine>& reactions) {
  skip(file, 4);
  std::string line;
  for (;;) {
    file.inside(line);
    if (!line.empty() && line.front() == '*') return;
    ReactionLine r;
    double unused = 0.0;
    LineScan full(line);
    if (full.i16(r.node) && full.word(r.kind) && full.i16(r.reference) && full.real(unused) && full.i16(r.load_case) &&
        full.real(r.value)) {
      if (r.kind.size() > 5) bad_file();
      reactions.push_back(r);
      continue;
    }
    LineScan repeated(line);
    ReactionLine s;
    if (reactions.empty() || !repeated.i16(s.load_case) || !repeated.real(s.value)) bad_file();
    r = reactions.back();
    r.load_case = s.load_case;
    r.value = s.value;
    reactions.push_back(r);
  }
}

// Turns a pair of components from the principal axes (v, w) of a turned
// element back into the section axes (y, z): y = c v - s w, z = s v + c w.
void turn_back(double c, double s, double& y, double& z) {
  const double v = y;
  const double w = z;
  y = c * v - s * w;
  z = s * v + c * w;
}

// The station record of one station of the element starting at |node|.
Station station_record(const ResultNode& node, const StationLines& lines) {
  std::array<double, 8> d = lines.first;   // position, Wx, Wy, Wz, Fix, Fiy, Fiz, Fix'
  std::array<double, 8> f = lines.second;  // Nx, Vy, Vz, Mx, My, Mz, Bx, Mp
  if (node.s != 0.0 || node.c != 1.0) {
    turn_back(node.c, node.s, d[2], d[3]);
    turn_back(node.c, node.s, d[5], d[6]);
    turn_back(node.c, node.s, f[1], f[2]);
    turn_back(node.c, node.s, f[4], f[5]);
  }
  Station s;
  s.qs = node.qs;
  s.x = d[0] / node.length_factor + node.x;
  if (!std::isfinite(s.x)) bad_file();
  s.Wx = static_cast<float>(d[1]);
  s.Wy = static_cast<float>(d[2]);
  s.Wz = static_cast<float>(d[3]);
  s.Fix = static_cast<float>(d[4]);
  s.Fiy = static_cast<float>(d[5]);
  s.Fiz = static_cast<float>(d[6]);
  s.Fixd = static_cast<float>(d[7]);
  s.Nx = static_cast<float>(f[0]);
  s.Vy = static_cast<float>(f[1]);
  s.Vz = static_cast<float>(f[2]);
  s.Mx = static_cast<float>(f[3]);
  s.My = static_cast<float>(f[4]);
  s.Mz = static_cast<float>(f[5]);
  s.Bx = static_cast<float>(f[6]);
  s.Mp = static_cast<float>(f[7]);
  s.Ms = static_cast<float>(f[3] - f[7]);
  return s;
}

// Whether the first station of an element at |x| stands for an interior
// first-order station that was not itself doubled: the two elements that
// meet there are then represented by one station.
bool merged_station(const std::vector<Erstordnung>& table, double x) {
  if (table.size() < 3) return false;
  for (std::size_t k = 1; k + 1 < table.size(); ++k) {
    if (std::abs(table[k].x - x) <= merge_distance && std::abs(table[k - 1].x - x) > merge_distance &&
        std::abs(table[k + 1].x - x) > merge_distance)
      return true;
  }
  return false;
}

// The mean of the deformations and internal forces of two stations, into
// |a|; position and section stay those of |a|.
void take_mean(Station& a, const Station& b) {
  auto mean = [](float& p, float q) { p = static_cast<float>((static_cast<double>(p) + q) / 2.0); };
  mean(a.Wx, b.Wx), mean(a.Wy, b.Wy), mean(a.Wz, b.Wz);
  mean(a.Fix, b.Fix), mean(a.Fiy, b.Fiy), mean(a.Fiz, b.Fiz), mean(a.Fixd, b.Fixd);
  mean(a.Nx, b.Nx), mean(a.Vy, b.Vy), mean(a.Vz, b.Vz);
  mean(a.Mx, b.Mx), mean(a.My, b.My), mean(a.Mz, b.Mz);
  mean(a.Bx, b.Bx), mean(a.Mp, b.Mp), mean(a.Ms, b.Ms);
}

// The direction (reaction_x, _y, _z) of the restraint group whose support
// reference node is |reference|, among the groups of the nodes up to
// |node|; the support reference nodes follow the element reference nodes,
// numbered from the node count on, per node X, Y, Z group. A Y group holds
// Fy and Mz, a Z group Fz and My.
int reaction_direction(const std::vector<ResultNode>& nodes, std::int16_t node, std::int16_t reference,
                       bool translation) {
  long number = static_cast<long>(nodes.size());
  for (std::size_t i = 0; i < nodes.size() && i < static_cast<std::size_t>(node); ++i) {
    if (nodes[i].x_group && number++ == reference) return reaction_x;
    if (nodes[i].y_group && number++ == reference) return translation ? reaction_y : reaction_z;
    if (nodes[i].z_group && number++ == reference) return translation ? reaction_z : reaction_y;
  }
  bad_file();
}

// The joint of direction |d| at |x| and its position: the joints lie at
// the sums of the field lengths.
std::size_t joint_at(const Richtung& d, double x, double& position) {
  double sum = 0.0;
  for (std::size_t j = 0;; ++j) {
    if (std::abs(sum - x) < joint_tolerance) {
      position = sum;
      return j;
    }
    if (j == d.felder.size()) bad_file();
    sum += d.felder[j].length;
  }
}

// Builds the load cases from the groups and reaction lines read.
std::vector<Lastfall> load_cases(const Eingabemodell& m, const std::vector<ResultNode>& nodes,
                                 const std::vector<StationGroup>& groups, const std::vector<ReactionLine>& reactions,
                                 const std::vector<Erstordnung>& table, bool& torsion) {
  // The load-case count: the highest number in either block.
  int count = 0;
  for (const StationGroup& g : groups) count = std::max<int>(count, g.load_case);
  for (const ReactionLine& r : reactions) count = std::max<int>(count, r.load_case);
  if (count < 1) bad_file();
  std::vector<Lastfall> cases(static_cast<std::size_t>(count));
  for (Lastfall& lf : cases)
    for (int d = 0; d < 3; ++d) lf.reaktionen[d].resize(m.richtung[d].felder.size() + 1);

  // Stations, per load case in the order of the elements.
  for (const StationGroup& g : groups) {
    if (g.load_case < 1 || g.element < 1 || static_cast<std::size_t>(g.element) >= nodes.size()) bad_file();
    const ResultNode& start = nodes[static_cast<std::size_t>(g.element - 1)];
    std::vector<Station>& rows = cases[static_cast<std::size_t>(g.load_case - 1)].stationen;
    for (std::size_t j = 0; j < g.stations.size(); ++j) {
      const Station s = station_record(start, g.stations[j]);
      if (s.Mx != 0.0f || s.Bx != 0.0f) torsion = true;
      if (j == 0 && !rows.empty() && merged_station(table, s.x)) take_mean(rows.back(), s);
      else rows.push_back(s);
    }
  }
  // Every load case has the same stations.
  for (const Lastfall& lf : cases)
    if (lf.stationen.empty() || lf.stationen.size() != cases.front().stationen.size()) bad_file();

  // Reactions at the joints of their direction.
  for (const ReactionLine& r : reactions) {
    if (r.load_case < 1 || r.node < 1 || static_cast<std::size_t>(r.node) > nodes.size()) bad_file();
    const bool translation = r.kind == "TRAN";
    if (!translation && r.kind != "ROT" && r.kind != "WOELB") bad_file();
    const int d = reaction_direction(nodes, r.node, r.reference, translation);
    double position = 0.0;
    const std::size_t j = joint_at(m.richtung[d], nodes[static_cast<std::size_t>(r.node - 1)].x, position);
    Reaktion& record = cases[static_cast<std::size_t>(r.load_case - 1)].reaktionen[d][j];
    record.x = position;
    const auto value = static_cast<float>(r.value);
    if (translation) record.force = value;
    else if (r.kind == "ROT") record.moment = value;
    else record.bimoment = value;
  }
  return cases;
}

}  // namespace

// Steps:
//  1. the real path of the input file in the current directory;
//  2. startFea with mode 0, the path, the status word and the text buffer,
//     which must return 1;
//  3. endeFea with the same status word and buffer, which must return 1.
// The solver's status and message of a failure stay for the protocol.
int Felauf(std::int16_t theorie, Ergebnismodell& ergebnis) {
  ergebnis.solver_status = 0;
  ergebnis.solver_text.clear();
  const std::string name = fe_input_name(theorie != 0);
  const platform::NameInquiry inquiry = records().inquire(name);
  std::error_code ec;
  std::filesystem::path path =
      std::filesystem::absolute(inquiry.exists ? inquiry.path : std::filesystem::path(name), ec);
  if (ec) path = name;
  int status = 0;
  std::array<char, kernels::fe_text_length> text{};
  const std::string file = path.string();
  bool ok = kernels::startFea(0, file.c_str(), &status, text.data()) == 1;
  if (ok) ok = kernels::endeFea(&status, text.data()) == 1;
  if (ok) return 0;
  text.back() = '\0';
  ergebnis.solver_status = status;
  ergebnis.solver_text = text.data();
  return -1;
}

// Steps:
//  1. read the station block and the reaction block (every other line is
//     passed over); the file ends inside neither;
//  2. the load-case count is the highest load-case number of both blocks;
//     each load case gets its stations in element order (the first station
//     of an element merged with the row before where the first-order
//     deflection table has an interior station there that is not doubled)
//     and a zeroed reaction list per direction with one record per joint;
//  3. every load case has the same stations, at least one;
//  4. each reaction goes to the joint of its group's direction at its
//     node's position.
int Feergeb(const Eingabemodell& m, const std::vector<ResultNode>& nodes, std::string_view file, Rechzustand& zustand,
            Ergebnismodell& ergebnis, Fehlersatz& fehler) {
  try {
    std::vector<StationGroup> groups;
    std::vector<ReactionLine> reactions;
    {
      ResultLines lines(file);
      std::string line;
      bool stations_read = false;
      while (lines.next(line)) {
        if (line.empty()) continue;
        if (line.front() == 'S') {
          read_station_block(lines, groups);
          stations_read = true;
        } else if (line.front() == 'A') {
          read_reaction_block(lines, reactions);
        }
      }
      lines.close();
      if (!stations_read) bad_file();
    }
    bool torsion = false;
    ergebnis.lastfaelle = load_cases(m, nodes, groups, reactions, ergebnis.erstordnung, torsion);
    if (torsion) zustand.torsion = 1;
    return 0;
  } catch (const ResultFailure& failure) {
    set_error(fehler, step_fe, failure.detail);
  } catch (const std::bad_alloc&) {
    set_error(fehler, step_fe, fe_no_memory);
  }
  return -1;
}

}  // namespace kavo2
