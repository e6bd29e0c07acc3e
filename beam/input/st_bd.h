// The identity data of the steel-beam input program.
#pragma once

#include <string_view>

struct StBd {
  std::string_view input_mask_file = "stahtr.msk";
  std::string_view listing_mask_file = "stahtaus.msk";
  std::string_view numeric_field_type = "NS";
  std::string_view program_title = " STAHLTRÄGER DIN 18800 11/90";  // UTF-8 here, code page 850 on screen
  std::string_view version = "4.50c";
  std::string_view program_code = "K.418";
  std::string_view work_file = "ARB1";
  double pi = 3.1415927;
  // Written into the work file; a work file read replaces it with its own
  // version for the rest of the run.
  float program_version = 4.503f;
  std::string_view options_file = "kavo_ein.opt";
};

inline StBd st_bd;
