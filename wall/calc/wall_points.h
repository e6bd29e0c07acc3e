// The first earth-pressure steps on the wall polygon: the weight of the
// wall (Sa1600), the points where the layer boundaries cross the back face
// with the wall friction angle of every back-face point (Sa1700) and the
// tidying after such insertions (Sa7500), the points where the groundwater
// line meets the wall (Sa1900) and the check of the base (Sa1800). They
// work on the model's working polygon Xw, Yw, Nwp, Iwp1, Iwp2 and the
// per-point arrays Lwp, Delw, Fwp of the calculation common.
#pragma once

namespace wall {

// Area and weight of the wall: fan of triangles from point 1 (the area is
// signed, negative for the clockwise polygon of a retaining wall: back face
// down, base towards the front, front face up), centroid, weight
// |Wandw1 * A|; the weight into Sumvx, Sumv; in Kmode 1 the record
// (A, G) to kuvi.tmp.
void Sa1600();

// The layer boundaries on the back face (points 1..Iwp1): each boundary
// line from the lowest to the terrain is searched on the back face; a line
// that crosses it twice stops the calculation (texts 157 to 160); a line
// below the terrain gets a point with Lwp = its number (then Sa7500). Every
// back-face point gets its wall friction angle: a boundary point that of
// the layer below, the others that of the point above.
void Sa1700();

// Tidying: neighbours within 0.001 m of each other are merged (the one
// with an origin code keeps it), neighbouring boundary points of different
// lines are ordered by line number; two coinciding points of one line end
// the tidying there.
void Sa7500();

// The groundwater line on the wall, with Opt(1) = 1: its crossings with
// the wall polygon inserted (Lwp = 21) and kept in Xgww, Ygww. Two
// crossings: Opt(2) = 1; none: Opt(2) = 2; another count: the inner
// groundwater points are moved 0.001 m to the left and the search repeated
// once, then texts 161 to 163.
void Sa1900();

// The base check: an irregular base (running towards larger x somewhere)
// or one that differs more in height than in width switches the base
// checks, the slip circles, the settlement and the design off in Kmode 1
// (listing switch 40 = 2, Opt(11..15) = 2, Ibem = 1).
void Sa1800();

// Inserts a point into the working polygon at index k (the points from k
// on move one place up with Lwp, Delw and Fwp); Nwp grows by 1, Iwp1 and
// Iwp2 when they are >= k. False, nothing changed, when the working polygon
// is full.
bool insert_wall_point(int k, float x, float y, int lwp, float delw, int fwp);
// The working copy of the polygon (Nwk, Iwk1, Iwk2, Xwk, Ywk with Lwp and
// Delw of every point) taken from the working polygon, and the working
// polygon restored from it.
void take_working_copy();
void restore_working_copy();
// The working polygon (Nwp, Iwp1, Iwp2, Xw, Yw) := the polygon as read
// (Nwp0, Iwp10, Iwp20, Xw0, Yw0).
void take_polygon_as_read();

// Removes the points k..k+n-1 (the later points move down with Lwp, Delw,
// Fwp); Nwp, and Iwp1, Iwp2 when they lie beyond, decrease accordingly.
void remove_wall_points(int k, int n);

}  // namespace wall
