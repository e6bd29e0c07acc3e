// Graphics configuration slots and the frame window's project-dialog record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/records/records.h"

struct ProjectDialogRecord {
  std::string current_directory;               // current project directory ("C:\QUENDRA\W1\D1\")
  platform::Text<2> current_drive;                       // "C:"
  platform::Text<39> current_name;
  std::int32_t current_number = 0;
  platform::Text<2> chosen_drive;
  platform::Text<39> chosen_name;
  std::int32_t chosen_number = 0;
  std::int32_t change_lock = 1;                // 1: the dialogs may not change the project
};

struct Qwmeta {
  std::array<platform::Text<80>, 35> lines;              // the lines of "bconf"
  std::array<double, 101> slots{};             // numeric slots 1 to 100 (index 0 unused)
  ProjectDialogRecord project;
};

inline Qwmeta qwmeta;
