// A project on a temporary drive C for the tests of the position files:
// project 1 ("C:\QUENDRA\W1\D1\", path-table entry 2) with its plan list,
// the program directory as entries 1 and 4 and the current directory, and
// a builder of plan-list records.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/core/start_hooks.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "tests/framework/start_fixture.h"

namespace positions_fixture {

namespace fs = std::filesystem;
using fixture::padded;

// One PLANN record from its fields (texts blank-padded, the head written
// as the file holds it).
struct PlanRecord {
  std::string flags = "10000000000000000000";
  std::string numbers = std::string(60, ' ') + "4.50c" + "    0" + "    0";  // columns 21-95
  std::string lock_holder;
  std::string creator;
  std::string created;
  std::string changed;
  std::string text_1;
  std::string text_2;
  std::string name;
  std::string code;
  std::string text_3;
  std::string bytes() const {
    std::string r = padded(flags, 20) + padded(numbers, 75) + padded(lock_holder, 50) + padded(creator, 50) +
                    padded(created, 25) + padded(changed, 25) + padded(text_1, 50) + padded(text_2, 50) +
                    padded(name, 16) + padded(code, 5) + padded(text_3, 34);
    return r;
  }
};

// A position of program K.418 saved normally.
inline PlanRecord saved_position(const std::string& name, const std::string& text_1 = "Erster Text",
                                 const std::string& text_2 = "Zweiter Text") {
  PlanRecord r;
  r.creator = "Anna";
  r.created = "01/02/2026 08:00:00";
  r.changed = "03/04/2026 09:30:00";
  r.text_1 = text_1;
  r.text_2 = text_2;
  r.name = name;
  r.code = "K.418";
  r.text_3 = "T3";
  return r;
}

class Project : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    project = drive('C') / "QUENDRA" / "W1" / "D1";
    fs::create_directories(project);
    fixture::write_bytes(drive('C') / "QUENDRA" / "W1" / "$.NAM", "Demo\n1\n");
    set_entry(1, "C:\\QUENDRA\\P1W\\");
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    set_entry(4, "C:\\QUENDRA\\P1W\\");
    que_pos = QuePos{};
    compos = Compos{};
    que_mqw = QueMqw{};
    commal = Commal{};
    commal.version = platform::Text<5>("4.61a");
  }
  void TearDown() override {
    que_pos = QuePos{};
    Installation::TearDown();
  }

  // Writes PLANN from records (index 0 = record 1); missing records blank.
  void write_plan_list(const std::vector<std::string>& records) {
    std::string bytes;
    for (const auto& r : records) bytes += padded(r, 400);
    fixture::write_bytes(project / "PLANN", bytes);
  }
  std::string plan_bytes() const { return fixture::read_bytes(project / "PLANN"); }
  std::string record_of_file(int n) const { return plan_bytes().substr(static_cast<std::size_t>(n - 1) * 400, 400); }

  fs::path project;
};

}  // namespace positions_fixture
