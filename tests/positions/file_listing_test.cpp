// The listings of quendra-files for the start interface file, the scratch
// file of the selection list, the batch list and the bind table.

#include "positions/file_listing.h"

#include <gtest/gtest.h>

#include "positions/bind_table.h"
#include "positions/selection_list.h"
#include "positions/start_interface.h"
#include "positions_fixture.h"
#include "services/loadtransfer/load_transfer.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using fixture::padded;

// Each test writes one project file, through the module's own writers or as raw bytes, and
// compares the result of list_project_file with the expected text lines. The first argument
// selects the format and the second gives the DOS path of the file. Listed lines start with a
// number or, for the bind table, with the three cell indices. The Project fixture supplies the
// directories and the globals commal, compos and load_bind that the writers use.
class FileListings : public positions_fixture::Project {};

TEST_F(FileListings, StartInterfaceLinesNumberedAndTrimmed) {
  fixture::write_bytes(program_dir / "arbi", "");
  StartInterface s;
  s.position_number = 12;
  s.position_name = Text<16>("1.12");
  // The byte 0x84 is ä in the OEM code page; the listing returns it as UTF-8. The escape ends at
  // g, which is no hex digit.
  s.text_1 = Text<50>("Tr\x84ger");
  s.text_1[19] = '\0';
  Plsir(20, s, 2, 0, "", 1, " ", Text<14>("zwanzig"));
  const FileListing l = list_project_file("arbi", "C:\\QUENDRA\\P1W\\arbi");
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_EQ(l.lines.size(), 20u);
  EXPECT_EQ(l.lines[0], "1 00000000000000000000");
  EXPECT_EQ(l.lines[3], "4 12");
  EXPECT_EQ(l.lines[5], "6 Träger");  // the NUL shown as a blank, trimmed
  EXPECT_EQ(l.lines[8], "9 1.12");
  EXPECT_EQ(l.lines[17], "18 C:\\QUENDRA\\W1\\D1\\");
  // Trimming affects only the content, so the blank after the number stays.
  EXPECT_EQ(l.lines[18], "19 ");
  EXPECT_EQ(l.lines[19], "20 zwanzig");
}

TEST_F(FileListings, RecordsOfTheScratchFileAndTheBatchList) {
  commal.unit_selection_scratch = 8;
  platform::records().open(8, "pos_dum", platform::Status::Unknown, platform::Form::Unformatted,
                           platform::Access::Direct, 36);
  Possput(1, Text<5>("K.418"), Text<16>("1.01"), 0, 1, Text<8>(std::string(8, '\0')));
  Possput(2, Text<5>("K.418"), Text<16>("1.02"), 1, 2, Text<8>(std::string(8, '\0')));
  platform::records().close(8);
  const FileListing dum = list_project_file("posdum", "C:\\QUENDRA\\P1W\\pos_dum");
  EXPECT_EQ(dum.lines, (std::vector<std::string>{"1 " + padded("1.01", 16) + "    1K.418 0",
                                                 "2 " + padded("1.02", 16) + "    2K.418 1"}));

  // Two 36-byte records without line ends; the blank second one is still listed, as "2 ".
  fixture::write_bytes(program_dir / "STAP", padded("1.01            K.418    1", 36) + std::string(36, ' '));
  const FileListing stap = list_project_file("stap", "C:\\QUENDRA\\P1W\\STAP");
  EXPECT_EQ(stap.lines, (std::vector<std::string>{"1 1.01            K.418    1", "2 "}));
}

TEST_F(FileListings, BindTableThroughTheStore) {
  compos.position_number = 5;
  load_bind = LoadBind{};
  Lwinit(1, 2, 3, 4);
  IBindStruct own;
  own.marker = -1;
  own.own_value = 2.0;
  own.factor = 1.5;
  // The last of 2 x 3 x 4 = 24 cells, hence index 23.
  load_bind.cells[23] = own;  // (2, 3, 4)
  IBindStruct bound;
  bound.marker = 3;
  bound.support = 1;
  bound.load_case = 2;
  bound.reaction = 0;
  bound.factor = 0.5;
  load_bind.cells[0] = bound;  // (1, 1, 1)
  load_bind.references[0] = padded("..\\..\\W2\\D1\\dat0001", 260);
  Lwsichern(1);
  const FileListing l = list_project_file("bind", "C:\\QUENDRA\\W1\\D1\\dat0005.016");
  ASSERT_TRUE(l.ok) << l.error;
  // Only the two occupied cells are listed, in table order rather than the order they were set;
  // the 260-character reference loses its padding.
  EXPECT_EQ(l.lines, (std::vector<std::string>{"1 1 1 | 3 | 1 2 0 | 0.5 | 0 | ..\\..\\W2\\D1\\dat0001",
                                               "2 3 4 | -1 | 0 0 0 | 1.5 | 2 | "}));
  const FileListing unknown = list_project_file("xyz", "egal");
  EXPECT_FALSE(unknown.ok);
}

}  // namespace
