// Graphics configuration slots and the frame window's project-dialog record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/records/records.h"

struct ProjectDialogRecord {
  std::string current_directory;    // current project directory ("C:\QUENDRA\W1\D1\")
  platform::Text<2> current_drive;  // "C:"
  platform::Text<39> current_name;
  std::int32_t current_number = 0;
  platform::Text<2> chosen_drive;
  platform::Text<39> chosen_name;
  std::int32_t chosen_number = 0;
  std::int32_t change_lock = 1;  // 1: the dialogs may not change the project
};

// The mask picture player: what it read of "bconf", the picture window in
// pixels, the fit of the sheet, the current point and drawing state, and the
// stroke font read from "zgra.dat".
struct MetafilePlayerState {
  std::string name;  // metafile played last
  std::int32_t c1 = 0;
  float P64 = 0, P65 = 0;                       // physical width and height of the screen
  std::int32_t s2 = 0, s3 = 0, s4 = 0, s5 = 0;  // screen window: left, bottom, right, top
  float s66 = 0;
  std::int32_t s6 = 0, s7 = 0, s8 = 0, s9 = 0, s10 = 0, s11 = 0;  // picture window in cells, grid height and width
  std::array<std::int32_t, 6> t{};  // line 14: t1, t2 give the pixel aspect of thick lines
  std::int32_t left = 0, top = 0;   // picture window in pixels
  float right = 0, bottom = 0;
  float PW = 0, PH = 0;            // physical size of the picture window
  float sheet_w = 0, sheet_h = 0;  // record 1
  float R = 1, sx = 1, sy = 1, xoff = 0, yoff = 0;
  float ox = 0, oy = 0;                       // record 3, kept between plays
  float cx = 0, cy = 0;                       // current point, pixels before the flip
  float chw = 2.54f, chh = 2.54f, angle = 0;  // record 9
  std::int32_t text_mode = 1, width = 1, style = 0xFFFF, colour = 0;
  float Rmin = 0;  // record 100, kept between plays
  std::int32_t Rmin_flag = 0;
  std::int32_t flip = 0;  // 1: y drawn as s3 - y
  std::array<std::int32_t, 255> start{}, last{};
  std::array<std::int32_t, 1250> stroke{};
};

// The help dialog: its 25 lines of 80 characters and a NUL, and the geometry
// the field help gives it (columns and rows counted from 0).
struct HelpDialogState {
  std::array<std::array<char, 81>, 25> lines{};
  std::int32_t text_column = 0, text_row = 0, text_width = 0, text_lines = 0;
  std::int32_t picture_column = 0, picture_row = 0, picture_width = 0, picture_height = 0;
  std::string metafile;
};

struct Qwmeta {
  std::array<platform::Text<80>, 35> lines;  // the lines of "bconf"
  std::array<double, 101> slots{};           // numeric slots 1 to 100 (index 0 unused)
  ProjectDialogRecord project;
  MetafilePlayerState player;
  HelpDialogState help;
};

inline Qwmeta qwmeta;
