// orvastil-lauf FILE: a developer's front of the column kernel. It fills a
// column record from a readable description, loads libOrvastil.so (beside
// this program) with dlopen as an outside caller does, calls entry1 and
// prints the status word and one line per result point.
//
// The description: see record_text.h.
#include "column/kernel/programs/record_text.h"
#include "column/kernel/stuedat.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::filesystem::path library_beside_program() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "libOrvastil.so";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: orvastil-lauf BESCHREIBUNG\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "orvastil-lauf: " << argv[1] << " nicht lesbar\n";
    return 1;
  }
  orvastil::stuedat record = orvastil::blank_record();
  if (const std::string error = orvastil::read_record(in, record); !error.empty()) {
    std::cerr << "orvastil-lauf: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::filesystem::path library = library_beside_program();
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::cerr << "orvastil-lauf: " << dlerror() << "\n";
    return 1;
  }
  using Entry = std::int32_t (*)(orvastil::stuedat*);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "entry1"));
  if (entry == nullptr) {
    std::cerr << "orvastil-lauf: entry1 fehlt in " << library << "\n";
    dlclose(handle);
    return 1;
  }
  entry(&record);
  dlclose(handle);
  std::printf("Status %d\n", record.status);
  std::printf(
      "Punkt Th Teil Abs     N[kN]  Mx[kNm]  My[kNm]    Vx[kN]    Vy[kN]       ux[m]       uy[m]  rho[%%] Code\n");
  const int n = std::min<int>(std::max<int>(record.n_points, 0), orvastil::max_points);
  for (int i = 0; i < n; ++i) {
    char rho[16];
    if (record.pt_rho[i] < -1e30f) {
      std::snprintf(rho, sizeof rho, "%7s", "-");
    } else {
      std::snprintf(rho, sizeof rho, "%7.3f", record.pt_rho[i]);
    }
    std::printf("%5d %c%c %4d %3d %9.2f %8.2f %8.2f %9.2f %9.2f %11.7f %11.7f %s %4d\n", i + 1, record.pt_theory[i][0],
                record.pt_theory[i][1], record.pt_part[i], record.pt_segment[i], record.pt_n[i], record.pt_mx[i],
                record.pt_my[i], record.pt_vx[i], record.pt_vy[i], record.pt_ux[i], record.pt_uy[i], rho,
                record.pt_code[i]);
  }
  return 0;
}
