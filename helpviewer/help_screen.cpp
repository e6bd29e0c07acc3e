/*
 * Runs the help window on a text screen of 80 columns: a list on the left, the text of the chosen
 * topic on the right. Everything shown lives in one Viewer; events change it and draw_all then
 * paints the whole screen from it. The list entries hold positions in the vector of files, so they
 * are built anew whenever the files, the view or the search text change. Requests to open another
 * file arrive through a socket callback, which queues the path and posts an event; the event loop
 * takes it from the queue.
 */
#include "helpviewer/help_screen.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>

#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_input.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_events.h"
#include "framework/window/text_cells.h"
#include "helpviewer/help_file.h"
#include "incl/mpull.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "services/general/instance_socket.h"

namespace helpviewer {
namespace {

using framework::ScreenEvent;

// The list covers rows 6 to 23 and columns 2 to 27, the text columns 29 to 79 of the same rows;
// row 24 is left for hints and messages.
constexpr int list_top = 6;
constexpr int list_rows = 18;
constexpr int list_left = 2;
constexpr int list_width = 26;
constexpr int text_left = 29;
constexpr int text_width = 51;
constexpr int tab_row = 4;

enum class View { contents, index, search };

struct Tab {
  const char* label;
  View view;
  // Small letter; the event loop accepts the capital as well.
  char key;
};
constexpr Tab tabs[] = {{" Inhalt   ", View::contents, 'i'}, {" Index    ", View::index, 'x'},
                        {" Suche    ", View::search, 's'}};
constexpr int tab_width = 10;
// One column more than the width leaves a gap: the tabs start at columns 2, 13 and 24.
constexpr int tab_step = 11;

// A line of the list: a topic of a file, or another help file (its
// contents).
struct Entry {
  std::string text;  // UTF-8
  // For another help file only the file part is used.
  Hit hit;
  bool other_file = false;
};

// Guards the queue, which the listener's callback fills and take_request empties.
std::mutex requests_mutex;
std::deque<std::string> requests;

struct Viewer {
  std::vector<HelpFile> files;
  std::vector<std::string> errors;
  // Equals files.size() when there are no files, hence the range tests before its use.
  std::size_t current = 0;  // the file of the contents view
  View view = View::contents;
  std::vector<Entry> entries;
  framework::ScreenList list{list_top, list_left, list_rows, list_width};
  std::string search_text;
  // While this is false in the search view, the event loop opens the input field instead of
  // waiting for an event.
  bool search_done = false;
  Hit shown{};          // the topic whose text is shown
  bool showing = false;
  // Counts wrapped lines, so drawing and scrolling must lay the text out at the same width.
  int text_first = 0;  // first line of the text shown
  std::string message;
};

std::string oem(const std::string& utf8) { return platform::utf8_to_oem(utf8); }

// Counts bytes as columns, so text goes through oem() first; UTF-8 umlauts would take two columns
// each and could be cut in half.
std::string fitted(std::string oem_text, std::size_t width) {
  oem_text.resize(width, ' ');
  return oem_text;
}

// Fills the list for the present view. The contents view puts the topics of the current file
// first, indented by two blanks per level (level 3 by four), and the other files after them.
void build_entries(Viewer& v) {
  v.entries.clear();
  if (v.view == View::contents) {
    if (v.current < v.files.size()) {
      const HelpFile& f = v.files[v.current];
      for (std::size_t t = 0; t < f.topics.size(); ++t)
        v.entries.push_back({std::string(static_cast<std::size_t>(2 * (f.topics[t].level - 1)), ' ') + f.topics[t].title,
                             {v.current, t}, false});
    }
    for (std::size_t i = 0; i < v.files.size(); ++i)
      if (i != v.current) v.entries.push_back({"\xC2\xBB " + v.files[i].title, {i, 0}, true});
  } else if (v.view == View::index) {
    for (const IndexEntry& e : index_of(v.files)) v.entries.push_back({e.word, e.hit, false});
  } else if (v.search_done) {
    for (const Hit& h : search(v.files, v.search_text))
      v.entries.push_back({v.files[h.file].topics[h.topic].title, h, false});
  }
  // The old choice means nothing in the new list, so it starts again at the top.
  v.list.chosen = v.list.first = 0;
  v.list.keep_visible(static_cast<int>(v.entries.size()));
}

void show_topic(Viewer& v, const Hit& hit) {
  v.shown = hit;
  // draw_text and scroll_text index the files with `shown` unchecked once this is true.
  v.showing = hit.file < v.files.size() && hit.topic < v.files[hit.file].topics.size();
  v.text_first = 0;
}

// The list's chosen line shows its topic at once.
void show_chosen(Viewer& v) {
  // An empty list leaves the text shown so far in place.
  if (v.list.chosen >= static_cast<int>(v.entries.size())) return;
  const Entry& e = v.entries[static_cast<std::size_t>(v.list.chosen)];
  if (!e.other_file) show_topic(v, e.hit);
}

void draw_text(const Viewer& v) {
  framework::Lmfill(list_top, text_left, list_rows, text_width, 2);
  if (!v.showing) return;
  const HelpFile& f = v.files[v.shown.file];
  const Topic& topic = f.topics[v.shown.topic];
  framework::Lmprin(17, 18, text_left, list_top, text_width, fitted(oem(" " + topic.title), text_width), 1);
  const std::vector<std::string> lines = laid_out(topic, text_width - 1);
  // Row 0 holds the title, which leaves 17 rows for text.
  for (int r = 1; r < list_rows; ++r) {
    const int k = v.text_first + r - 1;
    if (k >= static_cast<int>(lines.size())) break;
    framework::Fnw(text_left + 1, list_top + r, text_width - 1,
                   fitted(oem(lines[static_cast<std::size_t>(k)]), text_width - 1));
  }
  const int rest = static_cast<int>(lines.size()) - v.text_first - (list_rows - 1);
  if (rest > 0) framework::Fnw(text_left + 1, 24, 50, fitted(oem("weiter mit Bild ab"), 50));
  else if (v.text_first > 0) framework::Fnw(text_left + 1, 24, 50, fitted(oem("zurück mit Bild auf"), 50));
  else framework::Lmfill(24, text_left + 1, 1, 50, 2);
}

void draw_list(const Viewer& v) {
  // In the search view the label and the field take the first two rows, so the list starts at row
  // 8 and has 16 rows. Just a copy is changed; the event loop repeats the shift for clicks.
  const int top = v.view == View::search ? list_top + 2 : list_top;
  framework::ScreenList list = v.list;
  list.top = top;
  list.height = list_rows - (top - list_top);
  std::vector<std::string> lines;
  for (const Entry& e : v.entries) lines.push_back(oem(e.text));
  list.draw(lines);
  if (v.entries.empty()) {
    const char* empty = v.view == View::search ? (v.search_done ? "Nichts gefunden." : "Suchwort eingeben, Enter.")
                                               : "Keine Einträge.";
    framework::Fnw(list_left, top, list_width, fitted(oem(empty), list_width));
  }
}

void draw_search_field(const Viewer& v) {
  if (v.view != View::search) return;
  framework::Fnw(list_left, list_top, list_width, fitted(oem("Suchen nach:"), list_width));
  framework::Lmtief(list_top + 1, list_left, list_width, " " + fitted(oem(v.search_text), list_width - 1));
}

void draw_all(const Viewer& v) {
  framework::Eas();
  const std::string title = v.current < v.files.size() ? oem(v.files[v.current].title) : oem("Hilfe");
  const int length = static_cast<int>(std::min<std::size_t>(title.size(), 60));
  // Centres the title: a length of 20 gives column (80 - 20 - 2) / 2 + 1 = 30.
  framework::Lmtueb(2, (80 - length - 2) / 2 + 1, length, title.substr(0, static_cast<std::size_t>(length)));
  for (std::size_t i = 0; i < std::size(tabs); ++i)
    framework::Lmknop(2 + static_cast<int>(i) * tab_step, tab_row, tab_width, oem(tabs[i].label), 2,
                      tabs[i].view == v.view ? 1 : 0);
  if (v.current < v.files.size())
    framework::Fnw(36, tab_row, 43, fitted(oem("Datei " + v.files[v.current].name), 43));
  draw_search_field(v);
  draw_list(v);
  draw_text(v);
  framework::Fnw(2, 24, 27, fitted(oem(v.message.empty() ? "Tab Ansicht, Esc Ende" : v.message), 27));
  if (v.current < v.files.size()) framework::Lmtief(25, 27, 43, fitted(oem(" " + v.files[v.current].name), 43));
}

void choose_view(Viewer& v, View view) {
  v.view = view;
  build_entries(v);
  show_chosen(v);
}

// Opens a help file: the one of the directory with that name, after the
// directory has been read again.
void open_file(Viewer& v, const std::string& path) {
  std::error_code ec;
  // Made absolute so that a bare file name also has a parent folder to read.
  const std::filesystem::path wanted = std::filesystem::absolute(path, ec);
  v.errors.clear();
  v.files = read_help_directory(wanted.parent_path().string(), v.errors);
  v.current = v.files.size();
  // Compares the files themselves, so another spelling of the path matches too. Without a match
  // `current` keeps files.size() as the sign for not found.
  for (std::size_t i = 0; i < v.files.size(); ++i)
    if (std::filesystem::equivalent(v.files[i].path, wanted, ec)) v.current = i;
  v.message.clear();
  if (v.current == v.files.size()) {
    // The file itself does not read: its message, the others stay offered.
    HelpFile f;
    std::string error;
    // Read once more by itself to get the message for just this file.
    if (!read_help_file(wanted.string(), f, error)) v.message = "Hilfedatei fehlerhaft";
    for (const std::string& e : v.errors) platform::headless_note("Hilfe: " + e);
    if (!error.empty()) platform::headless_note("Hilfe: " + error);
    // Falls back to the first file that did read.
    v.current = 0;
  }
  v.view = View::contents;
  build_entries(v);
  // `shown` still refers to the previous files, and show_chosen leaves it alone when the list is
  // empty or begins with another file.
  v.showing = false;
  show_chosen(v);
}

void edit_search(Viewer& v) {
  std::string buffer = oem(v.search_text);
  int iret = 0;
  mpull.help_topic_1 = 0;
  mpull.help_topic_2 = 0;
  framework::Lmpull();
  framework::Alfein(list_left + 1, list_top + 1, list_width - 1, buffer, "", iret, 2, buffer);
  // Any other way of leaving the field keeps search_done false, by which the event loop knows to
  // go back to the contents.
  if (iret == framework::iret_code::accepted) {
    std::string typed = platform::oem_to_utf8(buffer);
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    v.search_text = typed;
    v.search_done = true;
    build_entries(v);
    show_chosen(v);
  }
}

// As this does not return, the cases that call it need no break.
[[noreturn]] void end_viewer() {
  framework::Endmsk();
  platform::exit_program(0);
}

void take_request(Viewer& v) {
  std::string path;
  {
    // Held just while the path is taken out, so that the callback can queue more while open_file
    // reads the directory.
    std::lock_guard lock(requests_mutex);
    if (requests.empty()) return;
    path = requests.front();
    requests.pop_front();
  }
  open_file(v, path);
  platform::bring_to_front();
}

void enter(Viewer& v) {
  if (v.list.chosen >= static_cast<int>(v.entries.size())) return;
  // A copy, because choose_view rebuilds the entries and a reference would dangle.
  const Entry e = v.entries[static_cast<std::size_t>(v.list.chosen)];
  if (e.other_file) {
    v.current = e.hit.file;
    choose_view(v, View::contents);
    return;
  }
  // An index or search hit in another file: its contents with the topic.
  if (e.hit.file != v.current) {
    v.current = e.hit.file;
    // This selects the first topic of the file, so the loop below moves the choice to the topic of
    // the hit and show_topic then shows it.
    choose_view(v, View::contents);
    for (std::size_t i = 0; i < v.entries.size(); ++i)
      if (!v.entries[i].other_file && v.entries[i].hit.topic == e.hit.topic) v.list.chosen = static_cast<int>(i);
    v.list.keep_visible(static_cast<int>(v.entries.size()));
  }
  show_topic(v, e.hit);
}

void scroll_text(Viewer& v, int by) {
  if (!v.showing) return;
  const int lines = static_cast<int>(laid_out(v.files[v.shown.file].topics[v.shown.topic], text_width - 1).size());
  // The last page stays full: 40 lines stop at 40 - 17 = 23, and a text of up to 17 lines does not
  // move.
  v.text_first = std::clamp(v.text_first + by, 0, std::max(0, lines - (list_rows - 1)));
}

}  // namespace

void run_viewer(const std::string& file) {
  Viewer v;
  services::InstanceListener listener;
  // When listening fails, the window still works but gets no requests from outside.
  const bool listening =
      listener.listen(services::instance_socket_path(platform::help_viewer_program), [](const std::string& request) {
    {
      std::lock_guard lock(requests_mutex);
      requests.push_back(request);
    }
        // Posted after the path is queued, since the event loop looks into the queue on this event
        // and take_request returns when it is empty.
        platform::post_outside_event(request);
        return std::string("1");
      });
  if (platform::headless()) platform::headless_note(listening ? "Hilfe: nimmt Aufträge an" : "Hilfe: ein anderes Hilfefenster nimmt die Aufträge an");
  open_file(v, file);
  draw_all(v);
  for (;;) {
    // The search input has a loop of its own. An accepted text leaves its hits in the list;
    // otherwise the contents view returns, as the field would open again at once.
    if (v.view == View::search && !v.search_done) {
      edit_search(v);
      draw_all(v);
      if (!v.search_done) {
        choose_view(v, View::contents);
        draw_all(v);
      }
      continue;
    }
    const ScreenEvent e = framework::next_screen_event();
    const int count = static_cast<int>(v.entries.size());
    switch (e.kind) {
      case ScreenEvent::Kind::close: end_viewer();
      case ScreenEvent::Kind::outside: take_request(v); break;
      case ScreenEvent::Kind::project_changed: break;
      case ScreenEvent::Kind::special:
        if (e.scan == framework::scan::tab) {
          choose_view(v, v.view == View::contents ? View::index : v.view == View::index ? View::search : View::contents);
          // Reset after choose_view has built the list, so the hits of the last search stay
          // visible below the open field.
          if (v.view == View::search) v.search_done = false;
        } else if (e.scan == framework::scan::page_down) {
          // Moves 16 of the 17 text rows, so one line carries over to the next page.
          scroll_text(v, list_rows - 2);
        } else if (e.scan == framework::scan::page_up) {
          scroll_text(v, -(list_rows - 2));
        } else if (v.list.move(e.scan, count)) {
          show_chosen(v);
        }
        break;
      case ScreenEvent::Kind::key:
        if (e.character == 27) end_viewer();
        if (e.character == 13) enter(v);
        for (const Tab& t : tabs)
          if (e.character == t.key || e.character == t.key - 'a' + 'A') {
            choose_view(v, t.view);
            if (t.view == View::search) v.search_done = false;
          }
        break;
      case ScreenEvent::Kind::alt: break;
      case ScreenEvent::Kind::click: {
        // Needs the same shift as in draw_list, or clicks in the search view would land two rows
        // off.
        framework::ScreenList shown_list = v.list;
        if (v.view == View::search) {
          shown_list.top = list_top + 2;
          shown_list.height = list_rows - 2;
        }
        if (shown_list.click(e.row, e.column, count)) {
          // Only the choice is taken over; top and height of the copy belong to the search view.
          v.list.chosen = shown_list.chosen;
          enter(v);
          break;
        }
        if (e.row == tab_row)
          for (std::size_t i = 0; i < std::size(tabs); ++i) {
            const int left = 2 + static_cast<int>(i) * tab_step;
            // The second tab, for example, takes columns 13 to 22.
            if (e.column >= left && e.column < left + tab_width) {
              choose_view(v, tabs[i].view);
              if (tabs[i].view == View::search) v.search_done = false;
            }
          }
        // A click on the search field opens it again, with the last text in it.
        if (v.view == View::search && e.row == list_top + 1 && e.column < list_left + list_width) v.search_done = false;
        break;
      }
    }
    draw_all(v);
  }
}

}  // namespace helpviewer
