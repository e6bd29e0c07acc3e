// The outline (bookmarks) of a PDF: an incremental update appended to it,
// which adds the outline items, each pointing to the top of its line on its
// page, and a new catalogue that names them.
#pragma once

#include <string>
#include <vector>

#include "textavo/page_layout.h"

namespace textavo {

// Adds the entries to the bytes of the PDF; true also for no entries
// (nothing is changed). False when they are not a PDF whose catalogue and
// pages can be found (the bytes are then unchanged).
bool add_pdf_outline(std::string& pdf, const std::vector<OutlineEntry>& entries);

}  // namespace textavo
