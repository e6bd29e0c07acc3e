// The column window of the supports step: the columns below and above the
// beam at a node of the fields, with their length, far end and either
// their section or their own A, I and E.
#pragma once

#include <string_view>

namespace beam {

// The window for node j (1-based) of the fields. Lager3(j) changes only
// when the window is closed with its checks passed.
void Stiele(int j);

// The section-number field of one column row at |row| (the field at
// c0 + 17, its pull-down list of 0 and the numbers of the sections
// without a haunch partner at c0 + 21). |value| is edited with
// |proposal|; |iret| takes the field return code, |mode| 1 shows only.
void Stielqs(int row, int c0, float& value, float proposal, int mode, int& iret);

// A numeric value edited as the text the user types, so that it is taken
// as typed and not rounded to |format| (which only shows it). The row and
// column, |nch| cells, the value and the proposal; |iret| the field
// return code; on 0 |taken| holds the typed number. A text that is not a
// number beeps and is edited again.
void typed_value_field(int column, int row, int nch, std::string_view format, float value, float proposal, int& iret,
                       int mode, float& taken);

}  // namespace beam
