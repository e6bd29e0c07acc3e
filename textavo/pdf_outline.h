// The outline (bookmarks) of a written PDF file: an incremental update
// appended to the file, which adds the outline items, each pointing to the
// top of its line on its page, and a new catalogue that names them.
#pragma once

#include <string>
#include <vector>

#include "textavo/page_layout.h"

namespace textavo {

// Adds the entries to the PDF (host path); true also for no entries
// (nothing is changed). False when the file is not a PDF whose catalogue
// and pages can be found, or cannot be rewritten.
bool add_pdf_outline(const std::string& host_path, const std::vector<OutlineEntry>& entries);

}  // namespace textavo
