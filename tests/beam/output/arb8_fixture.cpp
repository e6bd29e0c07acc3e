// arb8_fixture FILE CODE1 CODE2 CODE3 WARNUNG [LENGTH]: a result file of a
// single-span beam for the headless tests of kavo3, built byte by byte:
// the error record with the given words, one field in y and z, one section
// (IPE 300: A = 53.8 cm2, Iy = 8356 cm4), the self-weight load case with
// stations every 0.6 m over 6 m. CODE1 "voll" gives the disk-full file
// (head word 0 = 4, 20/0/5 at 4). LENGTH cuts the file after that many bytes.
//   arb8_fixture --fehlersatz FILE CODE2 CODE3 WARNUNG: the error record of
//   an existing result file (through head word 0) set to 20/CODE2/CODE3
//   with the warning word.
//   arb8_fixture --lastwerte FILE: a load-transfer data set with values (one
//   support "A", one load case "G", the reaction "Fz" of 24.0 kN), as an
//   earlier calculation leaves it.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "services/loadtransfer/reaction_data.h"
#include "tests/beam/output/arb8_bytes.h"

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--fehlersatz") {
    std::fstream file(argv[2], std::ios::binary | std::ios::in | std::ios::out);
    unsigned char head[4] = {};
    if (!file.read(reinterpret_cast<char*>(head), 4)) return 1;
    const std::int32_t at = head[0] | (head[1] << 8) | (head[2] << 16) | (head[3] << 24);
    arb8_test::Bytes b;
    b.i32(0, 20);
    b.i32(4, std::stoi(argv[3]));
    b.i32(8, std::stoi(argv[4]));
    b.i32(20, std::stoi(argv[5]));
    b.reserve_to(28);
    file.seekp(at);
    file.write(b.data.data(), 28);
    return file ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--lastwerte") {
    int handle = 0;
    bool ok = services::LoadAllocData(1, 1, 1, handle) == 0 && services::LoadSetSupportName(0, "A", handle) == 0 &&
              services::LoadSetLoadName(0, "G", handle) == 0 && services::LoadSetReactionCount(0, 0, 1, handle) == 0 &&
              services::LoadSetReaction(0, 0, 0, 3, "Fz", 24.0, handle) == 0 &&
              services::LoadSerializeData(0, argv[2], handle) == 0;
    services::LoadFreeData(handle);
    return ok ? 0 : 1;
  }
  if (argc < 6) {
    std::cerr << "Aufruf: arb8_fixture DATEI CODE1 CODE2 CODE3 WARNUNG [LAENGE]\n";
    return 2;
  }
  arb8_test::ResultFile f;
  const std::string code1 = argv[2];
  f.error_set = code1 != "0";
  f.code2 = std::stoi(argv[3]);
  f.code3 = std::stoi(argv[4]);
  f.warning = std::stoi(argv[5]);
  f.sections = {{1, 53.8e-4, 8356e-8}};
  for (int i = 0; i <= 10; ++i) f.stations.push_back({0, 0.6 * i});
  std::string bytes = arb8_test::build(f);
  if (code1 == "voll") {
    arb8_test::Bytes b;
    b.data = bytes;
    b.i32(0, 4);
    b.i32(4, 20);
    b.i32(8, 0);
    b.i32(12, 5);
    for (int at = 16; at < 32; at += 4) b.i32(at, 0);
    bytes = b.data;
  }
  if (argc > 6) bytes.resize(std::stoul(argv[6]));
  std::ofstream(argv[1], std::ios::binary) << bytes;
  return 0;
}
