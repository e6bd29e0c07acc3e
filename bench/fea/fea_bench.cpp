// Cost of the thin-walled beam solver over the number of elements: a beam on
// four spans (fork supports), IPE 300 values, 20 load cases of distributed and
// point loads; second order with an axial compression and a bow imperfection.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fe_ausgabe.h"
#include "fe_rechnung.h"
#include "malvex.h"

namespace {

using namespace kernels;

FeModell modell(int nElemente, int nLastfaelle, bool zweiteOrdnung) {
  FeModell m;
  m.berechnung = zweiteOrdnung ? 3 : 1;
  const double L = 24.0;
  const int nKnoten = nElemente + 1;
  m.knoten.resize(nKnoten);
  for (int i = 0; i < nKnoten; ++i) {
    auto& k = m.knoten[i];
    k.definiert = true;
    k.xyz = {L * i / nElemente, 0, 0};
    // Bow of L/6/300 per span in both directions.
    const double s = std::sin(3.14159265358979 * 4 * k.xyz[0] / L);
    if (zweiteOrdnung) k.imperfektion = {0, 0.02 / 3 * s, 0.02 / 3 * s};
  }
  m.hatImperfektion = zweiteOrdnung;
  m.materialien.resize(1);
  m.materialien[0] = {true, 2.1e8, 2.1e8 / 8.1e7 / 2 - 1, 0, 1.2e-5};
  m.properties.resize(1);
  m.properties[0] = {true, 53.8e-4, 8356e-8, 603.8e-8, 20.12e-8, 125900e-12, 0, 0, 1, 12};
  m.balken.resize(nElemente);
  for (int e = 0; e < nElemente; ++e) {
    auto& b = m.balken[e];
    b.definiert = true;
    b.knotenA = e + 1;
    b.knotenE = e + 2;
    b.material = 1;
    b.property = 1;
    b.refknoten = e + 1;
    m.refknoten.push_back({true, {L * e / nElemente, 1, 0}});
  }
  // Fork supports at the span ends, axial support at the first node.
  for (int f = 0; f <= 4; ++f) {
    const int k = f * nElemente / 4 + 1;
    const double x = L * (k - 1) / nElemente;
    const int rx = static_cast<int>(m.refknoten.size()) + 1;
    m.refknoten.push_back({true, {x + 1, 0, 0}});
    m.refknoten.push_back({true, {x, 1, 0}});
    m.refknoten.push_back({true, {x, 0, 1}});
    int n = 1;
    if (f == 0) m.lager.push_back({k, 'T', n++, rx, 1e15});
    m.lager.push_back({k, 'R', n++, rx, 1e15});
    m.lager.push_back({k, 'T', n++, rx + 1, 1e15});
    m.lager.push_back({k, 'T', n++, rx + 2, 1e15});
  }
  const double le = L / nElemente;
  for (int lf = 1; lf <= nLastfaelle; ++lf) {
    for (int e = 1; e <= nElemente; ++e) {
      // Every load case loads a different part of the beam.
      if ((e * 7 + lf) % 3 == 0) m.lasten.push_back({e, lf, "SWL", 5.0 + lf, 0, 5.0 + lf, le, 0});
      if ((e + lf) % 5 == 0) m.lasten.push_back({e, lf, "SVL", 0.5, 0, 0.5, le, 0});
    }
    m.lasten.push_back({nElemente / 2, lf, "PW", 10.0 * lf, le / 2, 0, 0, 0});
    if (zweiteOrdnung) m.lasten.push_back({nElemente, lf, "PU", -100.0, le, 0, 0, 0});
  }
  return m;
}

// The input file text of a model, in the layout the beam calculation writes.
std::string eingabetext(const FeModell& m) {
  std::string s;
  char z[256];
  auto zeile = [&](int n) { s.append(z, static_cast<std::size_t>(n)); };
  zeile(std::snprintf(z, sizeof z, "STEUER\nBERECHNUNG=%d\n", m.berechnung));
  if (m.berechnung == 3) zeile(std::snprintf(z, sizeof z, "LAST_SCHRITTE=1\nBALANCE_SCHRITTE=300\nITERATION_SCHRITTE=0\n"));
  zeile(std::snprintf(z, sizeof z, "\nRANDB TYP=12\n\nSYSKNOTEN\n"));
  for (std::size_t i = 0; i < m.knoten.size(); ++i)
    zeile(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, m.knoten[i].xyz[0], m.knoten[i].xyz[1], m.knoten[i].xyz[2]));
  if (m.hatImperfektion) {
    zeile(std::snprintf(z, sizeof z, "\nIMPERFECTION\n"));
    for (std::size_t i = 0; i < m.knoten.size(); ++i) {
      const auto& d = m.knoten[i].imperfektion;
      zeile(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, d[0], d[1], d[2]));
    }
  }
  zeile(std::snprintf(z, sizeof z, "\nREFKNOTEN\n"));
  for (std::size_t i = 0; i < m.refknoten.size(); ++i)
    zeile(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, m.refknoten[i].xyz[0], m.refknoten[i].xyz[1],
                        m.refknoten[i].xyz[2]));
  zeile(std::snprintf(z, sizeof z, "\nSTAHLBALKEN\n"));
  for (std::size_t i = 0; i < m.balken.size(); ++i) {
    const auto& b = m.balken[i];
    zeile(std::snprintf(z, sizeof z, " %zu %d %d %d %d %d %d %d\n", i + 1, b.knotenA, b.knotenE, b.material, b.property,
                        b.refknoten, b.freigabeA, b.freigabeE));
  }
  const auto& mat = m.materialien[0];
  zeile(std::snprintf(z, sizeof z, "\nMATERIAL\n 1 %lg %lg %lg %lg\n", mat.E, mat.nu, mat.gamma, mat.alphaT));
  const auto& p = m.properties[0];
  zeile(std::snprintf(z, sizeof z, "\nPROPERTY\n 1 %lg %lg %lg %lg %lg %lg %lg %d %d\n", p.A, p.Iy, p.Iz, p.It, p.Iw, p.ym,
                      p.zm, p.typ, p.freiheitsgrade));
  int knoten = 0;
  for (const auto& l : m.lager) {
    if (l.knoten != knoten) zeile(std::snprintf(z, sizeof z, "\nAUFLAGER KNOTEN=%d\n", knoten = l.knoten));
    zeile(std::snprintf(z, sizeof z, " %c %d %d %lf\n", l.art, l.nummer, l.refknoten, l.feder));
  }
  zeile(std::snprintf(z, sizeof z, "\nSTBALKLAST\n"));
  for (const auto& l : m.lasten)
    zeile(std::snprintf(z, sizeof z, " %d %d %s %lf %lf %lf %lf\n", l.balken, l.lastfall, l.code.c_str(), l.wertA, l.a,
                        l.wertE, l.e));
  s += "\nTEMPERATUR\n\n";
  return s;
}

// The whole run as the calculation program starts it: input file read,
// computed, result file written.
void Ganzer_Lauf_200_Elemente_30_Lastfaelle(benchmark::State& state) {
  const bool zweite = state.range(0) == 2;
  const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "fea_bench";
  std::filesystem::create_directories(ordner);
  const std::string ein = (ordner / (zweite ? "fe000001.000" : "fe000000.000")).string();
  std::ofstream(ein) << eingabetext(modell(200, 30, zweite));
  std::string meldung;
  for (auto _ : state) {
    if (Fearbeit(ein, Feergebnisname(ein), meldung) != 0) state.SkipWithError(meldung.c_str());
  }
}
BENCHMARK(Ganzer_Lauf_200_Elemente_30_Lastfaelle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void Erste_Ordnung_20_Lastfaelle(benchmark::State& state) {
  const FeModell m = modell(static_cast<int>(state.range(0)), 20, false);
  for (auto _ : state) benchmark::DoNotOptimize(Feberechnen(m));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Erste_Ordnung_20_Lastfaelle)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void Zweite_Ordnung_20_Lastfaelle(benchmark::State& state) {
  const FeModell m = modell(static_cast<int>(state.range(0)), 20, true);
  for (auto _ : state) benchmark::DoNotOptimize(Feberechnen(m));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Zweite_Ordnung_20_Lastfaelle)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The typical beam: 200 elements, 30 load cases, result file text included.
void Typisch_200_Elemente_30_Lastfaelle(benchmark::State& state) {
  const bool zweite = state.range(0) == 2;
  const FeModell m = modell(200, zweite ? 1 : 30, zweite);
  for (auto _ : state) benchmark::DoNotOptimize(Feergebnistext(m, Feberechnen(m)));
}
BENCHMARK(Typisch_200_Elemente_30_Lastfaelle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The calculation alone and the result text alone of the typical beam.
void Typisch_nur_Rechnung(benchmark::State& state) {
  const FeModell m = modell(200, 30, false);
  for (auto _ : state) benchmark::DoNotOptimize(Feberechnen(m));
}
BENCHMARK(Typisch_nur_Rechnung)->Unit(benchmark::kMillisecond);

void Typisch_nur_Ergebnistext(benchmark::State& state) {
  const FeModell m = modell(200, 30, false);
  const FeErgebnis e = Feberechnen(m);
  for (auto _ : state) benchmark::DoNotOptimize(Feergebnistext(m, e));
}
BENCHMARK(Typisch_nur_Ergebnistext)->Unit(benchmark::kMillisecond);

// Second order with 30 load cases, each iterated on its own.
void Typisch_200_Elemente_30_Lastfaelle_Zweite_Ordnung(benchmark::State& state) {
  const FeModell m = modell(200, 30, true);
  for (auto _ : state) benchmark::DoNotOptimize(Feergebnistext(m, Feberechnen(m)));
}
BENCHMARK(Typisch_200_Elemente_30_Lastfaelle_Zweite_Ordnung)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
