/*
 * Moves wall calculation results between memory and a unit's unformatted records, and restores
 * them into Kuvicm and Kuvikr. The group functions list fields through ScratchIo, whose mode sets
 * the direction: the write_ functions run in writing mode, the read_ functions fill the caller's
 * object. The load_ functions and read_group then carry what was read into the model. Which groups
 * exist is not stored in the records; it follows from model options, so the reader needs the same
 * option values and the same group order as the writer. Results are status codes, with 0 for
 * success.
 */
#include "wall/calc/scratch_file.h"

#include <bit>
#include <functional>

#include "framework/core/file_open.h"
#include "platform/records/records.h"

namespace wall {
namespace {

using platform::InItems;
using platform::records;
using Int = std::int32_t;
namespace cap = scratch_capacity;

// The records of one unit in one direction; a group is described once, for
// its writer and its reader. Reading, any failure (a record missing or too
// short, a count beyond its capacity) makes the group incomplete.
class ScratchIo {
 public:
  // Opens and positions nothing: the unit must already stand at the group's first record.
  // Successive ScratchIo objects on one unit continue where the previous one stopped.
  ScratchIo(int unit, bool reading) : unit_(unit), reading_(reading) {}

  bool reading() const { return reading_; }
  bool ok() const { return status_ == 0; }
  int status() const { return status_; }

  // Does nothing once a failure is recorded, so group functions can call it repeatedly without
  // testing each result. The items refer to the caller's variables, which a read therefore fills
  // in place.
  bool record(const InItems& items) {
    if (!ok()) return false;
    int code = 0;
    if (reading_) {
      code = records().read_record(unit_, items);
    } else {
      platform::OutItems out;
      out.reserve(items.size());
      // Turning each input item into an output item lets one brace list of fields serve both
      // directions.
      for (const platform::InItem& item : items) out.push_back(platform::out_item(item));
      code = records().write_record(unit_, out);
    }
    if (code != 0) fail(code);
    return ok();
  }

  // A count record: read and checked against the list's capacity.
  bool count(Int& n, int capacity) {
    // On reading, n already holds the file's value when the range test rejects it, so callers must
    // not size or index anything with n after a false result.
    if (!record({n})) return false;
    if (n < 0 || n > capacity) fail(platform::ios::bad_argument);
    return ok();
  }
  // A count that the data itself must satisfy (a writer's argument that
  // does not fit its record, a read value out of step).
  bool check(bool good) {
    // An earlier failure is kept: a false condition after it changes nothing, and a true one does
    // not clear it.
    if (ok() && !good) fail(platform::ios::bad_argument);
    return ok();
  }

  // A list of unknown length: its count record, then one description per
  // entry.
  template <class T>
  bool list(std::vector<T>& entries, int capacity, const std::function<void(T&)>& each) {
    Int n = static_cast<Int>(entries.size());
    // A writer tests the length before the count record goes out, so a list that is too long adds
    // nothing to the file.
    if (!reading_ && !check(n <= capacity)) return false;
    if (!count(n, capacity)) return false;
    // Reading replaces the old contents, and a count of 0 leaves an empty list. If a later entry
    // fails, the list keeps its full length, with default values in the entries not reached.
    if (reading_) entries.assign(static_cast<std::size_t>(n), T{});
    for (T& entry : entries) {
      // The description returns nothing, so a failure inside it is noticed here, before the next
      // entry.
      if (!ok()) break;
      each(entry);
    }
    return ok();
  }

  // A record of words whose types a layout gives: bit k of integer_items
  // set for an integer item k + 1.
  bool words(ScratchRecord& words, int items, std::uint32_t integer_items) {
    // The mask has 32 bits, so items must not exceed 32. The writer compares the number of words
    // and each word's type with the layout before writing, because the reader has only the layout
    // to tell integers from reals.
    if (!reading_) {
      if (!check(static_cast<int>(words.size()) == items)) return false;
      for (int k = 0; k < items; ++k) {
        // Bit 0 belongs to the first word. With mask 0b10000 only k = 4 gives 1, so the fifth word
        // must be an integer and the others reals.
        const bool integer = (integer_items >> k & 1u) != 0;
        if (!check(std::holds_alternative<Int>(words[static_cast<std::size_t>(k)]) == integer)) return false;
      }
      platform::OutItems out;
      for (const ScratchWord& w : words) std::visit([&out](auto v) { out.emplace_back(v); }, w);
      const int code = records().write_record(unit_, out);
      if (code != 0) fail(code);
      return ok();
    }
    // All words are first read as 32-bit integers, which keeps the bits of a real unchanged until
    // the layout tells what it is. A stored 1.0 arrives as 0x3F800000 and std::bit_cast turns it
    // back into 1.0; a numeric conversion would give 1065353216.0 instead.
    std::vector<Int> raw(static_cast<std::size_t>(items), 0);
    InItems targets;
    // The targets refer to the elements of raw, so raw must not be resized between here and the
    // read.
    for (Int& r : raw) targets.emplace_back(r);
    if (!record(targets)) return false;
    // Cleared only after a successful read, so a failed one leaves the previous words in place.
    words.clear();
    for (int k = 0; k < items; ++k) {
      const Int r = raw[static_cast<std::size_t>(k)];
      if ((integer_items >> k & 1u) != 0) words.emplace_back(r);
      else words.emplace_back(std::bit_cast<float>(r));
    }
    return true;
  }

 private:
  void fail(int code) {
    // The first failure wins. A reader reports every cause as scratch_incomplete, while a writer
    // passes on the code of the failed write or bad_argument.
    if (status_ == 0) status_ = reading_ ? scratch_incomplete : code;
  }
  int unit_;
  bool reading_;
  int status_ = 0;
};

void point(ScratchIo& io, ScratchPoint& p) { io.record({p.x, p.y}); }

// ------------------------------------------------------------ block A
void wall_weight(ScratchIo& io, float& area, float& weight) { io.record({area, weight}); }

void soil_bodies(ScratchIo& io, std::vector<SoilBody>& bodies) {
  io.list<SoilBody>(bodies, cap::soil_bodies, [&io](SoilBody& b) { io.record({b.area, b.weight}); });
}

void working_polygon(ScratchIo& io, WorkingPolygon& p) {
  // The count shares its record with Iwp1 and Iwp2, so list() does not fit here. The writer
  // requires Nwp to equal the number of points, since a reader takes exactly Nwp point records
  // after this one.
  if (!io.reading() && !io.check(p.Nwp == static_cast<Int>(p.points.size()))) return;
  if (!io.record({p.Nwp, p.Iwp1, p.Iwp2}) || !io.check(p.Nwp >= 0 && p.Nwp <= cap::working_wall_points)) return;
  // The range test above must come first: a negative Nwp cast to std::size_t would ask for an
  // enormous vector.
  if (io.reading()) p.points.assign(static_cast<std::size_t>(p.Nwp), ScratchPoint{});
  for (ScratchPoint& q : p.points) point(io, q);
}

void passive_resistance(ScratchIo& io, PassiveRecord& p) { io.record({p.toe_x, p.level, p.force}); }

void earth_pressure_steps(ScratchIo& io, std::vector<EarthPressureStep>& steps) {
  io.list<EarthPressureStep>(steps, cap::earth_pressure_steps, [&io](EarthPressureStep& s) {
    io.record({s.x, s.y, s.dx, s.dy, s.direction, s.magnitude, s.H, s.V, s.x_centre, s.x_line_of_action, s.M});
  });
}

void wedge_outline(ScratchIo& io, WedgeOutline& w) {
  io.record({w.wall_top.x, w.wall_top.y, w.farthest_terrain.x, w.farthest_terrain.y});
}

void points(ScratchIo& io, std::vector<ScratchPoint>& list, int capacity) {
  io.list<ScratchPoint>(list, capacity, [&io](ScratchPoint& p) { point(io, p); });
}

// A list whose length the model gives (the anchors).
void fixed_points(ScratchIo& io, std::vector<ScratchPoint>& list, int n) {
  // No count record exists, so n must be the value used at writing; a different one would shift
  // the reading of whatever follows. Callers make sure n is not negative before reading.
  if (io.reading()) list.assign(static_cast<std::size_t>(n), ScratchPoint{});
  else if (!io.check(static_cast<int>(list.size()) == n)) return;
  for (ScratchPoint& p : list) point(io, p);
}

void water_segments(ScratchIo& io, std::vector<WaterSegment>& segments) {
  io.list<WaterSegment>(segments, cap::water_segments, [&io](WaterSegment& w) {
    io.record({w.upper.x, w.upper.y, w.lower.x, w.lower.y, w.nx, w.ny, w.p_upper, w.p_lower, w.Rx, w.Ry, w.action.x,
               w.action.y});
  });
}

// Opt2 has a record of its own ahead of the segment list. water_segments alone reads or writes the
// list without it, so the two forms are not interchangeable.
void water_pressure(ScratchIo& io, Int& Opt2, std::vector<WaterSegment>& segments) {
  if (!io.record({Opt2})) return;
  water_segments(io, segments);
}

void wall_groups(ScratchIo& io, EarthPressureBlock& a) {
  wall_weight(io, a.wall_area, a.wall_weight);
  soil_bodies(io, a.soil_bodies);
  working_polygon(io, a.polygon);
}

void earth_pressure_groups(ScratchIo& io, EarthPressureBlock& a) {
  passive_resistance(io, a.passive);
  earth_pressure_steps(io, a.steps);
  wedge_outline(io, a.wedge);
  points(io, a.outline, cap::outline_points);
}

// Both parts are optional and leave no mark in the file when absent. With Opt(8) = 1 and Opt(19) =
// 1, for example, no anchor records are expected, and the next record is Opt2 if Opt(1) is 1.
void anchor_and_water_groups(ScratchIo& io, const Kuvicm& m, EarthPressureBlock& a) {
  if (anchor_forces_present(m)) {
    if (!io.check(m.Nank >= 0 && m.Nank <= cap::anchors)) return;
    fixed_points(io, a.anchor_forces, m.Nank);
  }
  if (m.Opt(1) == 1) water_pressure(io, a.Opt2, a.water);
}

// The order of these three groups is also followed by case 1 of read_group, which reads them
// through separate calls. A change of order has to be made in both places.
void earth_pressure_block(ScratchIo& io, const Kuvicm& m, EarthPressureBlock& a) {
  wall_groups(io, a);
  earth_pressure_groups(io, a);
  anchor_and_water_groups(io, m, a);
}

// ------------------------------------------------------------ blocks B, C
void resultant(ScratchIo& io, ResultantRecord& r) { io.record({r.x, r.y, r.H, r.V, r.on_base}); }

void base_pressure(ScratchIo& io, BasePressureRecord& p) {
  io.record({p.mean, p.toe.x, p.toe.y, p.toe.p1, p.toe.p2, p.toe.normal, p.heel.x, p.heel.y, p.heel.p1, p.heel.p2,
             p.heel.normal});
}

// ------------------------------------------------------------ block D
void design_table(ScratchIo& io, const DesignLayout& layout, DesignTable& t) {
  io.list<ScratchRecord>(t.bending, cap::design_rows, [&io, &layout](ScratchRecord& r) {
    io.words(r, layout.bending.items, layout.bending.integer_items);
  });
  io.list<DesignShear>(t.shear, cap::design_rows, [&io, &layout](DesignShear& s) {
    // A shear entry takes a second record only if the layout has result words. For code 3
    // shear_results is 0, so each entry is a single record.
    if (!io.words(s.record, layout.shear.items, layout.shear.integer_items) || layout.shear_results == 0) return;
    io.words(s.results, layout.shear_results, layout.result_integer_items);
  });
}

// ------------------------------------------------------------ block E
void base_checks(ScratchIo& io, Kuvikr& c, Int& Iexz, bool with_repeat) {
  io.record({c.Igpass});
  io.record({c.Bw, c.Bw2});
  io.record({c.Alfa, c.Delta, c.Deltas, c.Deltak});
  io.record({c.Xe, c.Ye});
  io.record({c.Xb2, c.Xb1, c.Yb2, c.Yb1});
  // The count is checked before it drives the loop, so a damaged value cannot run the index past
  // the capacity.
  if (!io.count(c.Neg, cap::substitute_ground_points)) return;
  for (int i = 1; i <= c.Neg; ++i) io.record({c.Xeg(i), c.Yeg(i)});
  io.record({c.Omega, c.Beta});
  if (!io.count(c.Nsp, cap::spiral_points)) return;
  for (int i = 1; i <= c.Nsp; ++i) io.record({c.Xsp(i), c.Ysp(i)});
  io.record({c.Xp, c.Yp});
  io.record({c.Gamm, c.Cm, c.Phim});
  // Bearing-capacity, shape, load-inclination, ground-inclination and
  // base-inclination factors, each for the terms d, c, b.
  io.record({c.Nd, c.Nc, c.Nb});
  io.record({c.Nud, c.Nuc, c.Nub});
  io.record({c.Kad, c.Kac, c.Kab});
  io.record({c.Lmd, c.Lmc, c.Lmb});
  io.record({c.Xid, c.Xic, c.Xib});
  for (int k = 1; k <= 2; ++k) io.record({c.Abr(k), c.Bbr(k), c.Dbr(k), c.Pbr(k)});
  // Sixteen corner records follow, with s changing fastest: (1,1,1,1), (1,1,1,2), (1,1,2,1) and so
  // on. The nesting order is the file order.
  for (int p = 1; p <= 2; ++p)
    for (int q = 1; q <= 2; ++q)
      for (int r = 1; r <= 2; ++r)
        for (int s = 1; s <= 2; ++s) {
          Kuvikr::Corners& corner = c.corners(p)(q)(r)(s);
          io.record({corner.Tnb, corner.Tnc, corner.Tnd});
        }
  io.record({c.Rend, c.Dmax});
  io.record({c.Sigf, c.Vb, c.Eta});
  io.record({c.Tr, c.Nr});
  io.record({c.Etag, Iexz});
  // The records from here on exist only when Igpass is 1; otherwise the block ends with Etag and
  // Iexz.
  if (c.Igpass != 1) return;
  if (!io.count(c.Nalt, cap::substitute_ground_points)) return;
  for (int i = 1; i <= c.Nalt; ++i) io.record({c.Xalt(i), c.Yalt(i)});
  // The writer of the block passes false here, and write_base_checks_repeat adds this record
  // separately. The reader passes true, so with Igpass 1 both writers must have run, in that
  // order.
  if (with_repeat) io.record({c.repeat_Sigf, c.repeat_Vb, c.repeat_Eta});
}

// ------------------------------------------------------------ block F
void circle(ScratchIo& io, CircleRecord& c) {
  io.record({c.kind, c.Xm, c.Ym, c.Rk, c.Fk, c.Mr_by_R, c.Ms_by_R, c.code});
}

void circle_search(ScratchIo& io, std::vector<CircleRecord>& circles) {
  io.list<CircleRecord>(circles, cap::circles, [&io](CircleRecord& c) { circle(io, c); });
}

// An end piece: the record (2, n) and n points.
void end_piece(ScratchIo& io, std::vector<ScratchPoint>& piece) {
  // The 2 is written as a constant and demanded on reading, so a record of another kind is
  // rejected before its n can size the list.
  Int state = 2;
  Int n = static_cast<Int>(piece.size());
  if (!io.reading() && !io.check(n <= cap::end_piece_points)) return;
  if (!io.record({state, n}) || !io.check(state == 2 && n >= 0 && n <= cap::end_piece_points)) return;
  if (io.reading()) piece.assign(static_cast<std::size_t>(n), ScratchPoint{});
  for (ScratchPoint& p : piece) point(io, p);
}

void circle_ends(ScratchIo& io, Int code, CircleEnds& e) {
  if (!io.record({e.x_left, e.x_right})) return;
  // The tens digit of code governs the left piece and the units digit the right one. Code 21 has
  // only a left piece, 12 only a right one, 22 both with the left first, and 11 neither.
  if (code / 10 == 2) end_piece(io, e.left_piece);
  if (code % 10 == 2) end_piece(io, e.right_piece);
}

void anchor_iteration(ScratchIo& io, AnchorIteration& a) {
  if (!io.record({a.k, a.Fk}) || !io.check(a.k <= cap::anchors)) return;
  // With k at 0 or below no force records follow and forces is left as it was.
  if (a.k > 0) fixed_points(io, a.forces, a.k);
}

void final_pass(ScratchIo& io, FinalPass& f) {
  // Nsm is not a field of FinalPass but the length of slices. It stands in the first record,
  // although the slices come after three further header records.
  Int Nsm = static_cast<Int>(f.slices.size());
  if (!io.reading() && !io.check(Nsm <= cap::slices)) return;
  if (!io.record({Nsm, f.Blm}) || !io.check(Nsm >= 0 && Nsm <= cap::slices)) return;
  io.record({f.Xm, f.Ym});
  io.record({f.Wl, f.Zl, f.Wr, f.Zr});
  io.record({f.Za, f.Ha, f.Zb, f.Hb});
  // This also runs if one of the header records above failed; the slices then hold default values,
  // and the status tells the caller not to use them.
  if (io.reading()) f.slices.assign(static_cast<std::size_t>(Nsm), SliceRecord{});
  for (SliceRecord& s : f.slices) io.record({s.Gs, s.Ws, s.Whs, s.Us, s.Als, s.Hs, s.Vs, s.Xs, s.base_y});
  io.record({f.circle_Xm, f.circle_Ym, f.Rk, f.Fk, f.Mr, f.Ms});
}

// Takes value by copy because the descriptions need a modifiable reference, which the read
// direction uses. Callers name T explicitly, as it cannot be deduced from a function or lambda
// passed as std::function.
template <class T>
int written(int unit, T value, const std::function<void(ScratchIo&, T&)>& describe) {
  ScratchIo io(unit, false);
  describe(io, value);
  return io.status();
}

// The design layouts of codes 2, 3 and 4.
const DesignLayout layouts[3] = {
    {{'B', 8, 0b1u}, {'S', 5, 0b1u}, 8, 0b10000u},
    {{'O', 10, 0b1u}, {'P', 9, 0b1u}, 0, 0u},
    {{'Q', 12, 0b11u}, {'T', 5, 0b11u}, 7, 0u},
};

}  // namespace

// Codes 2, 3 and 4 map to entries 0, 1 and 2, and any other code gets the entry of code 2. The
// index therefore stays in range, but a caller that must refuse other codes has to test them
// itself.
const DesignLayout& design_layout(int Ibem) { return layouts[Ibem >= 2 && Ibem <= 4 ? Ibem - 2 : 0]; }

bool earth_pressure_block_present(const Kuvicm& m) { return m.Opt(10) == 1; }
bool design_block_present(const Kuvicm& m) { return m.Ibem > 1; }
// Bgr(2) is among the values that group 2 restores from the file. When the model is being
// reloaded, this test is meaningful only after that group has been read.
bool base_checks_block_present(const Kuvicm& m) {
  return m.Bgr(2) >= 0.0f && (m.Opt(11) == 1 || m.Opt(12) == 1 || m.Opt(13) == 1);
}
bool anchor_forces_present(const Kuvicm& m) { return m.Opt(8) == 1 && m.Opt(19) > 1; }

// ------------------------------------------------------------ writers
int write_wall_weight(int unit, float area, float weight) {
  ScratchIo io(unit, false);
  wall_weight(io, area, weight);
  return io.status();
}
int write_soil_bodies(int unit, const std::vector<SoilBody>& bodies) {
  return written<std::vector<SoilBody>>(unit, bodies, soil_bodies);
}
int write_working_polygon(int unit, const WorkingPolygon& polygon) {
  return written<WorkingPolygon>(unit, polygon, working_polygon);
}
int write_passive_resistance(int unit, const PassiveRecord& passive) {
  return written<PassiveRecord>(unit, passive, passive_resistance);
}
int write_earth_pressure_steps(int unit, const std::vector<EarthPressureStep>& steps) {
  return written<std::vector<EarthPressureStep>>(unit, steps, earth_pressure_steps);
}
int write_wedge_outline(int unit, const WedgeOutline& outline) {
  return written<WedgeOutline>(unit, outline, wedge_outline);
}
int write_body_outline(int unit, const std::vector<ScratchPoint>& outline) {
  return written<std::vector<ScratchPoint>>(
      unit, outline, [](ScratchIo& io, std::vector<ScratchPoint>& p) { points(io, p, cap::outline_points); });
}
// The number of points is not written. The reader takes it from Nank, so forces must hold exactly
// that many entries. The size is tested before it is narrowed to int.
int write_anchor_forces(int unit, const std::vector<ScratchPoint>& forces) {
  if (forces.size() > static_cast<std::size_t>(cap::anchors)) return platform::ios::bad_argument;
  return written<std::vector<ScratchPoint>>(unit, forces, [](ScratchIo& io, std::vector<ScratchPoint>& p) {
    fixed_points(io, p, static_cast<int>(p.size()));
  });
}
int write_water_pressure(int unit, Int Opt2, const std::vector<WaterSegment>& segments) {
  ScratchIo io(unit, false);
  std::vector<WaterSegment> copy = segments;
  water_pressure(io, Opt2, copy);
  return io.status();
}
int write_water_segments(int unit, const std::vector<WaterSegment>& segments) {
  return written<std::vector<WaterSegment>>(unit, segments, water_segments);
}
int write_resultant(int unit, const ResultantRecord& r) { return written<ResultantRecord>(unit, r, resultant); }
int write_base_pressure(int unit, const BasePressureRecord& p) {
  return written<BasePressureRecord>(unit, p, base_pressure);
}
// Refuses other codes up front, because design_layout would quietly supply the layout of code 2.
int write_design_table(int unit, int Ibem, const DesignTable& table) {
  if (Ibem < 2 || Ibem > 4) return platform::ios::bad_argument;
  const DesignLayout& layout = design_layout(Ibem);
  return written<DesignTable>(unit, table, [&layout](ScratchIo& io, DesignTable& t) { design_table(io, layout, t); });
}
int write_base_checks(int unit, const Kuvikr& c, Int Iexz) {
  if (c.Igpass < 0 || c.Igpass > 1) return platform::ios::bad_argument;
  ScratchIo io(unit, false);
  Kuvikr copy = c;
  base_checks(io, copy, Iexz, false);
  return io.status();
}
// Writes the current Sigf, Vb and Eta; the reader puts this record into repeat_Sigf, repeat_Vb and
// repeat_Eta, so the values of the main block are not overwritten.
int write_base_checks_repeat(int unit, const Kuvikr& c) {
  ScratchIo io(unit, false);
  float Sigf = c.Sigf, Vb = c.Vb, Eta = c.Eta;
  io.record({Sigf, Vb, Eta});
  return io.status();
}
int write_circle_search(int unit, const std::vector<CircleRecord>& circles) {
  return written<std::vector<CircleRecord>>(unit, circles, circle_search);
}
int write_governing_circle(int unit, const CircleRecord& c) { return written<CircleRecord>(unit, c, circle); }
// The code must be that of the governing circle written just before, since the reader uses the
// stored one to decide which end pieces follow.
int write_circle_ends(int unit, Int code, const CircleEnds& ends) {
  return written<CircleEnds>(unit, ends, [code](ScratchIo& io, CircleEnds& e) { circle_ends(io, code, e); });
}
int write_anchor_iteration(int unit, const AnchorIteration& a) {
  // Tested before the record with k goes out, so a mismatch leaves the file unchanged.
  if (a.k > 0 && a.forces.size() != static_cast<std::size_t>(a.k)) return platform::ios::bad_argument;
  return written<AnchorIteration>(unit, a, anchor_iteration);
}
int write_final_pass(int unit, const FinalPass& pass) { return written<FinalPass>(unit, pass, final_pass); }
int write_settlement(int unit, float s1, float s2) {
  ScratchIo io(unit, false);
  io.record({s1, s2});
  return io.status();
}

// ------------------------------------------------------------ readers
int read_earth_pressure(int unit, const Kuvicm& m, EarthPressureBlock& block) {
  ScratchIo io(unit, true);
  earth_pressure_block(io, m, block);
  return io.status();
}
int read_wall_groups(int unit, EarthPressureBlock& block) {
  ScratchIo io(unit, true);
  wall_groups(io, block);
  return io.status();
}
int read_earth_pressure_groups(int unit, EarthPressureBlock& block) {
  ScratchIo io(unit, true);
  earth_pressure_groups(io, block);
  return io.status();
}
int read_anchor_and_water_groups(int unit, const Kuvicm& m, EarthPressureBlock& block) {
  ScratchIo io(unit, true);
  anchor_and_water_groups(io, m, block);
  return io.status();
}
int read_earth_pressure_steps(int unit, std::vector<EarthPressureStep>& steps) {
  ScratchIo io(unit, true);
  earth_pressure_steps(io, steps);
  return io.status();
}

int read_water_segments(int unit, std::vector<WaterSegment>& segments) {
  ScratchIo io(unit, true);
  water_segments(io, segments);
  return io.status();
}

int read_resultant(int unit, ResultantRecord& r) {
  ScratchIo io(unit, true);
  resultant(io, r);
  return io.status();
}
int read_base_pressure(int unit, BasePressureRecord& p) {
  ScratchIo io(unit, true);
  base_pressure(io, p);
  return io.status();
}
int read_design_table(int unit, int Ibem, DesignTable& table) {
  ScratchIo io(unit, true);
  design_table(io, design_layout(Ibem), table);
  return io.status();
}
// Reads straight into c and Iexz, so a failure part of the way leaves them partly overwritten.
int read_base_checks(int unit, Kuvikr& c, Int& Iexz) {
  ScratchIo io(unit, true);
  base_checks(io, c, Iexz, true);
  // base_checks treats any Igpass other than 1 as a short block, so a value such as 5 could read
  // without error. It is rejected here.
  if (io.ok() && c.Igpass != 0 && c.Igpass != 1) return scratch_incomplete;
  return io.status();
}
// One ScratchIo covers all parts, so a failure in the search list stops everything after it. The
// code just read into governing selects the end pieces, which fixes the order of these calls.
// Whether an anchor iteration was stored must come from the caller.
int read_slip_circle_list(int unit, bool anchor_iteration_run, SlipCircles& s) {
  ScratchIo io(unit, true);
  circle_search(io, s.search);
  circle(io, s.governing);
  circle_ends(io, s.governing.code, s.ends);
  s.anchor_iteration_run = anchor_iteration_run;
  if (anchor_iteration_run) anchor_iteration(io, s.anchor_iteration);
  return io.status();
}
int read_final_pass(int unit, FinalPass& pass) {
  ScratchIo io(unit, true);
  final_pass(io, pass);
  return io.status();
}
int read_slip_circles(int unit, bool anchor_iteration_run, SlipCircles& s) {
  if (read_slip_circle_list(unit, anchor_iteration_run, s) != 0) return scratch_incomplete;
  return read_final_pass(unit, s.final_pass);
}
int read_settlement(int unit, float& s1, float& s2) {
  ScratchIo io(unit, true);
  io.record({s1, s2});
  return io.status();
}

// ------------------------------------------------------------ RDERGE
int load_wall_groups(int unit, Kuvicm& m) {
  EarthPressureBlock a;
  return load_wall_groups(unit, m, a);
}

// Reads the whole group into the block first, so a failed read leaves the model untouched. After
// success points has exactly Nwp entries, and point 0 of the vector becomes Xw(1), Yw(1).
int load_wall_groups(int unit, Kuvicm& m, EarthPressureBlock& a) {
  if (read_wall_groups(unit, a) != 0) return scratch_incomplete;
  m.Nwp = a.polygon.Nwp;
  m.Iwp1 = a.polygon.Iwp1;
  m.Iwp2 = a.polygon.Iwp2;
  for (int i = 1; i <= a.polygon.Nwp; ++i) {
    m.Xw(i) = a.polygon.points[static_cast<std::size_t>(i - 1)].x;
    m.Yw(i) = a.polygon.points[static_cast<std::size_t>(i - 1)].y;
  }
  return 0;
}

int load_earth_pressure_groups(int unit, Kuvicm& m, Kuvikr& c) {
  EarthPressureBlock a;
  return load_earth_pressure_groups(unit, m, c, a);
}

int load_earth_pressure_groups(int unit, Kuvicm& m, Kuvikr& c, EarthPressureBlock& a) {
  if (read_earth_pressure_groups(unit, a) != 0) return scratch_incomplete;
  c.passive_toe_x = a.passive.toe_x;
  c.passive_level = a.passive.level;
  c.passive_force = a.passive.force;
  // The last step supplies the line of action; without steps the previous value in c stays.
  if (!a.steps.empty()) c.line_of_action_x = a.steps.back().x_line_of_action;
  m.envelope_count = static_cast<Int>(a.outline.size());
  for (int i = 1; i <= m.envelope_count; ++i) {
    m.envelope_x(i) = a.outline[static_cast<std::size_t>(i - 1)].x;
    m.envelope_y(i) = a.outline[static_cast<std::size_t>(i - 1)].y;
  }
  return 0;
}

int load_anchor_and_water_groups(int unit, Kuvicm& m) {
  EarthPressureBlock a;
  return load_anchor_and_water_groups(unit, m, a);
}

int load_anchor_and_water_groups(int unit, Kuvicm& m, EarthPressureBlock& a) {
  if (read_anchor_and_water_groups(unit, m, a) != 0) return scratch_incomplete;
  for (int i = 1; i <= static_cast<int>(a.anchor_forces.size()); ++i) {
    m.anchor_force(1, i) = a.anchor_forces[static_cast<std::size_t>(i - 1)].x;
    m.anchor_force(2, i) = a.anchor_forces[static_cast<std::size_t>(i - 1)].y;
  }
  // Opt2 is taken over only under the condition that made the group read it; otherwise it would be
  // a value that did not come from the file.
  if (m.Opt(1) == 1) m.Opt(2) = a.Opt2;
  return 0;
}

// Group numbers do not give the file order: group 5 lies before group 4. Each call reads from the
// current position, so callers must request the groups in file order and, for groups 1 and 4, test
// beforehand that they are present.
int read_group(int unit, int group, Kuvicm& m, Kuvikr& c) {
  switch (group) {
    case 1:
      if (load_wall_groups(unit, m) != 0 || load_earth_pressure_groups(unit, m, c) != 0 ||
          load_anchor_and_water_groups(unit, m) != 0)
        return scratch_incomplete;
      return 0;
    case 2: {
      ResultantRecord r;
      if (read_resultant(unit, r) != 0) return scratch_incomplete;
      m.Bgr(1) = r.x;
      m.Bgry = r.y;
      m.Bgr(2) = r.H;
      m.Bgr(3) = r.V;
      c.resultant_on_base = r.on_base;
      return 0;
    }
    case 3: {
      BasePressureRecord p;
      if (read_base_pressure(unit, p) != 0) return scratch_incomplete;
      c.base_pressure_mean = p.mean;
      c.base_pressure_toe = p.toe;
      c.base_pressure_heel = p.heel;
      return 0;
    }
    case 4: return read_base_checks(unit, c, m.Iexz);
    case 5: {
      if (!design_block_present(m)) return 0;
      DesignTable table;
      // Up to two tables are stored, one if Nbs is positive and one if Nbt is. They are read only
      // to move the unit past them; the contents are dropped, yet the reads must use the right
      // layout for their counts and checks to hold.
      if (m.Nbs > 0 && read_design_table(unit, m.Ibem, table) != 0) return scratch_incomplete;
      if (m.Nbt > 0 && read_design_table(unit, m.Ibem, table) != 0) return scratch_incomplete;
      return 0;
    }
    default: return scratch_incomplete;
  }
}

int RDERGE(int group) { return read_group(kuvicm.Unit3, group, kuvicm, kuvikr); }

// Reopens the scratch file and reads through the blocks ahead of the slip circles, leaving the
// unit just behind them. As a side effect the global model takes on the stored values again.
int reposition_before_slip_circles() {
  const int unit = kuvicm.Unit3;
  int status = 0;
  framework::Closan(unit, status);
  framework::Openan(unit, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  if (earth_pressure_block_present(kuvicm) && RDERGE(1) != 0) return scratch_incomplete;
  // Group 2 must precede the test for group 4 below, because it restores Bgr(2), and group 5 is
  // read before group 4 to match the file.
  if (RDERGE(2) != 0 || RDERGE(3) != 0 || RDERGE(5) != 0) return scratch_incomplete;
  if (base_checks_block_present(kuvicm) && RDERGE(4) != 0) return scratch_incomplete;
  return 0;
}

}  // namespace wall
