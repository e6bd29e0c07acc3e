// The end-plate joints of the listing on the golden result file of demo
// beam 1.17 (1.12 with a flush end plate at x = 6 m over the middle
// support, M20 10.9, two bolts a row) and the kernel files that the
// calculation kept for it (stp/sp000000.000 and .001, the run of
// combination 4 with Q on both fields at station 12).
//
// Hand values: Myd = -(1.35 x 8 + 1.5 x 10) 6^2 / 8 = -116.1 kNm, the
// flange force Zd = 116.1 / (0.300 - 0.0107) = 401.3 kN; the tension of a
// bolt of the row (Zd + K) / 2 = (401.31 + 113.31) / 2 = 257.3 kN against
// A_Sp fu,b,k / (1.25 gamma_M) = 245 x 1000 / 1.375 = 178.2 kN per bolt.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/end_plate_block.h"
#include "beam/output/kavo3com.h"
#include "tests/beam/output/result_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace kavo3;

std::string kept_file(const char* extension) {
  return fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "tests" / "beam" / "calc" / "fixtures" /
                             (std::string("dat0017_sp000000.") + extension));
}

// A line "KEY = ..." of a keyword file given a new value text.
std::string with_key(std::string file, const std::string& key, const std::string& value) {
  const std::size_t at = file.find("\n" + key);
  if (at == std::string::npos) return file;
  const std::size_t end = file.find('\n', at + 1);
  return file.replace(at + 1, end - at - 1, key + std::string(9 - std::min<std::size_t>(key.size(), 9), ' ') + "= " +
                                                value);
}

void put_bytes(std::string& bytes, std::size_t at, const void* value, std::size_t n) {
  std::string v(static_cast<const char*>(value), n);
  bytes.replace(at, n, v);
}

class EndPlateBlock : public arb8_test::ResultListing {
 protected:
  void SetUp() override {
    ResultListing::SetUp();
    const fs::path data = fs::path(QUENDRA_SOURCE_DIR) / "data";
    fixture::write_bytes(program_dir / "DRELWIKA.MSK",
                         platform::utf8_to_oem(fixture::read_bytes(data / "masks" / "DRELWIKA.MSK")));
    fixture::write_bytes(program_dir / "kavo.err", platform::utf8_to_oem(fixture::read_bytes(data / "kavo.err")));
  }
  // 1.17 with the kernel's kept files (changed by |input| and |result|)
  // and its result file (changed by |patch|, given the general block
  // read from the golden file).
  void load_117(const std::function<std::string(std::string)>& input = {},
                const std::function<std::string(std::string)>& result = {},
                const std::function<void(std::string&, const GeneralBlock&)>& patch = {}) {
    GeneralBlock golden;
    if (patch) {
      load(17);
      golden = general;
      platform::records().close(30);
    }
    fixture::write_bytes(program_dir / "stp" / "sp000000.000", input ? input(kept_file("000")) : kept_file("000"));
    fixture::write_bytes(program_dir / "stp" / "sp000000.001", result ? result(kept_file("001")) : kept_file("001"));
    load(17, [&](std::string& bytes) {
      if (patch) patch(bytes, golden);
    });
    for (std::size_t k = 0; k < kavo3com.head.size(); ++k) kavo3com.head[k] = Bil_i4(4 * static_cast<std::int32_t>(k));
  }
  // The listing's lines in UTF-8.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const std::string& l : listing()) out.push_back(platform::oem_to_utf8(l));
    return out;
  }
  bool has(const std::string& text) {
    const std::vector<std::string> l = lines();
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  int count(const std::string& prefix) {
    const std::vector<std::string> l = lines();
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

// The joint of 1.17: its heading, section and combination; the kernel's
// results with the hand values; the failed bolt check marked; the two
// drawings of plate and welds; nothing on forces left out (Mz, Vy and Mx
// are 0 at a beam loaded in its web plane).
TEST_F(EndPlateBlock, Beam117) {
  load_117();
  Kavo_st(general, print_unit);
  EXPECT_EQ(headings().front(), "Stirnplattenstoß bei x =   6.000 m");
  EXPECT_TRUE(has(" Querschnitt   1"));
  EXPECT_TRUE(has(" maßgebende Kombination   4"));
  EXPECT_TRUE(has("Zugkraft des Zugflansches           Zd =       401.31 kN"));
  EXPECT_TRUE(has("Zug je Schraube NSchrd =     257.313  > NSchrRd =     178.182 kN"));
  EXPECT_TRUE(has("Tragfähigkeit    MyRd =      116.396 >= |Myd| =      116.100 kNm"));
  EXPECT_EQ(count("\\  25"), 2) << "plate and welds";
  EXPECT_TRUE(fs::exists(project / "dat0017.101"));
  EXPECT_TRUE(fs::exists(project / "dat0017.102"));
  EXPECT_FALSE(has("Nur N, My und Vz"));
  EXPECT_TRUE(fs::exists(program_dir / "stp" / "sp000000.000")) << "the kept files stay for another listing";
}

// The edges of a joint's block, each on 1.17 changed:
TEST_F(EndPlateBlock, Edges) {
  struct Case {
    std::string what;
    std::function<std::string(std::string)> input, result;
    std::function<void(std::string&, const GeneralBlock&)> patch;
    std::vector<std::string> present, absent;
  };
  const auto end_plate_record = [](const GeneralBlock& g) { return static_cast<std::size_t>(g.end_plates.position); };
  // station 12 of combination 4 (index 3), found in the file's bytes
  const auto station_12 = [](const std::string& b, const GeneralBlock& g) {
    std::int32_t stations = 0;
    std::memcpy(&stations,
                b.data() + g.combinations.position + 3 * record_size<arb8::Combination> +
                    arb8::Combination::stations.offset,
                4);
    return static_cast<std::size_t>(stations + 12 * record_size<arb8::Station>);
  };
  const Case cases[] = {
      // a fatal kernel code: its text, the block ends without results
      {"fatal code", {}, [](std::string) { return std::string("BeginError\n 32  1 Stirnplatte passt nicht\nEndError\n"); },
       {}, {"Fehler 32"}, {"Ergebnisse: Stirnplatte", "Zeichnungen"}},
      // the plate thickness given: block 1150 in place of lines 3 to 10 of
      // block 1110
      {"Vardo 1", [](std::string f) { return with_key(f, "Vardo", "1"); }, {}, {},
       {"Erforderliche Stirnplattendicke  dperf =    27.54 mm"}, {"Hebelarme", "Moment am Flansch"}},
      // no flange welds for the normal force: lines 4 to 6 and 10 of block
      // 1350 left out, the others as they are
      {"AwNF 0", {}, [](std::string f) { return with_key(f, "AwNF", "    0.000"); }, {},
       {"Nahtfläche Steg", "Tragfähigkeit der Stegnähte", "Tragfähigkeit     NRd"},
       {"Nahtfläche Flansche", "Nahtlänge Flansch oben             lfn1", "Tragfähigkeit der Flanschnähte"}},
      // a joint that no run designed: the position from the fields of the
      // beam input, no combination, the text
      {"not designed", {}, {},
       [&](std::string& b, const GeneralBlock& g) {
         const std::size_t at = end_plate_record(g);
         for (std::size_t k = 10; k < 36; ++k) b[at + k] = '\0';
         const std::int16_t none = -1;
         put_bytes(b, at + 4, &none, 2);
       },
       {"Stirnplattenstoß bei x =   6.000 m", "Der Stoß ist nicht bemessen"},
       {"maßgebende Kombination", "Ergebnisse: Stirnplatte"}},
      // the joint's warning bit (a section with turned axes): the report's
      // text with its number, no block
      {"warning bit", {}, {},
       [](std::string& b, const GeneralBlock&) {
         std::int32_t error = 0;
         std::memcpy(&error, b.data(), 4);
         const std::int32_t code1 = 20, warning = 16;
         put_bytes(b, static_cast<std::size_t>(error), &code1, 4);
         put_bytes(b, static_cast<std::size_t>(error) + 20, &warning, 4);
       },
       {"der Stirnplattenstoß 1 liegt an einem Querschnitt"}, {"Ergebnisse: Stirnplatte"}},
      // Mz at the joint above 2 % of MyRd (116.4 kNm): the note
      {"Mz left out", {}, {},
       [&](std::string& b, const GeneralBlock& g) {
         const float Mz = 5.0f;
         put_bytes(b, station_12(b, g) + 10 + 28 + 5 * 4, &Mz, 4);
       },
       {"Nur N, My und Vz bemessen", "Mz =     5.00 kNm   Vy =      .00 kN   Mx =      .00 kNm"}, {}},
      // the station of the kept run at the beam start: the position from
      // the fields, no combination line
      {"station at 0", {}, {},
       [&](std::string& b, const GeneralBlock& g) {
         const double x = 0.0;
         put_bytes(b, station_12(b, g) + 2, &x, 8);
       },
       {"Stirnplattenstoß bei x =   6.000 m", "Ergebnisse: Stirnplatte"}, {"maßgebende Kombination"}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    load_117(c.input, c.result, c.patch);
    Kavo_st(general, print_unit);
    for (const std::string& p : c.present) EXPECT_TRUE(has(p)) << c.what << ": " << p;
    for (const std::string& a : c.absent) EXPECT_FALSE(has(a)) << c.what << ": " << a;
  }
}

// A beam without end-plate joints prints nothing, not even a heading.
TEST_F(EndPlateBlock, NoJointsNothing) {
  load(12);
  Kavo_st(general, print_unit);
  EXPECT_TRUE(listing().empty());
}

}  // namespace
