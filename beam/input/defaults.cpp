#include "beam/input/defaults.h"

namespace beam {

void Kavofeld(Feldsatz& field) { field = Feldsatz{}; }

void Kavoabs(Abschnsatz& segment) { segment = Abschnsatz{}; }

void set_new_position_words(Strein& s) {
  using platform::Text;
  for (std::size_t k = 1; k < s.Nopt3.size(); ++k) s.Nopt3[k] = 0;
  s.Parlen2 = s.Parlen1 = 0.0f;
  s.Paralt = {};
  s.Paramtab.fill({});
  s.Stplatte.fill({});
  s.Last.fill({});
  s.Einw.fill({});
  s.Istr[49] = 0;
  for (auto& z : s.Qszuord) z = {1, 0};
  s.Knoten1.fill({});
  s.Knoten2.fill({});
  s.Knoten3.fill({});
  s.Knoten1[0].ground_code = -1;
  s.Lager2.fill({});
  s.Lager3.fill({});
  for (std::size_t i = 0; i < 10; ++i) {
    Kavofeld(s.Feld[i]);
    Kavoabs(s.Abschn2[i]);
    Kavoabs(s.Abschn1[i]);
  }
  for (std::size_t n = 0; n < 10; ++n)
    for (auto& z : s.Zusatz[n]) {
      z = Zusatzsatz{};
      z.first_field = z.last_field = static_cast<std::int32_t>(n + 1);
    }

  // Units m / mm / kN with their factors and formats.
  s.Richtung = 3;
  s.texte.scratch = Text<80>();
  s.Istr[0] = 1;
  s.Istr[1] = 3, s.Rstr[5] = 1.0f, s.Gcode[2] = Text<4>("f5.3"), s.Gcode[5] = Text<4>("f8.3"),
  s.Gcode[6] = Text<4>("f6.3");
  s.Istr[2] = 1, s.Rstr[4] = 1000.0f, s.Gcode[3] = Text<4>("f4.0"), s.Gcode[4] = Text<4>("f6.1");
  s.Istr[3] = 2, s.Rstr[7] = 1.0f, s.Gcode[7] = Text<4>("f9.3"), s.Gcode[8] = Text<4>("f8.2"),
  s.Gcode[0] = Text<4>("f8.3");

  auto istr = [&s](int k, int v) { s.Istr[static_cast<std::size_t>(k - 1)] = v; };
  istr(8, 1), istr(9, 0), istr(10, 0), istr(11, 1);
  for (int k = 12; k <= 14; ++k) istr(k, 0);
  istr(15, 1);
  for (int k = 16; k <= 18; ++k) istr(k, 0);
  istr(19, 1), istr(20, 0), istr(21, 0), istr(22, 1);
  for (int k = 23; k <= 28; ++k) istr(k, 0);
  for (int k = 43; k <= 45; ++k) istr(k, 0);
  istr(46, 1);
  for (int k = 47; k <= 49; ++k) istr(k, 0);
  istr(51, -1);

  auto rstr = [&s](int k, float v) { s.Rstr[static_cast<std::size_t>(k - 1)] = v; };
  rstr(1, 2.1e8f), rstr(2, 240000.0f), rstr(3, 360000.0f), rstr(4, 78.5f), rstr(7, 0.0f);
  rstr(10, 0.5f), rstr(11, 0.5f), rstr(12, 0.0f), rstr(13, 0.0f), rstr(14, 17.5f), rstr(15, 0.0f), rstr(16, 0.0f);
  rstr(17, 1.2e-5f);
  for (int k = 18; k <= 21; ++k) rstr(k, 0.0f);
  rstr(24, 0.0f), rstr(25, 8.1e7f);
  for (int k = 26; k <= 29; ++k) rstr(k, 0.0f);
  rstr(30, 1.1f), rstr(31, 1.0f);
}

}  // namespace beam
