// The load-transfer side of a numeric field: the marker text, the value
// text of the dialog for own values and published reactions, the way back
// from a source path to its reference, and the hand-over of a cell to the
// field's parameters and back (removal, dialog result, taking the
// proposal's binding).

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "framework/core/demo_installation.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/window/events.h"
#include "framework/window/field_seams.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_state.h"
#include "incl/comdru.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "positions/bind_table.h"
#include "positions/demo_positions.h"
#include "positions/load_menu.h"
#include "positions/load_printout.h"
#include "positions/load_transfer_dialog.h"
#include "positions/load_transfer_fields.h"
#include "positions/load_transfer_window.h"
#include "positions/values_from_positions.h"
#include "positions_fixture.h"
#include "services/loadtransfer/load_transfer.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using positions_fixture::saved_position;

constexpr char u_umlaut = static_cast<char>(154);

class LoadTransfer : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    load_bind = LoadBind{};
    load_menu = LoadMenu{};
    saved_load_menu() = LoadMenu{};
    compos.position_number = 5;
    compos.position_name = platform::Text<16>("Riegel 5");
    write_plan_list({saved_position("Stuetze A").bytes()});
    const fs::path other = drive('C') / "QUENDRA" / "W2" / "D1";
    fs::create_directories(other);
    fixture::write_bytes(other / "PLANN", fixture::padded(saved_position("Stuetze B").bytes(), 400));
    fixture::write_bytes(drive('C') / "QUENDRA" / "W2" / "$.NAM", "Nachbar\n2\n");
    framework::mask_hooks().menu_item = [this](int item, bool enabled) { menu[item] = enabled; };
    Lwinit(0, 2, 3, 4);
  }
  void TearDown() override {
    framework::mask_hooks().menu_item = nullptr;
    Loadbind(2, "");
    Project::TearDown();
  }
  // Position 1 of project 2 publishes support 1, load case 0: reaction 1 "Az" = 12.5 kN.
  static void publish_other_project_reaction() {
    int handle = 0;
    ASSERT_EQ(services::LoadAllocData(2, 1, handle), 0);
    ASSERT_EQ(services::LoadSetReactionCount(1, 0, 2, handle), 0);
    ASSERT_EQ(services::LoadSetReaction(1, 0, 1, 1, "Az", 12.5, handle), 0);
    ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W2\\D1\\dat0001.017", handle), 0);
    services::LoadFreeData(handle);
  }
  static void set_reference(int i, int j, int k, const std::string& reference) {
    std::string r = reference;
    r.resize(260, ' ');
    *bind_cell_reference(i, j, k) = r;
  }
  std::map<int, bool> menu;
};

TEST_F(LoadTransfer, MarkerTextEndsAtTheLastColumn) {
  struct Case {
    int marker;
    int length;
    int last_column;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {7, 10, 10, std::string(8, ' ') + "V7"},
      {-12, 10, 10, std::string(7, ' ') + u_umlaut + "12"},
      {99999, 8, 8, "  V99999"},
      {-345, 10, 6, std::string(2, ' ') + u_umlaut + "345" + std::string(4, ' ')},
      {100000, 10, 10, std::string(10, ' ')},  // six digits: no marker text
      {3, 4, 1, "3   "},                       // columns before the field are not written
  };
  for (const Case& c : cases) {
    bind_cell(1, 1, 1)->marker = c.marker;
    std::string text = "abcdefghijkl";
    Lwmarke(text, c.length, c.last_column, 1, 1, 1);
    EXPECT_EQ(text, c.expected) << "marker " << c.marker;
  }
  // A free cell, an index below 1 or outside the table: the text stays.
  bind_cell(1, 1, 1)->marker = 0;
  for (const auto& [i, j, k] : std::vector<std::array<int, 3>>{{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {3, 1, 1}}) {
    std::string text = "abcdefghij";
    Lwmarke(text, 10, 10, i, j, k);
    EXPECT_EQ(text, "abcdefghij");
  }
}

TEST_F(LoadTransfer, ValueTextOfOwnValuesAndPublishedReactions) {
  std::string text;
  Lwwert(-1, 2, 0, 0, 0, 2.5, 4.0, "", text);
  EXPECT_EQ(text, "   10.00 [kNm]");  // 4.0 x 2.5
  Lwwert(-1, 1, 0, 0, 0, -1.0, 3.456, "", text);
  EXPECT_EQ(text, "   -3.46 [kN]");
  Lwwert(-2, 3, 0, 0, 0, 1.0, 123456.0, "", text);
  EXPECT_EQ(text, "******** [kNm2]");  // 123456.00 needs 9 columns

  const std::string source = "C:\\QUENDRA\\W1\\D1\\..\\..\\W2\\D1\\dat0001";
  Lwwert(1, 1, 1, 0, 1, 1.5, 0.0, source, text);
  EXPECT_EQ(text, "nicht vorhanden");  // nothing published yet
  EXPECT_TRUE(host.boxes.empty());
  publish_other_project_reaction();
  Lwwert(1, 1, 1, 0, 1, 1.5, 0.0, source, text);
  EXPECT_EQ(text, "   18.75 [kN]");  // 12.5 x 1.5
  EXPECT_TRUE(host.boxes.empty());

  // A damaged data set: one error box and the same text as a missing one.
  fixture::write_bytes(drive('C') / "QUENDRA" / "W2" / "D1" / "dat0001.017", "kaputt");
  Lwwert(1, 1, 1, 0, 1, 1.5, 0.0, source, text);
  EXPECT_EQ(text, "nicht vorhanden");
  EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(LoadTransfer, SourcePathBackToItsReference) {
  struct Case {
    std::string path;
    std::string reference;
  };
  const std::vector<Case> cases = {
      {"C:\\QUENDRA\\W1\\D1\\dat0002", "dat0002"},
      {"c:\\quendra\\w1\\d1\\dat0002", "dat0002"},
      {"C:\\QUENDRA\\W1\\D1\\", ""},  // a free cell or an own value: no reference
      {"C:\\QUENDRA\\W2\\D1\\dat0001", "..\\..\\W2\\D1\\dat0001"},
      {"C:\\QUENDRA\\W1\\D1\\..\\..\\W2\\D1\\dat0001", "..\\..\\W2\\D1\\dat0001"},
      {"D:\\QUENDRA\\W1\\D1\\dat0002", "D:\\QUENDRA\\W1\\D1\\dat0002"},
  };
  for (const Case& c : cases) EXPECT_EQ(relative_reference("C:\\QUENDRA\\W1\\D1\\", c.path), c.reference) << c.path;
}

TEST_F(LoadTransfer, BindingOfAnotherProjectSurvivesTheField) {
  // The cell is bound to position 1 of project 2; the own project has a
  // position 1 too, which must not take its place.
  IBindStruct& cell = *bind_cell(1, 2, 3);
  cell.marker = 1;
  cell.support = 1;
  cell.reaction = 1;
  cell.factor = 1.5;
  set_reference(1, 2, 3, "..\\..\\W2\\D1\\dat0001");
  load_menu.unit_kind = 1;
  EXPECT_EQ(Loadmenu(1, 1, 2, 3, 0, 0, 0), 0);
  EXPECT_EQ(load_menu.source_path, "C:\\QUENDRA\\W1\\D1\\..\\..\\W2\\D1\\dat0001");
  EXPECT_EQ(saved_load_menu().source_path, load_menu.source_path);
  EXPECT_EQ(load_menu.position_name, "Riegel 5");
  EXPECT_FALSE(menu.at(120));  // a bound field
  EXPECT_FALSE(menu.at(121));

  // The dialog stored its values (here: the same source, factor 2.0).
  saved_load_menu().factor = 2.0;
  load_menu.copy = 1;
  saved_load_menu().copy = 1;
  EXPECT_EQ(Loadmenu(0, 1, 2, 3, 0, 0, 0), 0);
  EXPECT_EQ(reference_text(*bind_cell_reference(1, 2, 3)), "..\\..\\W2\\D1\\dat0001");
  EXPECT_EQ(bind_cell(1, 2, 3)->factor, 2.0);
  EXPECT_EQ(bind_cell(1, 2, 3)->marker, 1);
  EXPECT_EQ(load_menu.copy, 0);
  publish_other_project_reaction();
  double value = 0.0;
  EXPECT_EQ(Lwholwert(value, 1, 2, 3), 0);
  EXPECT_DOUBLE_EQ(value, 25.0);  // 12.5 x 2.0 from project 2
}

TEST_F(LoadTransfer, FreeFieldsRemovalAndTheProposalsBinding) {
  load_menu.unit_kind = 1;
  // A free field left without the dialog stays free; the menu items are
  // enabled while it is open.
  EXPECT_EQ(Loadmenu(1, 1, 1, 1, 0, 0, 0), 0);
  EXPECT_TRUE(menu.at(120));
  EXPECT_EQ(Loadmenu(0, 1, 1, 1, 0, 0, 0), 0);
  EXPECT_FALSE(menu.at(120));
  EXPECT_EQ(bind_cell(1, 1, 1)->marker, 0);

  // Removal (the dialog's marker set to 0) clears the cell when the field is left.
  IBindStruct& own = *bind_cell(1, 1, 2);
  own.marker = -3;
  own.own_value = 4.0;
  own.factor = 2.5;
  set_reference(1, 1, 2, "dat0002");
  EXPECT_EQ(Loadmenu(1, 1, 1, 2, 0, 0, 0), 0);
  saved_load_menu().marker = 0;
  EXPECT_EQ(Loadmenu(0, 1, 1, 2, 0, 0, 0), 0);
  EXPECT_EQ(bind_cell(1, 1, 2)->marker, 0);
  EXPECT_EQ(bind_cell(1, 1, 2)->factor, 0.0);
  EXPECT_EQ(bind_cell(1, 1, 2)->own_value, 0.0);
  EXPECT_EQ(reference_text(*bind_cell_reference(1, 1, 2)), "");

  // Tab in a field whose proposal cell is bound (marker 1): the binding
  // with the next free positive number.
  IBindStruct& proposal = *bind_cell(1, 1, 3);
  proposal.marker = 1;
  proposal.support = 2;
  proposal.factor = 1.5;
  set_reference(1, 1, 3, "dat0002");
  EXPECT_EQ(Loadmenu(1, 2, 1, 1, 1, 1, 3), 0);
  load_menu.take_over = 1;
  EXPECT_EQ(Loadmenu(0, 2, 1, 1, 1, 1, 3), 1);
  EXPECT_EQ(bind_cell(2, 1, 1)->marker, 2);
  EXPECT_EQ(bind_cell(2, 1, 1)->support, 2);
  EXPECT_EQ(bind_cell(2, 1, 1)->factor, 1.5);
  EXPECT_EQ(reference_text(*bind_cell_reference(2, 1, 1)), "dat0002");
  EXPECT_EQ(load_menu.take_over, 0);

  // Without a proposal the take-over gives nothing; a field without load
  // transfer clears the flag and touches no cell.
  load_menu.take_over = 1;
  EXPECT_EQ(Loadmenu(1, 2, 1, 2, 0, 0, 0), 0);
  load_menu.take_over = 1;
  EXPECT_EQ(Loadmenu(0, 2, 1, 2, 0, 0, 0), 0);
  EXPECT_EQ(bind_cell(2, 1, 2)->marker, 0);
  load_menu.unit_kind = 0;
  load_menu.take_over = 1;
  EXPECT_EQ(Loadmenu(0, 2, 1, 1, 1, 1, 3), 0);
  EXPECT_EQ(load_menu.take_over, 0);
  EXPECT_EQ(bind_cell(2, 1, 1)->marker, 2);
}

// Dialog 122 on the saved parameters of a field, with a scripted choice
// (the window part's DoModalLoadTransferDialog) and scripted controls.
class TransferDialog : public LoadTransfer {
 protected:
  void SetUp() override {
    LoadTransfer::SetUp();
    LoadTransferDialogHooks hooks;
    hooks.choose = [this](int& marker, std::int16_t unit_kind, int& support, int& load_case, int& reaction,
                          double& factor, double& own_value, int&, int&, int&, std::string& source_path,
                          std::string& position_name) {
      seen_unit_kind = unit_kind;
      seen_position_name = position_name;
      seen_marker = marker;
      if (!bind) return 0;
      if (*bind) {
        marker = 1;
        support = 1;
        load_case = 0;
        reaction = 1;
        factor = 1.5;
        source_path = "C:\\QUENDRA\\W2\\D1\\dat0001";
      } else {
        marker = -1;
        own_value = 4.0;
        factor = 2.5;
      }
      return 1;
    };
    hooks.run_122 = [this](const std::function<int(int, Dialog122&, int&)>& procedure) {
      int end = 0;
      procedure(0, shown, end);
      opened = shown;
      for (int control : controls)
        if (procedure(control, shown, end) == 0) return end;
      procedure(2, shown, end);
      return end;
    };
    install_load_transfer_dialog(std::move(hooks));
  }
  void TearDown() override {
    install_load_transfer_dialog({});
    LoadTransfer::TearDown();
  }
  std::optional<bool> bind;  // none: the choice is cancelled
  std::vector<int> controls;
  Dialog122 shown, opened;
  int seen_unit_kind = -1, seen_marker = 99;
  std::string seen_position_name;
};

TEST_F(TransferDialog, OwnValueTurnedIntoABindingAndStoredWhenTheFieldIsLeft) {
  publish_other_project_reaction();
  IBindStruct& cell = *bind_cell(1, 1, 1);
  cell.marker = -3;
  cell.own_value = 4.0;
  cell.factor = 2.5;
  bind_cell(1, 1, 2)->marker = 1;  // bound number 1 is taken
  load_menu.unit_kind = 2;
  Loadmenu(1, 1, 1, 1, 0, 0, 0);

  bind = true;
  controls = {1020, 1};
  EXPECT_EQ(framework::field_seams().transfer_dialog(-3), 2);
  EXPECT_EQ(opened.title, "Eigener Wert Ü3");
  EXPECT_EQ(opened.value_text, "   10.00 [kNm]");
  EXPECT_EQ(shown.title, "Lastübernahme V2");
  EXPECT_EQ(shown.value_text, "   18.75 [kNm]");  // 12.5 x 1.5
  EXPECT_EQ(seen_unit_kind, 2);
  EXPECT_EQ(seen_position_name, "Riegel 5");

  Loadmenu(0, 1, 1, 1, 0, 0, 0);
  EXPECT_EQ(bind_cell(1, 1, 1)->marker, 2);
  EXPECT_EQ(reference_text(*bind_cell_reference(1, 1, 1)), "..\\..\\W2\\D1\\dat0001");
  double value = 0.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 1), 0);
  EXPECT_DOUBLE_EQ(value, 18.75);
}

// A source in another project: the dialog stores it, the position is
// saved and opened again, and the field still takes its value from that
// project, not from the own project's position of the same number.
TEST_F(TransferDialog, OtherProjectsSourceKeptThroughSaveAndReopen) {
  publish_other_project_reaction();  // W2, position 1: 12.5 kN
  int handle = 0;                    // the own project's position 1: 3.0 kN at the same place
  ASSERT_EQ(services::LoadAllocData(2, 1, handle), 0);
  ASSERT_EQ(services::LoadSetReactionCount(1, 0, 2, handle), 0);
  ASSERT_EQ(services::LoadSetReaction(1, 0, 1, 1, "Az", 3.0, handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W1\\D1\\dat0001.017", handle), 0);
  services::LoadFreeData(handle);

  load_menu.unit_kind = 1;
  Loadmenu(1, 1, 2, 3, 0, 0, 0);
  bind = true;  // the choice: W2's position 1, support 1, load case 0, reaction 1, factor 1.5
  controls = {1020, 1};
  EXPECT_EQ(framework::field_seams().transfer_dialog(0), 1);
  EXPECT_EQ(shown.value_text, "   18.75 [kN]");
  Loadmenu(0, 1, 2, 3, 0, 0, 0);

  // Save: the position's bind file; reopen: read it fresh.
  Lbpos(3);
  ASSERT_TRUE(fs::exists(project / "dat0005.016"));
  Loadbind(2, "");
  EXPECT_EQ(bind_cell(1, 2, 3), nullptr);  // the table is freed
  Lbpos(1);
  EXPECT_EQ(bind_cell(1, 2, 3)->marker, 1);
  EXPECT_EQ(bind_cell(1, 2, 3)->factor, 1.5);
  EXPECT_EQ(reference_text(*bind_cell_reference(1, 2, 3)), "..\\..\\W2\\D1\\dat0001");
  double value = 0.0;
  EXPECT_EQ(Lwholwert(value, 1, 2, 3), 0);
  EXPECT_DOUBLE_EQ(value, 18.75);

  // The field entered and left again without a change keeps the reference.
  Loadmenu(1, 1, 2, 3, 0, 0, 0);
  EXPECT_EQ(saved_load_menu().source_path, "C:\\QUENDRA\\W1\\D1\\..\\..\\W2\\D1\\dat0001");
  controls = {1};
  EXPECT_EQ(framework::field_seams().transfer_dialog(1), 1);
  EXPECT_EQ(opened.value_text, "   18.75 [kN]");
  Loadmenu(0, 1, 2, 3, 0, 0, 0);
  EXPECT_EQ(reference_text(*bind_cell_reference(1, 2, 3)), "..\\..\\W2\\D1\\dat0001");
  EXPECT_EQ(Lwholwert(value, 1, 2, 3), 0);
  EXPECT_DOUBLE_EQ(value, 18.75);
}

TEST_F(TransferDialog, RemovalCancelAndCommand120) {
  IBindStruct& cell = *bind_cell(1, 1, 1);
  cell.marker = 4;
  cell.factor = 1.0;
  set_reference(1, 1, 1, "dat0009");  // a source that does not exist
  load_menu.unit_kind = 1;
  Loadmenu(1, 1, 1, 1, 0, 0, 0);
  controls = {};
  EXPECT_EQ(framework::field_seams().transfer_dialog(4), 4);
  EXPECT_EQ(opened.title, "Lastübernahme V4");
  EXPECT_EQ(opened.value_text, "nicht vorhanden");
  // A cancelled choice stores nothing.
  controls = {1020, 1};
  EXPECT_EQ(framework::field_seams().transfer_dialog(4), 4);
  EXPECT_EQ(saved_load_menu().copy, 0);
  // Control 1021 removes the binding; the cell is cleared when the field is left.
  controls = {1021};
  EXPECT_EQ(framework::field_seams().transfer_dialog(4), 0);
  Loadmenu(0, 1, 1, 1, 0, 0, 0);
  EXPECT_EQ(bind_cell(1, 1, 1)->marker, 0);

  // Command 120 on a free field: the choice starts from marker 0; an own
  // value is event -89 (1), a binding -88 (2), a cancel nothing (0).
  Loadmenu(1, 1, 1, 1, 0, 0, 0);
  saved_load_menu().marker = 5;
  bind = false;
  EXPECT_EQ(load_transfer_command(), 1);
  EXPECT_EQ(seen_marker, 0);
  EXPECT_EQ(saved_load_menu().copy, 1);
  bind = true;
  EXPECT_EQ(load_transfer_command(), 2);
  bind.reset();
  saved_load_menu().copy = 0;
  EXPECT_EQ(load_transfer_command(), 0);
  EXPECT_EQ(saved_load_menu().copy, 0);
}

// The transferred loads in the print list, against a hand-written list:
// two projects (a new heading after control record 15), a source without
// data (the missing texts), own values of one and five digits (the latter
// with its own format line), and the first-index filter.
class TransferredLoads : public LoadTransfer {
 protected:
  void SetUp() override {
    LoadTransfer::SetUp();
    const std::string masks = fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "druqf.msk");
    fixture::write_bytes(drive('C') / "QUENDRA" / "DRUQF.MSK", platform::utf8_to_oem(masks));
    comdru = Comdru{};
    comdru.base_output_unit = 10;
    ASSERT_EQ(platform::records().open(10, "druck.lst", platform::Status::Unknown, platform::Form::Formatted,
                                       platform::Access::Sequential),
              0);
    int r = 0;
    framework::Zeilzn(12, 1, r, 0, "");
    Loadbind(2, "");
    Lwinit(0, 3, 2, 2);
  }
  std::string printed() {
    platform::records().close(10);
    return fixture::read_bytes(program_dir / "druck.lst");
  }
  static void bound(int i, int j, int k, int marker, double factor, const std::string& reference) {
    IBindStruct& c = *bind_cell(i, j, k);
    c.marker = marker;
    c.support = 1;
    c.load_case = 0;
    c.reaction = 1;
    c.factor = factor;
    set_reference(i, j, k, reference);
  }
  static void own(int i, int j, int k, int marker, double value, double factor) {
    IBindStruct& c = *bind_cell(i, j, k);
    c.marker = marker;
    c.own_value = value;
    c.factor = factor;
  }
};

TEST_F(TransferredLoads, EmptyTablePrintsNothing) {
  int count = -1;
  lw_ausg(count, 0);
  EXPECT_EQ(printed(), "");
}

TEST_F(TransferredLoads, HeadingsValuesFactorsAndMissingData) {
  publish_other_project_reaction();
  bound(1, 1, 1, 1, 1.5, "..\\..\\W2\\D1\\dat0001");
  bound(1, 1, 2, 2, 1.0, "..\\..\\W2\\D1\\dat0001");
  bound(1, 2, 1, 12, 1.0, "dat0001");  // the own project's position 1 has published nothing
  own(2, 1, 1, -7, 4.0, 2.5);
  own(2, 2, 2, -12345, 1.0, 2.0);
  bound(3, 1, 1, 3, 2.0, "..\\..\\W2\\D1\\dat0001");
  int count = 0;
  lw_ausg(count, 0);
  EXPECT_EQ(printed(), fixture::read_bytes(fs::path(QUENDRA_TEST_DIR) / "print_lists" / "transferred_loads.lst"));
}

// A source whose data set names its reactions only (its input is done, its
// calculation not) has no value to print: the value columns say so as for
// a source without data, while the names are those of the set.
TEST_F(TransferredLoads, ANamesOnlySourceIsPrintedWithoutValue) {
  int handle = 0;
  ASSERT_EQ(services::LoadAllocData(0, 2, 1, handle), 0);
  ASSERT_EQ(services::LoadSetSupportName(1, "Ri-Z Nr.2", handle), 0);
  ASSERT_EQ(services::LoadSetLoadName(0, "0 - Eigengewicht", handle), 0);
  ASSERT_EQ(services::LoadAllocReaction(1, 0, 2, handle), 0);
  ASSERT_EQ(services::LoadSetReactionName(1, 0, 1, -5, "My", handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W1\\D1\\dat0001.017", handle), 0);
  services::LoadFreeData(handle);
  bound(1, 1, 1, 1, 1.5, "dat0001");
  int count = 0;
  lw_ausg(count, 0);
  const std::string list = printed();
  EXPECT_NE(list.find("Ri-Z Nr.2"), std::string::npos) << list;
  EXPECT_NE(list.find("My"), std::string::npos);
  framework::rdmsk(print_mask_file, print_mask_transferred_loads);
  const std::string missing(platform::trim_right_blanks(framework::msktxt(11).substr(0, 23)));
  ASSERT_FALSE(missing.empty());
  EXPECT_NE(list.find(missing), std::string::npos) << list;
}

TEST_F(TransferredLoads, FilterPrintsOneFirstIndex) {
  own(1, 1, 1, -1, 1.0, 1.0);
  own(2, 1, 1, -7, 4.0, 2.5);
  own(3, 1, 1, -2, 1.0, 1.0);
  int count = 0;
  lw_ausg(count, 2);
  EXPECT_EQ(count, 0);  // the counter of the last first index, which is filtered out
  const std::string list = printed();
  EXPECT_NE(list.find(std::string(" ") + u_umlaut + "7 "), std::string::npos);
  EXPECT_EQ(list.find(std::string(" ") + u_umlaut + "1 "), std::string::npos);
  EXPECT_EQ(list.find(std::string(" ") + u_umlaut + "2 "), std::string::npos);
}

TEST(ValuesFromPositions, ProgramBitsFromDigits) {
  struct Case {
    std::string digits;
    int length;
    std::array<std::int32_t, 4> words;
  };
  const std::vector<Case> cases = {
      {"01", 2, {2, 0, 0, 0}},
      {"001", 3, {4, 0, 0, 0}},
      {"11111111", 8, {255, 0, 0, 0}},
      {"000000001", 9, {0, 1, 0, 0}},
      {std::string(31, '0') + "1", 32, {0, 0, 0, 128}},
      {"1 x1", 4, {9, 0, 0, 0}},  // a blank or a letter counts 0
      {"0111", 2, {2, 0, 0, 0}},  // digits after the length are not read
      {"", 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    maske.program_selection = {255, 255, 255, 255};
    Lmslun(c.digits, c.length);
    EXPECT_EQ(maske.program_selection, c.words) << '"' << c.digits << '"';
  }
  maske.program_selection = {255, 255, 255, 255};
}

// The "L" key's positions and values: only positions with result values
// (program flag 7), the program bits, the line filter, lines without a
// number, and the rebuild after a project change; the selection list's
// scratch file is not touched.
class LKey : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    maske.program_selection = {255, 255, 255, 255};
    // Plan 1: slot 1 "Traeger 1" with values (bits "\x02" = program bit 2),
    // slot 2 "Stuetze 2" without, slot 3 free, slot 4 "Wand 4" with values
    // (bit 1).
    auto with_flags = [](const std::string& name, const std::string& flags, const std::string& bits) {
      auto r = saved_position(name);
      r.flags = flags;
      r.text_3 = bits;
      return r.bytes();
    };
    write_plan_list({with_flags("Traeger 1", "10000010000000000000", "\x02   "),
                     with_flags("Stuetze 2", "10000000000000000000", "\x02   "), std::string(400, ' '),
                     with_flags("Wand 4", "10000010000000000000", "\x01   ")});
    std::string positn;
    for (const char* n : {"Traeger 1", "Stuetze 2", "xxxxxxxxxxxxxxxx", "Wand 4"}) positn += fixture::padded(n, 30);
    for (int k = 4; k < 20; ++k) positn += fixture::padded("xxxxxxxxxxxxxxxx", 30);
    fixture::write_bytes(project / "POSITN", positn);
    fixture::write_bytes(project / "STEUERN", "   1\n");
    fixture::write_bytes(program_dir / "NAMPR.TXT", "C:\\QUENDRA\\W1\\D1\\\n");
  }
  void TearDown() override {
    maske.program_selection = {255, 255, 255, 255};
    Project::TearDown();
  }
};

TEST_F(LKey, PositionsWithValuesAndTheirProgramBits) {
  fixture::write_bytes(program_dir / "POS_DUM", std::string(72, 'S'));
  const LKeyPositions& list = l_key_positions(true);  // not a list of an earlier test of the same directory
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.positions.size(), 2u);
  EXPECT_EQ(list.positions[0].name, fixture::padded("Traeger 1", 16));
  EXPECT_EQ(list.positions[0].number, 1);
  EXPECT_EQ(list.positions[1].number, 4);
  Lmslun("01", 2);  // program bit 2 only
  EXPECT_TRUE(offered_by_program_bits(list.positions[0]));
  EXPECT_FALSE(offered_by_program_bits(list.positions[1]));
  // The selection list's scratch file stays as it was.
  EXPECT_EQ(fixture::read_bytes(program_dir / "POS_DUM"), std::string(72, 'S'));

  // Another project: its own positions, not the old list.
  const fs::path other = drive('C') / "QUENDRA" / "W2" / "D1";
  fs::create_directories(other);
  auto r = saved_position("Riegel 7");
  r.flags = "10000010000000000000";
  fixture::write_bytes(other / "PLANN", std::string(6 * 400, ' ') + fixture::padded(r.bytes(), 400));
  std::string positn = std::string(6 * 30, ' ');
  for (int k = 0; k < 6; ++k) positn.replace(static_cast<std::size_t>(k) * 30, 16, "xxxxxxxxxxxxxxxx");
  positn += fixture::padded("Riegel 7", 30);
  fixture::write_bytes(other / "POSITN", fixture::padded(positn, 600));
  fixture::write_bytes(other / "STEUERN", "   1\n");
  fixture::write_bytes(program_dir / "NAMPR.TXT", "C:\\QUENDRA\\W2\\D1\\\n");
  const LKeyPositions& changed = l_key_positions();
  ASSERT_TRUE(changed.ok);
  ASSERT_EQ(changed.positions.size(), 1u);
  EXPECT_EQ(changed.positions[0].number, 7);

  fs::remove(program_dir / "NAMPR.TXT");
  EXPECT_FALSE(l_key_positions().ok);
}

TEST_F(LKey, ValueLinesByFilterWithoutNonNumbers) {
  // name 1-15, type 16-18, value 20-27.
  auto line = [](const std::string& name, const std::string& type, const std::string& value) {
    return fixture::padded(name, 15) + fixture::padded(type, 3) + " " + value + "\n";
  };
  std::string file = line("My Feld", "MX ", "  12.500") + line("Vz Auflager", "V  ", "   3.250") +
                     line("Vz Kragarm", "VZ ", "  -1.000") + line("Text", "M  ", "  keiner") +
                     line("H Horizontal", "H  ", "   0.125");
  for (int n = 0; n < 12; ++n) file += line("N" + std::to_string(n), "N  ", "   1.000");
  fixture::write_bytes(project / "DAT0001.007", file);

  const std::string directory = "C:\\QUENDRA\\W1\\D1\\";
  LKeyValues m = l_key_values(directory, 1, "M  ");
  ASSERT_TRUE(m.ok);
  ASSERT_EQ(m.values.size(), 1u);  // "MX " offered, the line without a number not
  EXPECT_EQ(m.values[0].name, fixture::padded("My Feld", 15));
  EXPECT_EQ(m.values[0].text, "  12.500");
  EXPECT_DOUBLE_EQ(m.values[0].value, 12.5);
  LKeyValues v = l_key_values(directory, 1, "V  ");
  ASSERT_EQ(v.values.size(), 1u);
  EXPECT_DOUBLE_EQ(v.values[0].value, 3.25);
  EXPECT_EQ(l_key_values(directory, 1, "N  ").values.size(), 12u);
  EXPECT_EQ(l_key_values(directory, 1, "   ").values.size(), 16u);
  EXPECT_FALSE(l_key_values(directory, 2, "   ").ok);
}

}  // namespace

namespace {

// POSITN record of one plan: the names in the first slots, the rest free.
std::string positn_record(const std::vector<std::string>& names) {
  std::string record;
  for (int k = 0; k < 20; ++k) {
    std::string slot = k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)] : "xxxxxxxxxxxxxxxx";
    slot.resize(30, ' ');
    record += slot;
  }
  return record;
}

void publish_force(const std::string& file, double value) {
  int handle = 0;
  ASSERT_EQ(services::LoadAllocData(1, 1, handle), 0);
  ASSERT_EQ(services::LoadSetReactionCount(0, 0, 1, handle), 0);
  ASSERT_EQ(services::LoadSetReaction(0, 0, 0, 1, "Az", value, handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, file, handle), 0);
  services::LoadFreeData(handle);
}

}  // namespace

TEST(LoadTransferWindow, ReactionsSuitTheFieldOfTheirOwnUnitKindOnly) {
  // Reaction kind codes by degree of freedom, as the steel beam publishes
  // them (Fz 3, My -5, Fy 2, Mz 6, Fx 1, Mx 4, warping 7), against the unit
  // kinds 1 kN, 2 kNm, 3 kNm2 of the fields; 0 is a field without load
  // transfer, and a code 0 or above 7 suits no field.
  struct Case {
    int kind;
    int suits;  // the unit kind it suits, 0 none
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {-3, 1}, {4, 2}, {5, 2}, {-5, 2}, {6, 2},
                        {7, 3}, {-7, 3}, {0, 0}, {8, 0}, {-8, 0}};
  for (const Case& c : cases) {
    for (int unit = 0; unit <= 3; ++unit) {
      EXPECT_EQ(reaction_suits_unit_kind(c.kind, unit), unit >= 1 && unit == c.suits) << c.kind << " " << unit;
    }
  }
}

TEST_F(LoadTransfer, SourcesArePositionsWithADataSetInThisAndTheOtherProjects) {
  // Project 1: position 1 published, position 2 not. Project 2 ("Nachbar"):
  // position 1 published.
  write_plan_list({saved_position("Stuetze A").bytes(), saved_position("Riegel 2").bytes()});
  fixture::write_bytes(project / "POSITN", positn_record({"Stuetze A", "Riegel 2"}));
  fixture::write_bytes(project / "STEUERN", "   1\n");
  const fs::path other = drive('C') / "QUENDRA" / "W2" / "D1";
  fixture::write_bytes(other / "POSITN", positn_record({"Stuetze B"}));
  fixture::write_bytes(other / "STEUERN", "   1\n");
  publish_force("C:\\QUENDRA\\W1\\D1\\dat0001.017", 3.0);
  publish_force("C:\\QUENDRA\\W2\\D1\\dat0001.017", 12.5);

  const std::vector<TransferSourcePosition> sources = transfer_sources("C:\\QUENDRA\\W1\\D1\\");
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].name, "Stuetze A");
  EXPECT_EQ(sources[0].label, "Stuetze A");
  EXPECT_EQ(sources[0].file, "C:\\QUENDRA\\W1\\D1\\dat0001");
  EXPECT_EQ(sources[1].name, "Stuetze B");
  EXPECT_EQ(sources[1].label, "Nachbar: Stuetze B");
  EXPECT_EQ(sources[1].file, "C:\\QUENDRA\\W2\\D1\\dat0001");
  // The other project's source keeps its folder in the cell's reference.
  EXPECT_EQ(relative_reference("C:\\QUENDRA\\W1\\D1\\", sources[1].file), "..\\..\\W2\\D1\\dat0001");
}

// The demo with the test project W2 beside it, as mkdemo builds them: the
// sources are the demo's computed position 1.02 (A = B = q L / 2 = 9 * 6 / 2
// = 27 kN) and W2's position 2.01 (8 * 5 / 2 = 20 kN); position 1.06 has
// published nothing.
TEST(LoadTransferDemo, SourcesOfTheDemoAndOfTheTestProjectW2) {
  const fs::path dir = fs::temp_directory_path() / ("quendra-w2-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", dir.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  framework::DemoResult w2 =
      framework::build_demo_installation(std::string(QUENDRA_TEST_DIR) + "/projects/w2", dir.string());
  ASSERT_TRUE(w2.ok) << (w2.errors.empty() ? "" : w2.errors.front());
  positions::compute_demo_positions(dir.string(), w2);
  ASSERT_TRUE(w2.ok) << (w2.errors.empty() ? "" : w2.errors.front());

  const std::vector<TransferSourcePosition> sources = transfer_sources("C:\\QUENDRA\\W1\\D1\\");
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].label, "1.02");
  EXPECT_EQ(sources[0].file, "C:\\QUENDRA\\W1\\D1\\dat0002");
  EXPECT_EQ(sources[1].label, "Nachbarprojekt Lagerhalle Nord: 2.01");
  EXPECT_EQ(sources[1].file, "C:\\QUENDRA\\W2\\D1\\dat0001");
  const std::string reference = relative_reference("C:\\QUENDRA\\W1\\D1\\", sources[1].file);
  EXPECT_EQ(reference, "..\\..\\W2\\D1\\dat0001");

  // Support 1 of each, factor 1.5: 27 x 1.5 and 20 x 1.5.
  std::string text;
  Lwwert(1, 1, 0, 0, 0, 1.5, 0.0, "C:\\QUENDRA\\W1\\D1\\dat0002", text);
  EXPECT_EQ(text, "   40.50 [kN]");
  Lwwert(1, 1, 0, 0, 0, 1.5, 0.0, "C:\\QUENDRA\\W1\\D1\\" + reference, text);
  EXPECT_EQ(text, "   30.00 [kN]");
  // The "L" key's values of W2's position.
  const LKeyValues values = l_key_values("C:\\QUENDRA\\W2\\D1\\", 1, "M  ");
  ASSERT_EQ(values.values.size(), 1u);
  EXPECT_DOUBLE_EQ(values.values[0].value, 25.0);  // q L^2 / 8 = 8 * 25 / 8

  platform::set_drive_root('C', "");
  fs::remove_all(dir);
}

// One call gives an input program every piece of load transfer in its
// masks: the marker button's dialog, the "L" key's lists, the bind table's
// markers and its write after a temporary save, and command 120 on the
// window host.
TEST(LoadTransferInstall, OneCallSetsEverySeam) {
  framework::field_seams() = framework::FieldSeams{};
  framework::input_program().write_bind_table = nullptr;
  install_input_program_load_transfer();
  EXPECT_TRUE(framework::field_seams().transfer_dialog);
  EXPECT_TRUE(framework::field_seams().l_key_list);
  EXPECT_TRUE(framework::field_seams().bind_table_cells);
  EXPECT_TRUE(framework::input_program().write_bind_table);
  EXPECT_TRUE(load_transfer_dialog_hooks().choose);
  EXPECT_TRUE(load_transfer_dialog_hooks().run_122);
  install_load_transfer_dialog({});
  framework::field_seams() = framework::FieldSeams{};
  framework::input_program().write_bind_table = nullptr;
}
