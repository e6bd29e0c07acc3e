/*
 * Finds a program by exact code; the result points into the constant table.
 */
#include "positions/program_catalogue.h"

namespace positions {

const CatalogueProgram* catalogue_program(std::string_view code) {
  for (const CatalogueProgram& p : program_catalogue)
    if (p.code == code) return &p;
  return nullptr;
}

}  // namespace positions
