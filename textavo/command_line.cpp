/*
 * Turns the words of the command line, or the name of one offered file, into a Request. The words
 * are read from left to right, each switch that needs a value taking the word after it, and words
 * that are no switch are collected until the end. Failures are reported only through the error
 * text, so a caller has to look at it before using the other fields.
 */
#include "textavo/command_line.h"

#include "platform/system/names.h"

namespace textavo {
namespace {

// The folder of the file "druck.lst" that the chain names with "QW".
constexpr std::string_view druck_lst_directory = "c:\\quendra";
constexpr std::string_view druck_lst = "druck.lst";

bool is_switch(const std::string& word, std::string_view name) { return platform::same_name_nocase(word, name); }

}  // namespace

Request parse_command_line(const std::vector<std::string>& words) {
  Request r;
  std::size_t i = 0;
  auto value_after = [&](std::string_view name, std::string& target) {
    if (i + 1 >= words.size()) {
      r.error = "Nach \"" + std::string(name) + "\" fehlt der Wert.";
      return false;
    }
    // Moves the shared index, so the loop goes on behind the value. The value is taken unseen: in
    // "/s /p" the word "/p" becomes the program.
    target = words[++i];
    return true;
  };
  std::vector<std::string> bare;
  for (; i < words.size(); ++i) {
    const std::string& w = words[i];
    bool ok = true;
    if (w == "--pdf") {
      ok = value_after("--pdf", r.pdf);
    } else if (is_switch(w, "/p")) {
      r.print = true;
    } else if (is_switch(w, "/s")) {
      ok = value_after("/s", r.program);
    } else if (is_switch(w, "/prj")) {
      ok = value_after("/prj", r.project);
    } else if (is_switch(w, "/pos")) {
      // Only short words count as mistyped switches: "/abc" is refused here, while "/abcd" is kept
      // as a bare word.
      ok = value_after("/pos", r.position);
    } else if (!w.empty() && w[0] == '/' && w.size() <= 4 && w.find('\\') == std::string::npos) {
      r.error = "Unbekannter Schalter \"" + w + "\".";
      return r;
    } else {
      bare.push_back(w);
    }
    if (!ok) return r;
  }
  // The offered request starts afresh, so the switches read so far are copied into it; its error,
  // if there is one, stays.
  if (bare.size() == 1 && r.project.empty() && r.position.empty()) {
    Request offered = request_of_offered_file(bare.front());
    offered.print = r.print;
    offered.program = r.program;
    offered.pdf = r.pdf;
    return offered;
  }
  if (!bare.empty()) {
    r.error = "Unerwartetes Wort \"" + bare.front() + "\" in der Befehlszeile.";
    return r;
  }
  if (r.project.empty() || r.position.empty())
    r.error = "Die Befehlszeile nennt kein Projekt (/prj) und keine Position (/pos).";
  return r;
}

Request request_of_offered_file(std::string_view offered) {
  Request r;
  // Cut at the first NUL before comparing, or a name with bytes behind its end would not match.
  if (const std::size_t nul = offered.find('\0'); nul != std::string_view::npos) offered = offered.substr(0, nul);
  if (platform::same_name_nocase(offered, druck_lst)) {
    r.project = std::string(druck_lst_directory);
    r.position = std::string(druck_lst);
    return r;
  }
  // The last backslash divides the name: "C:\Haus Meier\1.01" gives the project "C:\Haus Meier"
  // and the position "1.01". A name ending in a backslash is refused, having no position.
  const std::size_t cut = offered.find_last_of('\\');
  if (cut == std::string_view::npos || cut + 1 >= offered.size()) {
    r.error = "Die angebotene Datei \"" + std::string(offered) + "\" nennt kein Projekt und keine Position.";
    return r;
  }
  r.project = std::string(offered.substr(0, cut));
  r.position = std::string(offered.substr(cut + 1));
  return r;
}

}  // namespace textavo
