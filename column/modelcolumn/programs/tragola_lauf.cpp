// tragola-lauf FALL [BIBLIOTHEK]: computes the design moments of one
// model-column case through libTragola.so, loaded with dlopen as an outside
// column program loads it (from beside this program unless a path is given),
// and prints them point by point.
//
// The case file: '#' starts a comment; "KEY VALUE" lines set the scalar
// arguments of MomentenII_Ordnung by their names in tragola.h (axis, l0, Ac,
// fcd, ...); "member LAMBDA_LIMIT NO_EQUIVALENT_MOMENT NOT_COMPUTED" starts a
// member; "point N M1 M2 N_G M_G" adds a point to the last member. Every
// member has the same number of points.
#include "column/modelcolumn/tragola.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace modelcolumn;

// One member of the case file. points, N_g and M_g run in parallel: read_case appends to all three
// for each "point" line, so index j means the same point in each of them.
struct Member {
  // Handed to the library per member: a braced member with a slender point whose lambda lies below
  // this limit gets its first-order moments back, raised at its ends to the minimum moment where
  // needed.
  double lambda_limit = 0.0;
  std::int32_t no_equivalent_moment = 0;
  // The library compares this with 1; such a member comes back with N = M = 0 at its points, while
  // any other value has it computed.
  std::int32_t not_computed = 0;
  std::vector<PointTriple> points;
  std::vector<double> N_g;
  std::vector<double> M_g;
};

// Scalars are held as double whatever their later type; main converts the integer arguments when
// it passes them on.
struct Case {
  std::map<std::string, double> values;
  std::vector<Member> members;
};

// The scalar arguments a case may set, with their defaults.
const std::map<std::string, double> scalar_defaults = {
    {"axis", 1},
    {"column_length", 0},
    {"length_factor", 1},
    {"end_case", 0},
    {"k_a", 0},
    {"k_b", 0},
    {"l0", 0},
    {"l0_other", 0},
    {"braced", 0},
    {"lambda", 0},
    {"small_eccentricity", 0},
    {"Ac", 0},
    {"h", 0},
    {"d1", 0},
    {"b", 0},
    {"kind", 1},
    {"As", 0},
    {"Ic", 0},
    {"fcd", 0},
    {"Ecm", 0},
    {"fyd", 0},
    {"Es", 200000},
    {"alpha", 0.85},
    {"K2_flag", 1},
    {"l_i", 0},
    {"members_together", 1},
    {"E_factor", 1},
    {"environment", 0},
    {"phi_given_flag", 0},
    {"phi_given", 0},
    {"second_order", 1},
};

// Fills c and returns true, or returns false with message set at the first line that does not fit;
// c may then be partly filled and is not to be used.
bool read_case(const std::string& name, Case& c, std::string& message) {
  std::ifstream in(name);
  if (!in) {
    message = "Falldatei nicht lesbar: " + name;
    return false;
  }
  // Copying the defaults first does two jobs: arguments the file leaves out get a value, and the
  // keys of the map become the list of accepted scalar names for the lookup below.
  c.values = scalar_defaults;
  std::string line;
  for (int row = 1; std::getline(in, line); ++row) {
    // The comment is cut before the words are split, so a line holding only a comment ends up
    // without a key and is skipped like a blank one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    const std::string where = name + ":" + std::to_string(row) + ": ";
    if (key == "member") {
      Member member;
      if (!(words >> member.lambda_limit >> member.no_equivalent_moment >> member.not_computed)) {
        message = where + "Stab erwartet: Grenzschlankheit, kein Ersatzmoment (0/1), nicht berechnet (0/1)";
        return false;
      }
      c.members.push_back(member);
    } else if (key == "point") {
      PointTriple p{};
      double N_g = 0.0;
      double M_g = 0.0;
      // The test for a member comes first: it keeps members.back() below from being called on an
      // empty list. Words after the fifth number are ignored.
      if (c.members.empty() || !(words >> p.N >> p.M1 >> p.M2 >> N_g >> M_g)) {
        message = where + "Punkt erwartet (nach einem Stab): N M1 M2 Ng Mg";
        return false;
      }
      c.members.back().points.push_back(p);
      c.members.back().N_g.push_back(N_g);
      c.members.back().M_g.push_back(M_g);
    } else if (c.values.count(key) == 1) {
      // A key given twice keeps its last value.
      if (!(words >> c.values[key])) {
        message = where + "Zahl erwartet nach " + key;
        return false;
      }
    } else {
      message = where + "unbekannter Schlüssel " + key;
      return false;
    }
  }
  // Checking the first member is enough: the loop below demands the same number of points of the
  // others, so none of them can be empty either.
  if (c.members.empty() || c.members.front().points.empty()) {
    message = name + ": kein Stab mit Punkten";
    return false;
  }
  for (const Member& member : c.members) {
    if (member.points.size() != c.members.front().points.size()) {
      message = name + ": alle Stäbe brauchen gleich viele Punkte";
      return false;
    }
  }
  return true;
}

// The 14 exports of the library; every one must resolve.
constexpr std::array<const char*, 14> export_names = {"inputs_for_dimensioning",
                                                      "GetBewehrDef_t",
                                                      "GetBewehrDefCir_t",
                                                      "sectors",
                                                      "MomentenII_Ordnung",
                                                      "Calculation_M_tot",
                                                      "ModKon",
                                                      "lambda_crit",
                                                      "test_okolo",
                                                      "h_20",
                                                      "Calculation_la_lb",
                                                      "h_s",
                                                      "ci_n_bal",
                                                      "creep"};

// Closes the library on every way out of main, the early error returns included. The function
// pointer taken from it is valid only while this object lives.
struct Library {
  void* handle = nullptr;
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
};

}  // namespace

// Exit status: 0 for a computed case, 1 when the call, the case file or the library fails before
// the computation, 3 when the library reports an error code.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Aufruf: tragola-lauf FALL [BIBLIOTHEK]\n");
    return 1;
  }
  Case c;
  std::string message;
  if (!read_case(argv[1], c, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  std::error_code ec;
  // With ec passed, a failing read_symlink gives an empty path instead of throwing; the name is
  // then the bare libTragola.so, which dlopen looks up in its usual search path.
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "libTragola.so";
  const std::string library_path = argc == 3 ? std::string(argv[2]) : beside.string();
  Library library;
  // RTLD_NOW resolves the library's own undefined symbols here, so that a gap shows as a load
  // error and not in the middle of the computation.
  library.handle = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) {
    std::fprintf(stderr, "Bibliothek nicht ladbar: %s\n", dlerror());
    return 1;
  }
  for (const char* name : export_names) {
    if (dlsym(library.handle, name) == nullptr) {
      std::fprintf(stderr, "Funktion fehlt in %s: %s\n", library_path.c_str(), name);
      return 1;
    }
  }
  // decltype only takes the type from the header and creates no link-time reference to the
  // function. dlsym checks the name alone, so header and loaded library must agree on the
  // parameter list.
  const auto moments = reinterpret_cast<decltype(&MomentenII_Ordnung)>(dlsym(library.handle, "MomentenII_Ordnung"));

  const auto m = static_cast<std::int32_t>(c.members.size());
  const auto n = static_cast<std::int32_t>(c.members.front().points.size());
  std::vector<PointTriple> first_order;
  std::vector<double> N_g, M_g, lambda_limit;
  std::vector<std::int32_t> not_computed, no_equivalent_moment;
  // Joins the members into the flat arrays the library expects, point j of member k at k * n + j;
  // the limits and flags stay one per member.
  for (const Member& member : c.members) {
    first_order.insert(first_order.end(), member.points.begin(), member.points.end());
    N_g.insert(N_g.end(), member.N_g.begin(), member.N_g.end());
    M_g.insert(M_g.end(), member.M_g.begin(), member.M_g.end());
    lambda_limit.push_back(member.lambda_limit);
    not_computed.push_back(member.not_computed);
    no_equivalent_moment.push_back(member.no_equivalent_moment);
  }
  const auto& v = c.values;
  // The cast cuts off decimals, so 1.9 in the file becomes 1. at() finds every key used below
  // because the defaults contain them all.
  const auto integer = [&](const char* key) { return static_cast<std::int32_t>(v.at(key)); };
  const auto real = [&](const char* key) { return v.at(key); };
  const std::size_t points = first_order.size();
  std::vector<std::int32_t> creep_state(points), minimum_first(m), minimum_last(m);
  std::vector<EccentricityBlock> eccentricities(points);
  // Starts as a copy because the library writes only N and the moment about the chosen axis: the
  // other moment keeps its first-order value, as do the moments of points not reached when an
  // overload ends the call.
  std::vector<PointTriple> design(first_order);
  ErrorRecord error{};
  double phi = 0.0;
  const std::int32_t axis = integer("axis");
  moments(m, n, first_order.data(), axis, real("column_length"), real("length_factor"), integer("end_case"),
          real("k_a"), real("k_b"), real("l0"), real("l0_other"), integer("braced"), not_computed.data(),
          real("lambda"), integer("small_eccentricity"), lambda_limit.data(), no_equivalent_moment.data(), real("Ac"),
          real("h"), real("d1"), real("b"), integer("kind"), real("As"), real("Ic"), real("fcd"), real("Ecm"),
          real("fyd"), real("Es"), real("alpha"), integer("K2_flag"), &error, 0, real("l_i"), real("members_together"),
          real("E_factor"), N_g.data(), M_g.data(), integer("environment"), integer("phi_given_flag"),
          real("phi_given"), integer("second_order"), creep_state.data(), &phi, eccentricities.data(),
          minimum_first.data(), minimum_last.data(), design.data());

  std::printf("Modellstützenverfahren nach ENV 1992-1-1, Biegung um Achse %d\n", axis);
  std::printf("Fehlersatz %d %d %d\n", error.group, error.code, error.flag);
  std::printf("Kriechzahl phi = %.3f\n", phi);
  // Must match the library's own choice: axis 1 means group 0 and M1, any other value group 1 and
  // M2.
  const int g = axis == 1 ? 0 : 1;
  for (int k = 0; k < m; ++k) {
    for (int j = 0; j < n; ++j) {
      // With n = 3, the third point of the second member (k = 1, j = 2) is p = 5.
      const std::size_t p = static_cast<std::size_t>(k) * n + j;
      const EccentricityGroup& e = eccentricities[p].group[g];
      std::printf(
          "Stab %d Punkt %d: N = %.1f kN  M = %.2f kNm  e0 = %.5f  ea = %.5f  e2 = %.5f  ec = %.5f m  Kriechen %d\n",
          k + 1, j + 1, design[p].N, g == 0 ? design[p].M1 : design[p].M2, e.e0, e.ea, e.e2, e.ec, creep_state[p]);
    }
    std::printf("Stab %d: Mindestmoment am Anfang %d, am Ende %d\n", k + 1, minimum_first[k], minimum_last[k]);
  }
  if (error.code == error_overload) std::printf("Normalkraft über der Tragfähigkeit des Querschnitts\n");
  if (error.code == error_no_height) std::printf("Höhe für die Schiefstellung fehlt\n");
  // The table above is printed even after an error, so a caller has to look at the exit status
  // before using the moments.
  return error.code == 0 ? 0 : 3;
}
