// libTragola.so as an outside column program uses it: loaded with dlopen,
// every one of its 14 functions resolved by name, and the hand-computed
// column (model_column_case.h) run through the resolved MomentenII_Ordnung
// with its 47 arguments: 209.7 kNm within 0.5 %.
#include "model_column_case.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace modelcolumn {
namespace {

TEST(TragolaLibrary, LoadedByNameComputesTheHandCase) {
  void* library = dlopen(TRAGOLA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char* names[] = {"inputs_for_dimensioning",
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
  static_assert(std::size(names) == 14);
  for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  // The national parameters come from libPirnesk32.so, loaded with Tragola,
  // which exports nothing but its own 14 functions.
  Dl_info where{};
  ASSERT_NE(dladdr(dlsym(library, "GetEndkriechzahl"), &where), 0);
  EXPECT_TRUE(std::string(where.dli_fname).ends_with("/libPirnesk32.so")) << where.dli_fname;

  const auto moments = reinterpret_cast<decltype(&MomentenII_Ordnung)>(dlsym(library, "MomentenII_Ordnung"));
  ASSERT_NE(moments, nullptr);
  column_case::Column c;
  c.run(moments);
  EXPECT_EQ(c.error.code, 0);
  EXPECT_NEAR(c.moment(0), 209.7, 209.7 * 0.005);
  EXPECT_NEAR(c.phi_used, 2.44, 2.44 * 0.005);
  dlclose(library);
}

}  // namespace
}  // namespace modelcolumn
