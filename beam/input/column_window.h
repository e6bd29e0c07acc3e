// The column window of the supports step: the columns below and above the
// beam at a node of the fields, with their length, far end and either
// their section or their own A, I and E.
#pragma once

namespace beam {

// The window for node j (1-based) of the fields. Lager3(j) changes only
// when the window is closed with its checks passed.
void Stiele(int j);

// The section-number field of one column row at |row| (the field at
// c0 + 17, its pull-down list of 0 and the numbers of the sections
// without a haunch partner at c0 + 21). |value| is edited with
// |proposal|; |iret| takes the field return code, |mode| 1 shows only.
void Stielqs(int row, int c0, float& value, float proposal, int mode, int& iret);

}  // namespace beam
