// rcdesign: developer front of the reinforced-concrete section design
// library. Fills one input record from the command line, calls the library
// and prints the result words and the error record, one per line.
//
//   rcdesign biegung --regel 0 --h 0.40 --a1 0.05 --a2 0.05 --beton -17500 --stahl 500000 --m 175 --n 0
//   rcdesign schub-din --beton -17500 --stahl 500000 --h 0.40 --z 0.30 --v 150
//   rcdesign schub-onorm --verfahren 4 --fcd 15000 --fyd 435000 --fctm 2600 --fywd 435000 --taurd 260
//                        --h 0.40 --d 0.35 --v 250 --asl 0.00104
//
// Units as in the records (m, kN, kNm, kN/m2, m2); angles in degrees. Exit 0
// when the library returned 0, 1 otherwise, 2 for bad arguments.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "kernels/rc_design/rc_design.h"

namespace {

// Turns one command line into one library call. main picks the command and its set of allowed
// keys, read_options parses the pairs into a map of doubles, and the command's function checks the
// required keys, fills the input record and calls the library. print then writes the answer and
// maps the library's status to 0 or 1. A negative return is kept for bad arguments, which main
// answers with the usage text and exit code 2.
constexpr double pi = 3.14159265358979323846;

const char* const usage =
    "Aufruf: rcdesign biegung --regel 0|3 [--option 0|1] --h H --a1 A1 --a2 A2 --beton B --stahl S\n"
    "                         [--epsc E] [--epss E] --m M --n N\n"
    "        rcdesign schub-din --beton B --stahl S --h H --z Z --v V [--d D] [--alpha GRAD] [--art 1|2]\n"
    "                           [--n N] [--m M] [--a A]\n"
    "        rcdesign schub-onorm --verfahren 1..4 [--art 0|1] --fcd F --fyd F --fctm F --fywd F --taurd T\n"
    "                             --h H --d D --v V [--n N] [--asl A] [--as2 A] [--alpha GRAD] [--theta GRAD]\n";

// The words that are integers in the records.
const std::set<std::string> integer_keys = {"regel", "option", "art", "verfahren"};

// The "--key value" pairs after the command; false for an unknown key, a
// missing value, a value that is not a number or not a whole number for an
// integer word.
bool read_options(int argc, char** argv, const std::set<std::string>& keys, std::map<std::string, double>& values) {
  // Key and value are taken strictly in pairs, so a value may start with a minus sign, as in
  // "--beton -17500". A repeated key overwrites the earlier one. With no pairs at all the result
  // is true and the map stays empty; the required-key check then refuses the call.
  for (int k = 2; k < argc; k += 2) {
    const std::string key = argv[k];
    // The length test comes first because substr(2) throws on a string shorter than two
    // characters; "--h" with three is the shortest key accepted. The last test keeps argv[k + 1]
    // in range when the final key has no value.
    if (key.size() < 3 || key.compare(0, 2, "--") != 0 || !keys.contains(key.substr(2)) || k + 1 >= argc) return false;
    const char* text = argv[k + 1];
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod stops at the first character it cannot use, so "0.4m" is refused through *end and an
    // empty text through end == text. It also accepts "inf" and "nan", which isfinite refuses.
    if (end == text || *end != '\0' || !std::isfinite(value)) return false;
    // "3.0" passes and "2.5" does not. The magnitude limit keeps the later casts to a 32-bit
    // integer in range.
    if (integer_keys.contains(key.substr(2)) && (value != std::trunc(value) || std::abs(value) > 1e6)) return false;
    values[key.substr(2)] = value;
  }
  return true;
}

bool has_all(const std::map<std::string, double>& values, const std::set<std::string>& required) {
  for (const std::string& key : required)
    if (!values.contains(key)) return false;
  return true;
}

double value_or(const std::map<std::string, double>& values, const std::string& key, double fallback) {
  const auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

// The result words and the error record are printed for a failed call too, so e3 can be read.
// words must not exceed the length of result.
int print(std::int32_t status, const float* result, int words, const std::int32_t* error) {
  for (int w = 0; w < words; ++w) std::printf("w%d = %.6g\n", w + 1, static_cast<double>(result[w]));
  for (int e = 0; e < 3; ++e) std::printf("e%d = %d\n", e + 1, static_cast<int>(error[e]));
  std::printf("rueckgabe = %d\n", static_cast<int>(status));
  return status == 0 ? 0 : 1;
}

int bending(const std::map<std::string, double>& v) {
  // Must precede the v.at() calls below, which throw for an absent key.
  if (!has_all(v, {"regel", "h", "a1", "a2", "beton", "stahl", "m", "n"})) return -1;
  const int regel = static_cast<int>(v.at("regel"));
  // The section record stores only the address of h, so h has to outlive the library call.
  float h = static_cast<float>(v.at("h"));
  kernels::SectionRecord section;
  section.dims = &h;
  kernels::LaengsInput in;
  in.regel = regel;
  in.option = static_cast<std::int32_t>(value_or(v, "option", 0));
  in.beton = static_cast<float>(v.at("beton"));
  in.stahl = static_cast<float>(v.at("stahl"));
  in.eps_c = static_cast<float>(value_or(v, "epsc", -0.0035));
  // The default follows the rule: 0.01 for rule 3, 0.005 for every other number. The rule number
  // itself is passed on unchecked.
  in.eps_s = static_cast<float>(value_or(v, "epss", regel == 3 ? 0.01 : 0.005));
  in.section = &section;
  in.a1 = static_cast<float>(v.at("a1"));
  in.a2 = static_cast<float>(v.at("a2"));
  in.M = static_cast<float>(v.at("m"));
  in.N = static_cast<float>(v.at("n"));
  float result[8];
  std::int32_t error[3];
  const std::int32_t status = kernels::Laengsbewehrung(&in, result, error);
  return print(status, result, 8, error);
}

int shear_din(const std::map<std::string, double>& v) {
  if (!has_all(v, {"beton", "stahl", "h", "z", "v"})) return -1;
  float h = static_cast<float>(v.at("h"));
  kernels::SectionRecord section;
  section.dims = &h;
  kernels::SchubDinInput in;
  in.beton = static_cast<float>(v.at("beton"));
  in.stahl = static_cast<float>(v.at("stahl"));
  in.N = static_cast<float>(value_or(v, "n", 0.0));
  in.M = static_cast<float>(value_or(v, "m", 0.0));
  in.V = static_cast<float>(v.at("v"));
  in.section = &section;
  // Without --d the full depth h goes in as the effective depth.
  in.d = static_cast<float>(value_or(v, "d", v.at("h")));
  in.z = static_cast<float>(v.at("z"));
  // Degrees become radians here, so the default 90 is passed as about 1.5708.
  in.alpha = static_cast<float>(value_or(v, "alpha", 90.0) * pi / 180.0);
  // Default 1 is a slab in this record; in the B 4700 record 1 is also a slab, but the default
  // there is 0, a beam.
  in.art = static_cast<std::int32_t>(value_or(v, "art", 1));
  in.a_other = static_cast<float>(value_or(v, "a", 0.0));
  in.V13 = in.V;
  float result[13];
  std::int32_t error[3];
  const std::int32_t status = kernels::Schubbewehrung_DIN(&in, result, error);
  return print(status, result, 13, error);
}

int shear_onorm(const std::map<std::string, double>& v) {
  if (!has_all(v, {"verfahren", "fcd", "fyd", "fctm", "fywd", "taurd", "h", "d", "v"})) return -1;
  float h = static_cast<float>(v.at("h"));
  kernels::SectionRecord section;
  section.dims = &h;
  kernels::SchubOnormInput in;
  in.verfahren = static_cast<std::int32_t>(v.at("verfahren"));
  in.art = static_cast<std::int32_t>(value_or(v, "art", 0));
  in.fcd = static_cast<float>(v.at("fcd"));
  in.fyd = static_cast<float>(v.at("fyd"));
  in.fctm = static_cast<float>(v.at("fctm"));
  in.fywd = static_cast<float>(v.at("fywd"));
  in.tau_Rd = static_cast<float>(v.at("taurd"));
  in.N = static_cast<float>(value_or(v, "n", 0.0));
  in.V = static_cast<float>(v.at("v"));
  in.section = &section;
  in.d = static_cast<float>(v.at("d"));
  in.alpha = static_cast<float>(value_or(v, "alpha", 90.0) * pi / 180.0);
  in.As_t = static_cast<float>(value_or(v, "asl", 0.0));
  in.As_c = static_cast<float>(value_or(v, "as2", 0.0));
  // The library reads this angle for method 1; 45 degrees is passed as about 0.7854.
  in.theta = static_cast<float>(value_or(v, "theta", 45.0) * pi / 180.0);
  float result[7];
  std::int32_t error[3];
  const std::int32_t status = kernels::Schubbewehrung_ONORM(&in, result, error);
  return print(status, result, 7, error);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  std::map<std::string, double> values;
  // Stays negative when the command is unknown or its options are refused.
  int exit_code = -1;
  if (command == "biegung") {
    if (read_options(argc, argv, {"regel", "option", "h", "a1", "a2", "beton", "stahl", "epsc", "epss", "m", "n"},
                     values))
      exit_code = bending(values);
  } else if (command == "schub-din") {
    if (read_options(argc, argv, {"beton", "stahl", "h", "z", "v", "d", "alpha", "art", "n", "m", "a"}, values))
      exit_code = shear_din(values);
  } else if (command == "schub-onorm") {
    if (read_options(argc, argv,
                     {"verfahren", "art", "fcd", "fyd", "fctm", "fywd", "taurd", "h", "d", "v", "n", "asl", "as2",
                      "alpha", "theta"},
                     values))
      exit_code = shear_onorm(values);
  }
  if (exit_code < 0) {
    std::fputs(usage, stderr);
    return 2;
  }
  return exit_code;
}
