#include "beam/calc/combinations.h"

#include "beam/calc/combination_file.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

namespace kavo2 {

namespace {

// The variable load cases that make one variable action: a single load
// case of an action on the whole beam, or load cases of one action applied
// field by field (any pattern of loaded fields).
bool one_variable_action(const std::vector<const Lastfall*>& chosen) {
  if (chosen.size() == 1 && chosen.front()->group == -1) return true;
  for (const Lastfall* lf : chosen)
    if (lf->group == -1 || lf->action != chosen.front()->action) return false;
  return true;
}

// An entry of nA load cases with both factor arrays zero.
Lastkombination empty_entry(std::uint16_t typ, std::size_t nA) {
  Lastkombination k;
  k.typ = typ;
  k.factors_T.assign(nA, 0.0F);
  k.factors_G.assign(nA, 0.0F);
  return k;
}

void set_factors(Lastkombination& k, std::size_t i, double T, double G) {
  k.factors_T[i] = static_cast<float>(T);
  k.factors_G[i] = static_cast<float>(G);
}

}  // namespace

// Steps:
//  1. n = one more than the highest load-case number of the element load
//     items of all nodes but the last;
//  2. self weight (unit weight not 0): load case 0 is "G" with action -1,
//     group -1, direction "Z", the self-weight partial factors and
//     combination factors 1.0; the actions' load cases start at k0 = 1;
//  3. second order: every load case "G" with all factors 1.0 (the load
//     generation has applied the factors to the loads);
//  4. first order: load case k takes action, group and direction from its
//     first element load item, and from the action's letter its kind and
//     factors: F all 1.0; G the partial factors, combination factors 1.0;
//     Q all four. A load case without an item keeps what the one before
//     it was given.
void Einwlist(const Eingabemodell& eingabe, Rechkern& kern, Ergebnismodell& ergebnis) {
  const std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    for (const Elementlast& item : nodes[i].elementlasten)
      n = std::max<std::size_t>(n, static_cast<std::size_t>(item.load_case) + 1);
  std::vector<Lastfall>& cases = ergebnis.lastfaelle;
  if (cases.size() < n) n = cases.size();

  std::size_t k0 = 0;
  const double unit_weight = eingabe.werkstoff3[0];
  if (unit_weight != 0.0 && n > 0) {
    Lastfall& sw = cases[0];
    sw.kind = 'G';
    sw.action = -1;
    sw.group = -1;
    sw.direction = 'Z';
    sw.factors = {eingabe.werkstoff3[1], 1.0, eingabe.werkstoff3[2], 1.0};
    k0 = 1;
  }
  if (eingabe.theorie == 1) {
    for (std::size_t k = 0; k < n; ++k) {
      cases[k].kind = 'G';
      cases[k].factors = {1.0, 1.0, 1.0, 1.0};
    }
    return;
  }
  const Lastfall* previous = nullptr;
  for (std::size_t k = k0; k < n; ++k) {
    const Elementlast* first = nullptr;
    for (std::size_t i = 0; first == nullptr && i + 1 < nodes.size(); ++i)
      for (const Elementlast& item : nodes[i].elementlasten)
        if (item.load_case == k) {
          first = &item;
          break;
        }
    Lastfall& lf = cases[k];
    const long action = first != nullptr ? static_cast<long>(first->action) - static_cast<long>(k0) : -1;
    if (first == nullptr || action < 0 || action >= static_cast<long>(eingabe.einwirkungen.size())) {
      if (previous != nullptr) {
        lf.kind = previous->kind;
        lf.action = previous->action;
        lf.group = previous->group;
        lf.direction = previous->direction;
        lf.factors = previous->factors;
      }
      previous = &lf;
      continue;
    }
    const Einwirkung& e = eingabe.einwirkungen[static_cast<std::size_t>(action)];
    lf.action = static_cast<std::int16_t>(action);
    lf.group = first->group;
    lf.direction = first->direction;
    switch (e.letter) {
      case 'F':
        lf.kind = 'F';
        lf.factors = {1.0, 1.0, 1.0, 1.0};
        break;
      case 'G':
        lf.kind = 'G';
        lf.factors = {e.factors[gamma_T], 1.0, e.factors[gamma_G], 1.0};
        break;
      default:
        lf.kind = 'Q';
        lf.factors = e.factors;
        break;
    }
    previous = &lf;
  }
}

// Steps (nA load cases, nQ of kind "Q", nF of kind "F", b = 2^nQ):
//  1. nQ >= 16: 20/4/2; (65535 div b) - 1 < nF: 20/4/3;
//  2. m: the Q load cases belong to at least two actions;
//  3. basic combination 1 for every subset s of the Q load cases (bit i
//     the i-th Q load case in record order): G and the Q in s with
//     gamma psi; without m only the subset without Q;
//  4. basic combination 2 for every non-empty subset that makes one
//     variable action: G with gamma psi, the Q in s with gamma alone;
//  5. accidental combinations, per F load case and every subset s: that F
//     with gamma psi, G and the Q in s with psi alone;
//  6. a lack of memory: 20/4/1.
int Kombtab(Ergebnismodell& ergebnis, Fehlersatz& fehler) {
  const std::vector<Lastfall>& cases = ergebnis.lastfaelle;
  const std::size_t nA = cases.size();
  std::vector<std::size_t> Q, F, G;
  for (std::size_t i = 0; i < nA; ++i) {
    if (cases[i].kind == 'Q') Q.push_back(i);
    else if (cases[i].kind == 'F') F.push_back(i);
    else if (cases[i].kind == 'G') G.push_back(i);
    // a load case without a kind (no load item named it) is in no combination
  }
  if (Q.size() >= 16) {
    set_error(fehler, step_combinations, combinations_too_many_variable);
    return -1;
  }
  const std::size_t b = std::size_t{1} << Q.size();
  if (65535 / b - 1 < F.size()) {
    set_error(fehler, step_combinations, combinations_too_many);
    return -1;
  }
  std::set<std::int16_t> actions;
  for (std::size_t i : Q) actions.insert(cases[i].action);
  const bool m = actions.size() >= 2;

  auto factor = [&cases](std::size_t i, int slot) { return cases[i].factors[static_cast<std::size_t>(slot)]; };
  try {
    std::vector<Lastkombination> table;
    table.reserve(b * (F.size() + 2));
    for (std::size_t s = 0; s < (m ? b : 1); ++s) {
      Lastkombination k = empty_entry(combination_basic_1, nA);
      for (std::size_t i : G)
        set_factors(k, i, factor(i, gamma_T) * factor(i, psi_T), factor(i, gamma_G) * factor(i, psi_G));
      for (std::size_t q = 0; q < Q.size(); ++q) {
        if ((s >> q & 1U) == 0) continue;
        const std::size_t i = Q[q];
        set_factors(k, i, factor(i, gamma_T) * factor(i, psi_T), factor(i, gamma_G) * factor(i, psi_G));
      }
      table.push_back(std::move(k));
    }
    for (std::size_t s = 1; s < b; ++s) {
      std::vector<const Lastfall*> chosen;
      for (std::size_t q = 0; q < Q.size(); ++q)
        if ((s >> q & 1U) != 0) chosen.push_back(&cases[Q[q]]);
      if (!one_variable_action(chosen)) continue;
      Lastkombination k = empty_entry(combination_basic_2, nA);
      for (std::size_t i : G)
        set_factors(k, i, factor(i, gamma_T) * factor(i, psi_T), factor(i, gamma_G) * factor(i, psi_G));
      for (std::size_t q = 0; q < Q.size(); ++q)
        if ((s >> q & 1U) != 0) set_factors(k, Q[q], factor(Q[q], gamma_T), factor(Q[q], gamma_G));
      table.push_back(std::move(k));
    }
    for (std::size_t f : F) {
      for (std::size_t s = 0; s < b; ++s) {
        Lastkombination k = empty_entry(combination_accidental, nA);
        set_factors(k, f, factor(f, gamma_T) * factor(f, psi_T), factor(f, gamma_G) * factor(f, psi_G));
        for (std::size_t i : G) set_factors(k, i, factor(i, psi_T), factor(i, psi_G));
        for (std::size_t q = 0; q < Q.size(); ++q)
          if ((s >> q & 1U) != 0) set_factors(k, Q[q], factor(Q[q], psi_T), factor(Q[q], psi_G));
        table.push_back(std::move(k));
      }
    }
    table.shrink_to_fit();
    ergebnis.kombinationen = std::move(table);
  } catch (const std::bad_alloc&) {
    set_error(fehler, step_combinations, combinations_no_memory);
    return -1;
  }
  return 0;
}

std::size_t combination_count(const std::vector<Lastfall>& cases) {
  std::vector<const Lastfall*> Q;
  std::size_t nF = 0;
  std::set<std::int16_t> actions;
  for (const Lastfall& lf : cases) {
    if (lf.kind == 'Q') {
      Q.push_back(&lf);
      actions.insert(lf.action);
    }
    if (lf.kind == 'F') ++nF;
  }
  if (Q.size() >= 16) return 0;
  const std::size_t b = std::size_t{1} << Q.size();
  if (65535 / b - 1 < nF) return 0;
  std::size_t n = (actions.size() >= 2 ? b : 1) + nF * b;
  for (std::size_t s = 1; s < b; ++s) {
    std::vector<const Lastfall*> chosen;
    for (std::size_t q = 0; q < Q.size(); ++q)
      if ((s >> q & 1U) != 0) chosen.push_back(Q[q]);
    if (one_variable_action(chosen)) ++n;
  }
  return n;
}

// Steps:
//  1. Einwlist, then Kombtab;
//  2. the combination file with the selection of the governing
//     combinations, which may shorten the table.
int Kombgang(Rechkern& kern) {
  Einwlist(kern.eingabe, kern, kern.ergebnis);
  if (Kombtab(kern.ergebnis, kern.fehler) != 0) return -1;
  return Arb7schr(kern) == 0 ? 0 : -1;
}

}  // namespace kavo2
