// startFea / endeFea: the solver run as the calculation program calls it.
#include "malvex.h"

#include <cstring>
#include <filesystem>

#include "fe_analysis.h"
#include "fe_input.h"
#include "fe_output.h"

namespace kernels {
namespace {

void set_text(char* text, const std::string& message) {
  if (!text) return;
  const std::size_t n = std::min<std::size_t>(message.size(), fe_text_length - 1);
  std::memcpy(text, message.data(), n);
  text[n] = '\0';
}

}  // namespace

std::string fe_result_name(const std::string& input_path) {
  const std::filesystem::path p(input_path);
  std::filesystem::path r = p;
  r.replace_extension(".001");
  return r.string();
}

int run_fe(const std::string& input_path, const std::string& result_path, std::string& message) {
  std::error_code ec;
  std::filesystem::remove(result_path, ec);
  FeModel model;
  try {
    model = read_fe_input_file(input_path);
  } catch (const FeError& f) {
    message = f.what();
    return std::strstr(f.what(), "nicht lesbar") ? 1 : 2;
  }
  FeResult res;
  try {
    res = compute_fe(model);
  } catch (const FeError& f) {
    message = f.what();
    return 3;
  } catch (const std::bad_alloc&) {
    message = "FE-Rechnung: Speicher nicht ausreichend";
    return 3;
  }
  try {
    write_fe_result(result_path, model, res);
  } catch (const FeError& f) {
    message = f.what();
    return 4;
  }
  message = "FE-Rechnung beendet";
  return 0;
}

int startFea(int /*modus*/, const char* input_path, int* status, char* text) {
  int s = 1;
  std::string message = "FE-Eingabedatei fehlt";
  if (input_path && *input_path) {
    // The calculation program writes the input file into its current
    // directory and reads the result from there, but names the file under
    // the program root: the file of that name in the current directory is
    // the one just written, one under the root may be left from another run.
    std::string file_path = input_path;
    std::error_code ec;
    const std::string name = std::filesystem::path(file_path).filename().string();
    if (!name.empty() && std::filesystem::is_regular_file(name, ec)) file_path = name;
    s = run_fe(file_path, fe_result_name(file_path), message);
  }
  if (status) *status = s;
  set_text(text, message);
  return s == 0 ? 1 : 0;
}

int endeFea(int* status, char* text) {
  const bool ok = status && *status == 0;
  if (!ok && text && !*text) set_text(text, "FE-Rechnung nicht erfolgreich");
  return ok ? 1 : 0;
}

}  // namespace kernels
