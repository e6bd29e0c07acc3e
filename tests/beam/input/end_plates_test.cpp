// The end plates of the fields: opening, choosing, deleting, the typed
// values and the final check.
#include "beam/input/end_plates.h"

#include <gtest/gtest.h>

#include "beam/input/defaults.h"
#include "beam/input/system_division.h"

namespace {

using namespace beam;
namespace m = beam::plate_message;

// Takes the 1-based word number k, so istr(s, 21) is Istr[20]; the reference lets the tests set a
// word as well as read it.
int& istr(Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }

// Fields of the given lengths (m) and sections, in m.
Strein beam_of(std::initializer_list<std::pair<float, int>> fields) {
  // Value-initialised, so a field starts with no plate (Vorh 0) and position 0 until a test sets
  // them.
  Strein s{};
  set_new_position_words(s);
  // Two sections, numbered 1 and 2 in the two Qszuord entries below; the section of a field refers
  // to these.
  istr(s, 20) = 2;
  s.Qszuord[0] = {1, 0};
  s.Qszuord[1] = {2, 0};
  int i = 0;
  for (auto [L, q] : fields) {
    s.Feld[static_cast<std::size_t>(i)].length = L;
    s.Feld[static_cast<std::size_t>(i)].section = q;
    ++i;
  }
  // The field count has to match the lengths filled in above, since it tells which records in Feld
  // belong to the beam.
  istr(s, 49) = i;
  return s;
}

TEST(EndPlates, NewPositionPlateAtTheBeamStartIsRefused) {
  Strein s = beam_of({{4.0f, 1}, {3.0f, 1}});
  EXPECT_EQ(open_plate_field(s), 1);
  EXPECT_EQ(istr(s, 21), 1);
  EXPECT_EQ(s.Stplatte[0].Vorh, 1);
  // The opened plate still has Xst = 0 in field 1, which is the start of the beam, so the final
  // check refuses it before anything is typed.
  EXPECT_EQ(check_plates(s).message, m::position_not_allowed);
  EXPECT_EQ(take_plate_position(s, 1, 0.0f), m::position_not_allowed);
  EXPECT_EQ(take_plate_position(s, 1, 4.0f), 0);  // the end of field 1, same section
  EXPECT_EQ(check_plates(s).message, 0);
  EXPECT_EQ(take_plate_position(s, 1, 4.1f), m::position_outside);
  // The refused 4.1 m has not overwritten the accepted 4.0 m.
  EXPECT_FLOAT_EQ(s.Stplatte[0].Xst, 4.0f);
}

// Positions count from the start of their own field. 4.0 m in field 1 is the joint between
// sections 1 and 2, and 3.0 m in field 2 is the end of the beam; both are refused, while 1.5 m
// lies inside field 2.
TEST(EndPlates, EndOfAFieldWithDifferentSectionsAndTheLastField) {
  Strein s = beam_of({{4.0f, 1}, {3.0f, 2}});
  open_plate_field(s);
  EXPECT_EQ(take_plate_position(s, 1, 4.0f), m::position_not_allowed);
  choose_plate_field(s, 1, 2);
  EXPECT_EQ(take_plate_position(s, 2, 3.0f), m::position_not_allowed);
  EXPECT_EQ(take_plate_position(s, 2, 1.5f), 0);
}

TEST(EndPlates, SecondPlateCopiesTheLayoutAThirdKeepsItsOwn) {
  Strein s = beam_of({{4.0f, 1}, {3.0f, 1}, {5.0f, 1}});
  const int first = open_plate_field(s);
  s.Stplatte[0].Schrart = 4, s.Stplatte[0].Sreihe = 1, s.Stplatte[0].Ueberst = 3, s.Stplatte[0].Xst = 2.0f;
  EXPECT_EQ(choose_plate_field(s, first, 2), 2);
  EXPECT_EQ(istr(s, 21), 2);
  EXPECT_EQ(s.Stplatte[1].Schrart, 4);
  EXPECT_EQ(s.Stplatte[1].Ueberst, 3);
  EXPECT_FLOAT_EQ(s.Stplatte[1].Xst, 0.0f);  // the position is not copied
  // Three different values of Schrart (4, 6 and 2) show that field 3 takes over neither the first
  // plate's layout nor the second's.
  s.Stplatte[1].Schrart = 6;
  s.Stplatte[2].Schrart = 2;  // a record of its own
  choose_plate_field(s, 2, 3);
  EXPECT_EQ(istr(s, 21), 3);
  EXPECT_EQ(s.Stplatte[2].Schrart, 2);
}

TEST(EndPlates, DeletingTheOnlyPlateClosesTheWindow) {
  Strein s = beam_of({{4.0f, 1}, {3.0f, 1}});
  open_plate_field(s);
  s.Stplatte[0].Xst = 1.0f;
  EXPECT_EQ(delete_plate(s, 1), 0);
  EXPECT_EQ(istr(s, 21), 0);
  EXPECT_FLOAT_EQ(s.Stplatte[0].Xst, 1.0f);  // kept for a plate made there again
  // A plate count without plates in the fields that exist opens field 1.
  istr(s, 21) = 1;
  // Record 5 lies beyond the two fields, so its plate must not be found; the count ends at 1, not
  // 2.
  s.Stplatte[4].Vorh = 1;
  EXPECT_EQ(open_plate_field(s), 1);
  EXPECT_EQ(istr(s, 21), 1);
}

TEST(EndPlates, TypedValues) {
  struct Case {
    const char* what;
    // Captureless lambdas convert to this pointer, giving the take functions one signature; each
    // works on field 1.
    int (*take)(Strein&, float);
    float v;
    int message;
  };
  const Case cases[] = {
      {"clearance 2.000 mm", [](Strein& s, float v) { return take_clearance(s, 1, v); }, 2.000f, 0},
      {"clearance 2.001 mm", [](Strein& s, float v) { return take_clearance(s, 1, v); }, 2.001f, m::clearance},
      {"clearance below 0", [](Strein& s, float v) { return take_clearance(s, 1, v); }, -0.1f, m::clearance},
      {"bolt type 8", [](Strein& s, float v) { return take_bolt_type(s, 1, v); }, 8.0f, 0},
      {"bolt type 9", [](Strein& s, float v) { return take_bolt_type(s, 1, v); }, 9.0f, m::bolt_type},
      {"bolt type -1", [](Strein& s, float v) { return take_bolt_type(s, 1, v); }, -1.0f, m::bolt_type},
      {"option 1", [](Strein& s, float v) { return take_plate_option(s.Stplatte[0].Svardo, v); }, 1.0f, 0},
      {"option 2", [](Strein& s, float v) { return take_plate_option(s.Stplatte[0].Srund, v); }, 2.0f,
       m::option_not_0_or_1},
  };
  for (const Case& c : cases) {
    // A fresh beam for each case keeps an accepted value from reaching the next one.
    Strein s = beam_of({{4.0f, 1}});
    open_plate_field(s);
    EXPECT_EQ(c.take(s, c.v), c.message) << c.what;
  }
  Strein s = beam_of({{4.0f, 1}});
  take_clearance(s, 1, 2.0f);
  // Clearance is typed in mm and stored in m.
  EXPECT_FLOAT_EQ(s.Stplatte[0].Dd, 0.002f);
  EXPECT_EQ(projection(true, true), 3);
  EXPECT_EQ(projection(false, true), 2);
  EXPECT_EQ(projection(false, false), 0);
}

TEST(EndPlates, FinalCheckStopsAtTheFirstFailingPlate) {
  Strein s = beam_of({{4.0f, 1}, {3.0f, 1}, {5.0f, 1}});
  // Field 2 has a clearance of 3 mm, over the 2 mm limit, and field 3 a position of 6 m in a
  // length of 5 m. Field 1 has no plate and is passed over.
  s.Stplatte[1] = {1, 1.0f, 0, 0, 0, 0.003f, 0, 0};
  s.Stplatte[2] = {1, 6.0f, 0, 0, 0, 0.0f, 0, 0};
  istr(s, 21) = 2;
  const PlateCheck c = check_plates(s);
  EXPECT_EQ(c.message, m::clearance);
  EXPECT_EQ(c.field, 2);
  // With 1 mm the plate of field 2 passes, so the check goes on to field 3 and reports its
  // position.
  s.Stplatte[1].Dd = 0.001f;
  EXPECT_EQ(check_plates(s).message, m::position_outside);
  EXPECT_EQ(check_plates(s).field, 3);
}

}  // namespace
