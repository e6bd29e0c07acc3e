#include "textavo/pdf_outline.h"

#include <QString>
#include <regex>
#include <string_view>

#include "textavo/report_painter.h"

namespace textavo {
namespace {

// The number of the object whose dictionary holds the key, e.g. the
// catalogue of "/Type /Catalog"; 0 when none.
struct PdfObject {
  int number = 0;
  std::string body;  // between "obj" and "endobj"
};

// The objects in the order they stand: each head "N 0 obj" at the start of a
// line (N of at most 9 digits), its body up to the next "endobj". The bytes
// are searched for the head's text and the number read backwards from it, as
// the compressed streams make up most of a report and a pattern matcher run
// over them costs more than the rest of the outline.
std::vector<PdfObject> objects_of(const std::string& pdf) {
  std::vector<PdfObject> objects;
  static constexpr std::string_view head = " 0 obj";
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t at = pdf.find(head);
  while (at != std::string::npos) {
    std::size_t first = at;
    while (first > 0 && at - first < 10 && is_digit(pdf[first - 1])) --first;
    const std::size_t digits = at - first;
    if (digits < 1 || digits > 9 || first == 0 || (pdf[first - 1] != '\r' && pdf[first - 1] != '\n')) {
      at = pdf.find(head, at + 1);
      continue;
    }
    const std::size_t from = at + head.size();
    const std::size_t to = pdf.find("endobj", from);
    if (to == std::string::npos) break;
    objects.push_back({std::stoi(pdf.substr(first, digits)), pdf.substr(from, to - from)});
    at = pdf.find(head, from);
  }
  return objects;
}

// The body up to a stream, so that compressed page contents are not searched.
std::string dictionary_of(const std::string& body) {
  const std::size_t stream = body.find("stream");
  return stream == std::string::npos ? body : body.substr(0, stream);
}

std::string utf16_hex(const std::string& utf8) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex = "<FEFF";
  for (const char16_t c : QString::fromStdString(utf8).toStdU16String())
    for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(c >> shift) & 0xF];
  return hex + ">";
}

}  // namespace

bool add_pdf_outline(std::string& pdf, const std::vector<OutlineEntry>& entries) {
  if (entries.empty()) return true;
  if (pdf.empty()) return false;

  const std::vector<PdfObject> objects = objects_of(pdf);
  int catalogue = 0;
  std::string catalogue_dictionary;
  int pages_root = 0;
  int highest = 0;
  for (const PdfObject& o : objects) {
    highest = std::max(highest, o.number);
    const std::string d = dictionary_of(o.body);
    if (d.find("/Type /Catalog") != std::string::npos) {
      catalogue = o.number;
      catalogue_dictionary = d;
    }
  }
  static const std::regex pages_ref(R"(/Pages (\d{1,9}) 0 R)");
  std::smatch m;
  if (catalogue == 0 || !std::regex_search(catalogue_dictionary, m, pages_ref)) return false;
  pages_root = std::stoi(m[1]);
  std::vector<int> pages;
  for (const PdfObject& o : objects) {
    if (o.number != pages_root) continue;
    static const std::regex kids(R"(/Kids\s*\[([^\]]*)\])");
    const std::string d = dictionary_of(o.body);
    if (!std::regex_search(d, m, kids)) return false;
    const std::string list = m[1];
    static const std::regex ref(R"((\d{1,9}) 0 R)");
    for (std::sregex_iterator it(list.begin(), list.end(), ref), end; it != end; ++it)
      pages.push_back(std::stoi((*it)[1]));
  }
  if (pages.empty()) return false;
  const std::size_t startxref_at = pdf.rfind("startxref");
  if (startxref_at == std::string::npos) return false;
  const long previous_xref = std::stol(pdf.substr(startxref_at + 9));

  // The new objects: the outline root, one item per entry, the catalogue.
  const int root = highest + 1;
  const int first_item = root + 1;
  const int count = static_cast<int>(entries.size());
  std::vector<std::pair<int, std::string>> added;
  added.emplace_back(root, "<< /Type /Outlines /First " + std::to_string(first_item) + " 0 R /Last " +
                               std::to_string(first_item + count - 1) + " 0 R /Count " + std::to_string(count) + " >>");
  for (int k = 0; k < count; ++k) {
    const OutlineEntry& e = entries[static_cast<std::size_t>(k)];
    const int page = pages[static_cast<std::size_t>(std::clamp(e.page, 0, static_cast<int>(pages.size()) - 1))];
    // Top of the line in PDF points from the bottom of the page.
    const double top = (page_height - (top_margin + (head_lines + e.line) * line_pitch)) * 72.0 / 254.0;
    std::string item = "<< /Title " + utf16_hex(e.title) + " /Parent " + std::to_string(root) + " 0 R";
    if (k > 0) item += " /Prev " + std::to_string(first_item + k - 1) + " 0 R";
    if (k + 1 < count) item += " /Next " + std::to_string(first_item + k + 1) + " 0 R";
    item += " /Dest [" + std::to_string(page) + " 0 R /XYZ 0 " + std::to_string(static_cast<int>(top)) + " 0] >>";
    added.emplace_back(first_item + k, item);
  }
  std::string new_catalogue = catalogue_dictionary;
  const std::size_t close = new_catalogue.rfind(">>");
  if (close == std::string::npos) return false;
  new_catalogue.insert(close, "/Outlines " + std::to_string(root) + " 0 R /PageMode /UseOutlines\n");
  added.emplace_back(catalogue, new_catalogue);

  std::string update = pdf.back() == '\n' ? "" : "\n";
  std::vector<std::pair<int, std::size_t>> offsets;
  for (const auto& [number, body] : added) {
    offsets.emplace_back(number, pdf.size() + update.size());
    update += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const std::size_t xref_at = pdf.size() + update.size();
  update += "xref\n";
  for (const auto& [number, offset] : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    update += std::to_string(number) + " 1\n" + entry;
  }
  // The trailer of the last section with the new size and a link back.
  const std::size_t trailer_at = pdf.rfind("trailer");
  std::string info;
  if (trailer_at != std::string::npos) {
    static const std::regex info_ref(R"(/Info (\d{1,9}) 0 R)");
    const std::string old_trailer = pdf.substr(trailer_at, startxref_at - trailer_at);
    if (std::regex_search(old_trailer, m, info_ref)) info = " /Info " + std::string(m[1]) + " 0 R";
  }
  update += "trailer\n<< /Size " + std::to_string(first_item + count) + " /Root " + std::to_string(catalogue) + " 0 R" +
            info + " /Prev " + std::to_string(previous_xref) + " >>\nstartxref\n" + std::to_string(xref_at) +
            "\n%%EOF\n";
  pdf += update;
  return true;
}

}  // namespace textavo
