// Surface loads, anchors and the earth-pressure resultant around the
// sliding-wedge pass: the surface loads of tables A (line loads) and B
// (strip loads) placed on the wall polygon (Sa4000 with Sa4100 and
// Sa4280), the band pressures scaled after the preparatory pass (Sa6300),
// the earth-pressure resultant from the step records with its drawing
// (Sa5200), the anchor forces in the resultant (Sa8500) and the iteration
// of the anchor forces towards a point of the base (Sa3200).
#pragma once

namespace wall {

// The loads on the wall polygon: line loads on the soil resting on the
// wall into the resultant sums, those behind it projected onto the back
// face; strip loads over the wall in part into the sums (Sa4280), their
// start behind it projected. Load values of the pass, with the copies the
// design reruns take.
void Sa4000();

// Projects the load edge of row i of table t (2 A, 3 B) at x onto the back
// face: from the terrain a line descends towards the wall at each layer's
// angle of friction; where it meets the back face a point with
// Lwp = 100 t + i is inserted and the row's reach level set. A load outside
// the terrain stops the calculation (text 171).
void Sa4100(int i, int t, float x);

// The part of strip load i over the wall (up to Xw(1) + 0.005) into the
// resultant sums.
void Sa4280(int i);

// After the preparatory pass: the band pressures times the pass's load
// factor; a row beyond the farthest terrain point of the pass gets none.
void Sa6300();

// The earth-pressure resultant: the working polygon restored, the step
// records of "ARB4" summed into the resultant sums and the earth-pressure
// sums, the pressure figure drawn.
void Sa5200();

// The anchors whose head lies within the wall's x range into the
// resultant sums.
void Sa8500();

// Anchor forces such that the resultant of all wall forces passes through
// the base's middle (Opt(19) = 2), or lies within the kern edge b/6 (3) or
// b/3 (4) with the least anchor force: the variable anchors are moved along
// their entered direction, iteration by iteration, with the silent pass of
// the sliding-wedge search. Ends after 100 iterations; a listing line then
// says that the target was not reached.
void Sa3200(int& terrain_warnings, int& angle_warnings);

}  // namespace wall
