/*
 * Gives range-checked access, counted from 1, to the parameters and text lines in the shared
 * rdmsk_com. The table positions are built from mskpar, so a parameter outside the array enters
 * the sums as 0.
 */
#include "framework/core/mask_header.h"

#include <cstddef>

#include "incl/rdmsk.h"

namespace framework {
namespace {

bool is_parameter(int n) { return n >= 1 && static_cast<std::size_t>(n) <= rdmsk_com.par.size(); }
bool is_text(int n) { return n >= 1 && static_cast<std::size_t>(n) <= rdmsk_com.texts.size(); }

}  // namespace

int mskpar(int n) {
  if (!is_parameter(n)) return 0;
  return rdmsk_com.par[static_cast<std::size_t>(n - 1)];
}

std::string msktxt(int n) {
  if (!is_text(n)) return std::string(80, ' ');
  return rdmsk_com.texts[static_cast<std::size_t>(n - 1)].str();
}

void setpar(int n, int value) {
  if (!is_parameter(n)) return;
  rdmsk_com.par[static_cast<std::size_t>(n - 1)] = value;
}

void Mxxx(int& u1, int& u2, int& u3, int& u4) {
  u1 = mskpar(1);
  u2 = mskpar(2);
  u3 = mskpar(4);
  u4 = mskpar(5);
}

void Tabpar(int& u1, int& u2, int& u3, int u4) {
  const int p1 = mskpar(1), p2 = mskpar(2), p3 = mskpar(3), p5 = mskpar(5);
  u1 = p2;
  u2 = p1 + p3 + 2;
  u3 = p1 + p3 + p5 + 3 - u4;
  // Both steps run once, thousands first: a sum of 1112 becomes 112 and then 12, while exactly 100
  // stays 100.
  if (u3 > 1000) u3 -= 1000;
  if (u3 > 100) u3 -= 100;
}

}  // namespace framework
