/*
 * Turns help texts into topics and derives from these what a viewer shows: wrapped lines, search
 * hits and a sorted index. Reading a directory goes through read_help_file for each file and from
 * there into parse_help_file, which checks while it reads and stops at the first error. Layout,
 * search and index work on the finished topics and leave them unchanged. Hits are positions in the
 * vector of files and its topics, so they hold only as long as that vector stays as it is.
 */
#include "helpviewer/help_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/files.h"

namespace helpviewer {
namespace {

std::string without_line_end(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Strips blanks only; a tab counts as text.
std::string trimmed(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

// Lower case for the search: ASCII and the German capitals.
std::string folded(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < utf8.size()) {
      // In UTF-8 the German capitals lie 0x20 below their small letters in the second byte: Ä is
      // C3 84, ä is C3 A4. Other pairs are copied as they are, so É stays a capital.
      unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
      if (d == 0x84 || d == 0x96 || d == 0x9C) d = static_cast<unsigned char>(d + 0x20);  // Ä Ö Ü
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The first `n` characters of a UTF-8 text.
std::string first_characters(std::string_view utf8, std::size_t n) {
  std::size_t count = 0, i = 0;
  for (; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at the
    // start of character n + 1, so no character is split: "für" with n = 2 gives the three bytes
    // of "fü".
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return std::string(utf8.substr(0, i));
}

// The key of the index order: without regard to case, an umlaut as its
// letter, ß as ss.
std::string sort_key(std::string_view utf8) {
  std::string key;
  // Folding first leaves just the small umlauts to replace. "Größe" becomes "grosse", and "Öse"
  // becomes "ose", which sorts between "Ort" and "Ost".
  const std::string f = folded(utf8);
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (static_cast<unsigned char>(f[i]) == 0xC3 && i + 1 < f.size()) {
      const unsigned char d = static_cast<unsigned char>(f[i + 1]);
      if (d == 0xA4) key += 'a';
      else if (d == 0xB6) key += 'o';
      else if (d == 0xBC) key += 'u';
      else if (d == 0x9F) key += "ss";
      else key += f.substr(i, 2);
      ++i;
      continue;
    }
    key += f[i];
  }
  return key;
}

// Needs the line as written, since trimming would take away the leading blank that marks it.
bool own_line(const std::string& line) { return !line.empty() && (line[0] == ' ' || line[0] == '-' || line[0] == '|'); }

}  // namespace

std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Goes through the text line by line, each topic line opening a new entry that the lines after it
// fill. The caller sets file.name beforehand, because messages and the substitute title use it.
// After a failure the topics read so far remain in `file`.
bool parse_help_file(std::string_view text, HelpFile& file, std::string& error) {
  file.topics.clear();
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line end.
    if (end == std::string_view::npos) end = text.size();
    const std::string line = without_line_end(std::string(text.substr(start, end - start)));
    start = end + 1;
    ++number;
    const std::string where = file.name + ", Zeile " + std::to_string(number) + ": ";
    // Must come before the test for '#', which would take the title for a comment. On a later line
    // "#!" is skipped like a comment.
    if (line.compare(0, 2, "#!") == 0) {
      if (number == 1) file.title = trimmed(line.substr(2));
      continue;
    }
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '=') {
      // The number of '=' is the level: "== Stahl" gives level 2 and the title "Stahl". A line of
      // '=' alone yields an empty title and is refused below.
      const std::size_t level = line.find_first_not_of('=');
      Topic topic;
      topic.level = static_cast<int>(level == std::string::npos ? line.size() : level);
      topic.title = level == std::string::npos ? std::string() : trimmed(line.substr(level));
      if (topic.title.empty()) {
        error = where + "Thema ohne Titel";
        return false;
      }
      // With 0 standing for no topic yet, the first topic has to be of level 1. Going from 1 to 3
      // fails, going back from 3 to 1 is allowed.
      const int previous = file.topics.empty() ? 0 : file.topics.back().level;
      if (topic.level > previous + 1) {
        error = where + "Thema \"" + topic.title + "\" springt eine Ebene über";
        return false;
      }
      file.topics.push_back(topic);
      continue;
    }
    if (file.topics.empty()) {
      if (trimmed(line).empty()) continue;
      error = where + "Text vor dem ersten Thema";
      return false;
    }
    if (!line.empty() && line[0] == '@') {
      std::string rest = line.substr(1);
      // Splits at semicolons and drops empty pieces: "A; ;B" gives "A" and "B".
      for (std::size_t semicolon; !rest.empty();) {
        semicolon = rest.find(';');
        const std::string word = trimmed(rest.substr(0, semicolon));
        if (!word.empty()) file.topics.back().index_words.push_back(word);
        rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
      }
      continue;
    }
    // Stored untrimmed, because laid_out decides by the first character how the line is set.
    file.topics.back().lines.push_back(line);
  }
  if (file.title.empty()) file.title = file.name;
  if (file.topics.empty()) {
    error = file.name + ": keine Themen";
    return false;
  }
  return true;
}

bool read_help_file(const std::string& path, HelpFile& file, std::string& error) {
  // Clears what an earlier read left, the title above all, which parse_help_file sets only from
  // "#!" or when it is empty.
  file = HelpFile();
  file.path = path;
  file.name = std::filesystem::path(path).filename().string();
  const platform::FileBytes bytes = platform::read_host_file_bytes(path);
  if (bytes.status != platform::ReadStatus::ok) {
    error = "Die Hilfedatei kann nicht gelesen werden: " + path;
    return false;
  }
  return parse_help_file(bytes.bytes, file, error);
}

std::vector<HelpFile> read_help_directory(const std::string& folder, std::vector<std::string>& errors) {
  std::vector<std::string> paths;
  std::error_code ec;
  // With the error code the iterator does not throw: a folder that cannot be listed ends the loop
  // and gives an empty result without a message.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ending = it->path().extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    // A code of its own, so that a failed type check skips this entry and does not end the
    // listing.
    std::error_code type_ec;
    if (ending == ".hlp" && it->is_regular_file(type_ec)) paths.push_back(it->path().string());
  }
  // The directory gives its entries in no fixed order.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return folded(std::filesystem::path(a).filename().string()) < folded(std::filesystem::path(b).filename().string());
  });
  std::vector<HelpFile> files;
  for (const std::string& path : paths) {
    HelpFile file;
    std::string error;
    if (read_help_file(path, file, error)) files.push_back(std::move(file));
    else errors.push_back(error);
  }
  return files;
}

// Collects consecutive text lines into one paragraph and breaks it when an empty line, a line of
// its own or the end of the topic is reached.
std::vector<std::string> laid_out(const Topic& topic, int width) {
  // The lower bound of 10 also keeps a negative width from turning into a huge unsigned number.
  const auto w = static_cast<std::size_t>(std::max(width, 10));
  std::vector<std::string> out;
  std::string paragraph;
  const auto flush = [&] {
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      const std::size_t next = paragraph.find(' ', pos);
      const std::string word = paragraph.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      pos = next == std::string::npos ? paragraph.size() : next + 1;
      if (word.empty()) continue;
      // The 1 is the blank between the words. At width 10 "Der lange" (9) stays together;
      // "Stahlträger" starts a new line and is cut to its first 10 characters.
      if (!line.empty() && characters(line) + 1 + characters(word) > w) {
        out.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + first_characters(word, w);
    }
    if (!line.empty()) out.push_back(line);
    paragraph.clear();
  };
  for (const std::string& line : topic.lines) {
    if (trimmed(line).empty()) {
      flush();
      // Several empty lines in a row give one, and those at the start of the topic none.
      if (!out.empty() && !out.back().empty()) out.push_back("");
    } else if (own_line(line)) {
      flush();
      out.push_back(first_characters(line, w));
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + trimmed(line);
    }
  }
  // The last paragraph has no line after it that would flush it.
  flush();
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Each blank-separated word is looked for as a part of the text, so "träger" also finds
// "Stahlträger".
std::vector<Hit> search(const std::vector<HelpFile>& files, std::string_view words) {
  std::vector<std::string> wanted;
  const std::string all = folded(words);
  for (std::size_t pos = 0; pos < all.size();) {
    const std::size_t next = all.find(' ', pos);
    const std::string w = all.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    if (!w.empty()) wanted.push_back(w);
    pos = next == std::string::npos ? all.size() : next + 1;
  }
  std::vector<Hit> hits;
  // Without this an empty search would hit every topic, as all_of is true for no words.
  if (wanted.empty()) return hits;
  for (std::size_t f = 0; f < files.size(); ++f) {
    for (std::size_t t = 0; t < files[f].topics.size(); ++t) {
      const Topic& topic = files[f].topics[t];
      std::string text = folded(topic.title);
      // The line feed keeps a word from matching across the end of one part and the start of the
      // next.
      for (const std::string& w : topic.index_words) text += "\n" + folded(w);
      for (const std::string& l : topic.lines) text += "\n" + folded(l);
      if (std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return text.find(w) != std::string::npos; }))
        hits.push_back({f, t});
    }
  }
  return hits;
}

std::vector<IndexEntry> index_of(const std::vector<HelpFile>& files) {
  std::vector<IndexEntry> entries;
  for (std::size_t f = 0; f < files.size(); ++f)
    for (std::size_t t = 0; t < files[f].topics.size(); ++t)
      for (const std::string& w : files[f].topics[t].index_words) entries.push_back({w, {f, t}});
  // A stable sort leaves words with equal keys in file and topic order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return sort_key(a.word) < sort_key(b.word); });
  return entries;
}

}  // namespace helpviewer
